/*
 * Turns a Juego into the game server's JSON and into the record the app parses from it, and opens
 * the game screen from a record or an id. The JSON object, the reply and the record all rest on
 * miembros, so a changed field shows alike in each. The other helpers read the labels on screen
 * and the messages sent to the Java side.
 */
#include "play/rounds/EntornoPartida.h"

#include <rapidjson/document.h>

#include "core/records/DatosPartida.h"
#include "core/util/Utilidades.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/io/FileUtils.h"
#include "play/rounds/PantallaPartida.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"

namespace torvi_test {

namespace {

std::string lista(const std::vector<std::string>& textos) {
    std::string json = "[";
    // The comma goes before each entry but the first: two entries a and b give ["a","b"], and an
    // empty vector gives []. Nothing is escaped.
    for (std::size_t i = 0; i < textos.size(); ++i) json += (i ? ",\"" : "\"") + textos[i] + "\"";
    return json + "]";
}

}  // namespace

std::string Juego::miembros() const {
    // The id and the points are written as JSON strings, the other counts and ids as numbers. The
    // opponent's id appears twice, also as jugador2, and the joker position is fixed at 2.
    return R"("idPartida":")" + id + R"(","estado":)" + std::to_string(estado) + R"(,"ganador":)" +
           std::to_string(ganador) + R"(,"tuturno":)" + std::to_string(tuturno) + R"(,"ronda":)" +
           std::to_string(ronda) + R"(,"idContrincante":)" + std::to_string(idContrincante) + R"(,"jugador2":)" +
           std::to_string(idContrincante) + R"(,"nombreContrincante":")" + nombre + R"(","chat":)" +
           std::to_string(chat) + R"(,"fbContrincante":")" + fb + R"(","idioma":")" + idioma +
           R"(","puntosPartida1":)" + lista(mios) + R"(,"puntosPartida2":)" + lista(suyos) + R"(,"palabrasPartida":)" +
           lista(palabras) + R"(,"palabraResuelta":")" + resuelta + R"(","palabraAntigua":")" + antigua +
           R"(","hayRoboPuntos":)" + std::to_string(robo) + R"(,"tipo":)" + std::to_string(tipo) +
           R"(,"ordenPublicidad":")" + ordenPublicidad + R"(","palabra":")" + palabra +
           R"(","posComodin":2,"intentos":)" + std::to_string(intentos);
}

std::string Juego::respuesta(const std::string& otros) const {
    // otros is a bare member list such as "mensaje":"crear_partida", without braces or a leading
    // comma; the comma is added only when there is something to join.
    return R"({"correcto":"true",)" + miembros() + (otros.empty() ? "" : "," + otros) + "}";
}

DatosPartida* Juego::datos() const {
    rapidjson::Document documento;
    const std::string texto = json();
    documento.Parse(texto.c_str());
    // Going through the app's parser gives a test the same record a server reply would.
    return DatosPartida::leer(documento);
}

void EntornoPartida::SetUp() {
    ScreenTest::SetUp();
    signIn(kIdPropio, "ana");
    engine::FileUtils::getInstance().setSearchResolutionsOrder({"img", "img/letras", "img/letras_avatar", "fonts"});
}

PantallaPartida* EntornoPartida::abrirJuego(const Juego& juego) {
    DatosPartida* datos = juego.datos();
    PantallaPartida* pantalla = open<PantallaPartida>(PantallaPartida::createScene(datos));
    // Released only after createScene: this is the caller's one reference, and dropping it earlier
    // would destroy the record before the screen took its own.
    datos->release();
    return pantalla;
}

PantallaPartida* EntornoPartida::abrirPorId(const std::string& idPartida) {
    return open<PantallaPartida>(PantallaPartida::createScene(idPartida));
}

engine::Label* EntornoPartida::etiquetaEn(const engine::Vec2& punto) {
    PantallaPartida* pantalla = showing<PantallaPartida>();
    for (engine::Label* etiqueta : findAllOfType<engine::Label>(pantalla))
        if (etiqueta->getParent() == pantalla && etiqueta->getPosition() == punto) return etiqueta;
    return nullptr;
}

bool EntornoPartida::enVerde(const engine::Label* etiqueta) {
    // A null label counts as not green, so the result of etiquetaEn can be passed straight in; a
    // test expecting false must first check that the label exists.
    return etiqueta && etiqueta->getTextColor() == PantallaPartidaBase::VERDE_GANADOR;
}

std::string EntornoPartida::texto(const std::string& clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

bool EntornoPartida::muestra(const std::string& clave) {
    // Compares the shown text and not the key, so two keys with the same text cannot be told
    // apart.
    return findLabelByText(texto(clave)) != nullptr;
}

int EntornoPartida::cuantosJava(const std::string& nombre) const {
    return static_cast<int>(TestJavaHost::current().messagesNamed(nombre).size());
}

}  // namespace torvi_test
