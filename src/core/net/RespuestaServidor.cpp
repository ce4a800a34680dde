#include "core/net/RespuestaServidor.h"

#include <exception>
#include <string>

#include "core/net/ExcepcionTexto.h"
#include "core/net/LogSeguro.h"
#include "core/records/BaseBean.h"
#include "core/texts/TablaTextos.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/network/HttpClient.h"

namespace {
const char* const kErrorConexion = "ERROR_CONEXION";
}

bool RespuestaServidor::recibirDatos(engine::network::HttpResponse* response, BaseBean* record, bool lanzar) {
    if (!response) {
        engine::log("Error de conexión");
        throw ExcepcionTexto(kErrorConexion);
    }
    if (!response->isSucceed()) {
        // Only the transfer counts: an HTTP error status with a body is checked like any reply.
        engine::log("response failed");
        engine::log("error buffer: %s", response->getErrorBuffer());
        throw ExcepcionTexto(kErrorConexion);
    }
    const std::vector<char>* datos = response->getResponseData();
    std::string cuerpo = datos ? std::string(datos->begin(), datos->end()) : std::string();
    engine::log("JSON %s", LogSeguro::ocultarSecretos(cuerpo).c_str());
    if (cuerpo.empty() || !record) throw ExcepcionTexto(kErrorConexion);

    try {
        // A JSON text holds no NUL byte: a body with one is no reply.
        record->deserialize(cuerpo.find('\0') == std::string::npos ? cuerpo.c_str() : "");
        if (record->getCorrecto()) {
            engine::log("retorna true");
            return true;
        }
        engine::log("false");
        if (!lanzar) {
            engine::log("retorna false");
            return false;
        }
        std::string mensaje = record->getMensaje();
        if (mensaje == "old_token") throw ExcepcionTexto(TablaTextos::obtener("old_token"));
        engine::log("excepcion %s", mensaje.c_str());
        throw ExcepcionTexto(mensaje);
    } catch (const ExcepcionTexto&) {
        throw;
    } catch (const std::exception&) {
        throw ExcepcionTexto(kErrorConexion);
    }
}
