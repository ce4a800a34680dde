/*
 * Completes a turn request: the placed words wait in a field until serialize() moves them into the
 * document, and lists of values become integer arrays.
 */
#include "core/records/Jugada.h"

Jugada::~Jugada() = default;

std::string Jugada::serialize() {
    // Has to come before the base call, which writes the text from the document alone.
    moverArray("palabrasPuestas", palabrasPuestas);
    return BaseBean::serialize();
}

void Jugada::reemplazarEnteros(const char* nombre, const engine::ValueVector& valores) {
    rapidjson::Value lista(rapidjson::kArrayType);
    for (const auto& valor : valores) lista.PushBack(valor.asInt(), getAllocator());
    reemplazar(nombre, lista);
}
