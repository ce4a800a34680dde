/*
 * Looks up one of a player's totals by the member name the caller passes.
 */
#include "core/records/Estadis.h"

#include "core/json/LectorJson.h"

Estadis::~Estadis() = default;

int Estadis::getInt(const char* clave) const {
    return LectorJson::numero(getDocumento(), clave);
}
