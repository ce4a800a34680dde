#include "core/records/DatosRanking.h"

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
    return valor ? LectorJson::numeroDe(*valor) : 0;
}
