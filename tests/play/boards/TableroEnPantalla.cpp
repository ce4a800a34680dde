/*
 * Reads a board back from its node tree and plays it through taps. Tiles are recognised by the
 * picture file of their sprite, so a test judges what is drawn and not the game's own state.
 * Guessed rows and the current row share one list, where the orange background tells them apart.
 */
#include "play/boards/TableroEnPantalla.h"

#include <utility>

#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/ui/ListView.h"
#include "play/boards/PantallaTableroBase.h"
#include "support/SceneDriver.h"

namespace torvi_test {

namespace {

std::string base(const std::string& fichero) {
    // "img/letras/letra_mal_r.png" gives "letra_mal_r.png"; a name without a slash comes back
    // whole.
    auto corte = fichero.find_last_of('/');
    return corte == std::string::npos ? fichero : fichero.substr(corte + 1);
}

bool esFilaActual(engine::Node* fila) {
    for (engine::Node* hijo : fila->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(hijo);
        if (sprite && base(sprite->getFileName()) == "pos_lista_naranja.jpg") return true;
    }
    return false;
}

// "p:V" for the tile of a letter ("letra_bien_p.png"), "*" for the star, "" for anything else.
std::string casilla(engine::Node* nodo) {
    auto* sprite = dynamic_cast<engine::Sprite*>(nodo);
    if (!sprite) return "";
    const std::string nombre = base(sprite->getFileName());
    if (nombre == "estrella_comodin.png") return "*";
    // The letter is the character right after the prefix: "letra_mal_r.png" gives "r:G". A name
    // that ends at the prefix has no letter and is no tile.
    for (auto [prefijo, color] : {std::pair{"letra_bien_", 'V'}, {"letra_posicion_", 'N'}, {"letra_mal_", 'G'}}) {
        const std::string p = prefijo;
        if (nombre.rfind(p, 0) == 0 && nombre.size() > p.size()) return std::string(1, nombre[p.size()]) + ":" + color;
    }
    return "";
}

}  // namespace

std::vector<std::string> filasJugadas(PantallaTableroBase* tablero) {
    std::vector<std::string> salida;
    for (engine::ui::Widget* fila : tablero->listaPalabras->getItems()) {
        if (esFilaActual(fila)) continue;
        std::string palabra;
        std::string colores;
        for (engine::Node* hijo : fila->getChildren()) {
            const std::string c = casilla(hijo);
            // Letter tiles have three characters, as "p:V", so this skips the star and whatever is
            // no tile.
            if (c.size() != 3) continue;
            palabra += c[0];
            colores += c[2];
        }
        salida.push_back(palabra + ":" + colores);
    }
    return salida;
}

std::vector<std::string> filaActual(PantallaTableroBase* tablero) {
    std::vector<std::string> salida;
    for (engine::ui::Widget* fila : tablero->listaPalabras->getItems()) {
        if (!esFilaActual(fila)) continue;
        for (engine::Node* hijo : fila->getChildren())
            if (std::string c = casilla(hijo); !c.empty()) salida.push_back(c);
    }
    return salida;
}

std::vector<std::string> letrasTecleadas(PantallaTableroBase* tablero) {
    std::vector<std::string> letras;
    for (engine::Label* label : tablero->letrasPuestas) letras.push_back(label->getString());
    return letras;
}

void teclear(PantallaTableroBase* tablero, const std::string& letras) {
    // Keys are indexed from 'a' ('c' is key 2), so the letters must be lower-case ones.
    for (char letra : letras) tap(tablero->teclas[static_cast<std::size_t>(letra - 'a')]);
}

void enviarPalabra(PantallaTableroBase* tablero, const std::string& palabra) {
    // Runs until the board reports nothing left to remove, so the word is given whole, first
    // letter included.
    while (tablero->quitarUltimaLetra()) {
    }
    teclear(tablero, palabra);
    tap(tablero->botonEnviar);
}

}  // namespace torvi_test
