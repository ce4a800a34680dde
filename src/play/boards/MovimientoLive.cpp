/*
 * Turns the text of a real-time move into a MovimientoLive and builds the texts that carry a
 * value. leer tries the kinds one after another and fills just the field that the matching kind
 * uses; the others keep their defaults. The builders start from the same constants that leer
 * matches, so a change to one of those changes both directions together.
 */
#include "play/boards/MovimientoLive.h"

namespace {

bool empiezaPor(const std::string& texto, const char* prefijo) {
    // Searching backwards from position 0 can match nowhere else, so the rest of the text is not
    // scanned.
    return texto.rfind(prefijo, 0) == 0;
}

// The text after the first "<clave>=", or "" when the text holds none.
std::string trasIgual(const std::string& texto, const char* clave) {
    const std::string marca = std::string(clave) + "=";
    const std::size_t donde = texto.find(marca);
    // For "RENOVAR=perro" the mark is 8 bytes long and the cut leaves "perro"; a text that ends at
    // the mark gives "".
    return donde == std::string::npos ? std::string() : texto.substr(donde + marca.size());
}

}  // namespace

MovimientoLive MovimientoLive::leer(const std::string& texto) {
    MovimientoLive movimiento;
    if (empiezaPor(texto, GANADO)) {
        movimiento.tipo = Tipo::Ganado;
        movimiento.palabra = trasIgual(texto, GANADO);
    } else if (empiezaPor(texto, RENOVAR)) {
        movimiento.tipo = Tipo::Renovar;
        movimiento.palabra = trasIgual(texto, RENOVAR);
    } else if (texto == MAS_TIEMPO) {
        movimiento.tipo = Tipo::MasTiempo;
    } else if (texto == ROBO) {
        movimiento.tipo = Tipo::Robo;
    } else if (texto.size() == 15 && empiezaPor(texto, COMODIN_VERDE) && texto[14] >= '1' && texto[14] <= '4') {
        movimiento.tipo = Tipo::ComodinVerde;
        movimiento.posicion = texto[14] - '0';
    } else if (empiezaPor(texto, COMODIN_NARANJA)) {
        movimiento.tipo = Tipo::ComodinNaranja;
        // One letter only: the set of known letters holds each letter once.
        const std::size_t donde = std::string(COMODIN_NARANJA).size();
        char c = donde < texto.size() ? texto[donde] : '\0';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // Any other byte leaves the letter 0, but the move stays an orange joker.
        movimiento.letra = c >= 'a' && c <= 'z' ? c : '\0';
    } else if (texto == FIN_TIEMPO) {
        movimiento.tipo = Tipo::FinTiempo;
    } else if (texto == TRAMPAS) {
        movimiento.tipo = Tipo::Trampas;
    } else {
        movimiento.palabra = texto;
    }
    return movimiento;
}

std::string MovimientoLive::ganado(const std::string& siguiente) {
    return std::string(GANADO) + "=" + siguiente;
}

std::string MovimientoLive::renovar(const std::string& nueva) {
    return std::string(RENOVAR) + "=" + nueva;
}

std::string MovimientoLive::comodinVerde(int posicion) {
    return std::string(COMODIN_VERDE) + std::to_string(posicion);
}

std::string MovimientoLive::comodinNaranja(char letra) {
    return std::string(COMODIN_NARANJA) + letra;
}
