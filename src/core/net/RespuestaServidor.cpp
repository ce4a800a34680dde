#include "core/net/RespuestaServidor.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/ExcepcionTexto.h"
#include "core/net/LogSeguro.h"
#include "core/records/BaseBean.h"
#include "core/texts/TablaTextos.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/network/HttpClient.h"

namespace {
const char* const kErrorConexion = "ERROR_CONEXION";
// The reply's log line shows this many bytes of the body at most (a games list is hundreds of
// kilobytes), and says when it was cut.
constexpr std::size_t kLongitudLog = 2048;
}  // namespace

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
    // Read where the response holds it: a games list is hundreds of kilobytes.
    const std::vector<char>* datos = response->getResponseData();
    std::string_view cuerpo = datos && !datos->empty() ? std::string_view(datos->data(), datos->size()) : "";
    engine::log("JSON %s", LogSeguro::recortado(cuerpo, kLongitudLog).c_str());
    if (cuerpo.empty() || !record) throw ExcepcionTexto(kErrorConexion);

    try {
        // A JSON text holds no NUL byte: a body with one is no reply.
        record->deserializeTexto(cuerpo.find('\0') == std::string_view::npos ? cuerpo : "");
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
