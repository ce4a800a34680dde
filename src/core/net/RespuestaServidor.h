#pragma once

class BaseBean;

namespace engine::network {
class HttpResponse;
}

// The reply check of every game-server callback.
class RespuestaServidor {
public:
    RespuestaServidor() = delete;

    // Parses the response body into the record. True when the reply says "correcto":"true".
    // A missing response, a failed transfer, an empty or unusable body throw "ERROR_CONEXION";
    // a refused reply throws its "mensaje" (or the text of "old_token") when lanzar is true,
    // and gives false otherwise.
    static bool recibirDatos(engine::network::HttpResponse* response, BaseBean* record, bool lanzar);
};
