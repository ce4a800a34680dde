/*
 * Reads a top-list reply straight from the parsed document on each call. Names and values sit in
 * two separate arrays, so the same index has to be passed to both element readers.
 */
#include "core/records/DatosRanking.h"

#include <climits>
#include <cmath>

#include "core/json/LectorJson.h"

DatosRanking::~DatosRanking() = default;

int DatosRanking::getPosicionUsuario() const {
    return LectorJson::numero(getDocumento(), "posicionUsuario");
}

int DatosRanking::getTotalUsu() const {
    return LectorJson::numero(getDocumento(), "totalUsu");
}

int DatosRanking::countListaNombres() const {
    return LectorJson::contar(getDocumento(), "listaNombres");
}

std::string DatosRanking::getNombre(int i) const {
    const rapidjson::Value* nombre = LectorJson::elemento(getDocumento(), "listaNombres", i);
    return nombre && nombre->IsString() ? std::string(nombre->GetString(), nombre->GetStringLength()) : std::string();
}

int DatosRanking::getNumPartidasGanadas(int i) const {
    const rapidjson::Value* valor = LectorJson::elemento(getDocumento(), "listaNumPartidasGanadas", i);
    if (!valor) return 0;
    // A share of games won may come with decimals: its whole part is shown.
    if (valor->IsDouble() && !valor->IsInt64()) {
        double numero = valor->GetDouble();
        // Converting a double outside the range of int is undefined, so the range is tested first.
        // The limits are one wider because the cast cuts decimals: 2147483647.5 still fits as
        // 2147483647, and 56.7 gives 56.
        if (std::isfinite(numero) && numero > INT_MIN - 1.0 && numero < INT_MAX + 1.0) return static_cast<int>(numero);
        return 0;
    }
    return LectorJson::numeroDe(*valor);
}
