/*
 * Queues POST requests to two endpoints, rewriting JSON bodies where credentials must be removed
 * or renewed. The senders meet in enviar, which logs a masked copy of the body and sets up the
 * request. A kept text first passes through conCredencialesActuales and then takes the path of a
 * new one.
 */
#include "core/net/HacerPeticion.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/config/Constantes.h"
#include "core/json/LectorJson.h"
#include "core/net/LogSeguro.h"
#include "core/store/BDLocal.h"
#include "platform/engine/base/Log.h"

namespace {

std::string escribir(const rapidjson::Document& documento) {
    rapidjson::StringBuffer salida;
    rapidjson::Writer<rapidjson::StringBuffer> escritor(salida);
    documento.Accept(escritor);
    return std::string(salida.GetString(), salida.GetSize());
}

// EraseMember removes one match per call and returns false when none is left, so the loop also
// clears a name that occurs more than once.
void quitarTodos(rapidjson::Document& documento, const char* nombre) {
    while (documento.EraseMember(nombre)) {
    }
}

}  // namespace

void HacerPeticion::enviar(const std::string& url, const std::string& body, Callback callback) {
    engine::log("enviamos al servidor %s", LogSeguro::ocultarSecretos(body).c_str());
    auto* request = new engine::network::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::network::HttpRequest::Type::POST);
    request->setRequestData(body.data(), body.size());
    request->setResponseCallback(std::move(callback));
    request->setTimeoutForConnect(kTimeoutConexion);
    request->setTimeoutForRead(kTimeoutLectura);
    // Queued behind the requests sent before it; the client keeps the request alive.
    engine::network::HttpClient::getInstance().send(request);
    // Gives up this function's own reference from new. It must follow send, which needs the
    // request still alive to take its own.
    request->release();
}

void HacerPeticion::peticion(std::string body, Callback callback) {
    enviar(Constantes::SERVER.get(), body, std::move(callback));
}

void HacerPeticion::peticionBrelquist(std::string body, Callback callback) {
    rapidjson::Document documento;
    if (LectorJson::parsear(documento, body.data(), body.size()) == 0 && documento.IsObject() &&
        LectorJson::tiene(documento, "token")) {
        // Only a body that has the member is written out again; one without it keeps its exact
        // bytes.
        quitarTodos(documento, "token");
        body = escribir(documento);
    }
    enviar(Constantes::SERVER_BRELQUIST.get(), body, std::move(callback));
}

std::string HacerPeticion::conCredencialesActuales(const std::string& texto) {
    rapidjson::Document documento;
    if (LectorJson::parsear(documento, texto.data(), texto.size()) != 0 || !documento.IsObject()) return texto;
    // The old members go first because AddMember does not replace: a stale value would stay ahead
    // of the new one.
    quitarTodos(documento, "deviceID");
    quitarTodos(documento, "token");
    auto& memoria = documento.GetAllocator();
    std::string uid = BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID);
    std::string token = BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN);
    // Given the allocator, the value copies the characters, so the document does not depend on the
    // local string.
    rapidjson::Value valorUid(uid.c_str(), static_cast<rapidjson::SizeType>(uid.size()), memoria);
    rapidjson::Value valorToken(token.c_str(), static_cast<rapidjson::SizeType>(token.size()), memoria);
    documento.AddMember("deviceID", valorUid, memoria);
    documento.AddMember("token", valorToken, memoria);
    return escribir(documento);
}

void HacerPeticion::peticionGuardada(const std::string& texto, Callback callback) {
    peticion(conCredencialesActuales(texto), std::move(callback));
}

// The check runs when the reply arrives, not when the request is sent. An empty sigueVivo counts
// as not alive and drops the reply.
HacerPeticion::Callback HacerPeticion::siSigueVivo(std::function<bool()> sigueVivo, Callback callback) {
    return [sigueVivo = std::move(sigueVivo), callback = std::move(callback)](
               engine::network::HttpClient* cliente, engine::network::HttpResponse* respuesta) {
        if (callback && sigueVivo && sigueVivo()) callback(cliente, respuesta);
    };
}
