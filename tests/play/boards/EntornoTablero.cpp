/*
 * Prepares board tests with a signed-in account, the picture folders and a game record parsed from
 * JSON text, as one from the other player would be. Its helpers then read the screen back, turning
 * a row's sprites into picture file names and a text key into the label to look for.
 */
#include "play/boards/EntornoTablero.h"

#include "core/records/PartidaLive.h"
#include "core/util/Utilidades.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/ui/Widget.h"
#include "play/boards/TableroPrueba.h"
#include "support/WidgetDriver.h"

namespace torvi_test {

void EntornoTablero::SetUp() {
    ScreenTest::SetUp();
    signIn(7, "ana");
    engine::FileUtils::getInstance().setSearchResolutionsOrder({"img", "img/letras", "img/letras_avatar", "fonts"});
}

PartidaLive* EntornoTablero::nuevaPartida(const std::string& palabra, int posComodin, int ronda) {
    auto* partida = new PartidaLive();
    // The word goes into the JSON as it is, without escaping, so it must hold no quotes or
    // backslashes.
    const std::string texto = R"({"idUsuario":9,"nombre":"leo","idFB":"","palabra":")" + palabra +
                              R"(","idioma":"es","posComodin":)" + std::to_string(posComodin) +
                              R"(,"puntosPartida1":[],"puntosPartida2":[],"palabras":[]})";
    partida->deserializeDeOtroJugador(texto.c_str());
    // Round and turn are not in the text above, so they are set after the parsing.
    partida->setRonda(ronda);
    partida->setMiTurno(1);
    return partida;
}

TableroPrueba* EntornoTablero::abrirTablero(const std::string& palabra, int posComodin, int ronda, bool tiempoReal) {
    PartidaLive* partida = nuevaPartida(palabra, posComodin, ronda);
    TableroPrueba* tablero = open<TableroPrueba>(TableroPrueba::createScene(partida, tiempoReal));
    partida->release();
    return tablero;
}

std::vector<std::string> EntornoTablero::fichas(engine::ui::Widget* fila) {
    std::vector<std::string> nombres;
    if (!fila) return nombres;
    for (engine::Node* hijo : fila->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(hijo);
        if (!sprite) continue;
        for (const char* prefijo : {"letra_bien_", "letra_posicion_", "letra_mal_", "estrella_comodin"}) {
            const std::string nombre = sprite->getFileName();
            auto corte = nombre.find_last_of('/');
            // Only the part after the last slash counts: img/letras/letra_bien_a.png gives
            // letra_bien_a.png, and a name without a slash stays whole.
            const std::string base = corte == std::string::npos ? nombre : nombre.substr(corte + 1);
            // The prefix must start the name; a match further in does not count.
            if (base.rfind(prefijo, 0) == 0) {
                nombres.push_back(base);
                break;
            }
        }
    }
    return nombres;
}

std::string EntornoTablero::texto(const std::string& clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

bool EntornoTablero::muestra(const std::string& clave) {
    return findLabelByText(texto(clave)) != nullptr;
}

}  // namespace torvi_test
