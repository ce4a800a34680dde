/*
 * Runs a game server inside the test process and answers the app's requests from it. The
 * constructor registers a guest and writes its credentials to BDLocal, where propia reads them
 * back; invitado makes further accounts that are handed back only as a Cuenta. Requests built here
 * go straight to the server, while responder takes one the app left pending in FakeHttp and
 * delivers the server's answer to it.
 */
#include "play/boards/ServidorEnProceso.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "core/store/BDLocal.h"
#include "platform/engine/io/FileUtils.h"
#include "server/game/Server.h"
#include "support/FakeHttp.h"

namespace torvi_test {

namespace {

std::string texto(const rapidjson::Document& documento, const char* nombre) {
    // FindMember needs a JSON object, so callers check IsObject first; a missing or non-string
    // member gives an empty string.
    auto miembro = documento.FindMember(nombre);
    return miembro != documento.MemberEnd() && miembro->value.IsString() ? miembro->value.GetString() : "";
}

int entero(const rapidjson::Document& documento, const char* nombre) {
    auto miembro = documento.FindMember(nombre);
    // A number sent as text, such as "5", counts as missing and gives 0.
    return miembro != documento.MemberEnd() && miembro->value.IsInt() ? miembro->value.GetInt() : 0;
}

}  // namespace

ServidorEnProceso::ServidorEnProceso() {
    gameserver::Options opciones;
    opciones.database = engine::FileUtils::getInstance().getWritablePath() + "torvi-server.db";
    opciones.words = std::string(TORVI_ASSET_DIR) + "/dicc.db";
    opciones.botDelaySeconds = -1;
    opciones.hashIterations = 1000;
    opciones.seed = 1;
    opciones.quiet = true;
    opciones.log = [](const std::string&) {};
    servidor_ = std::make_unique<gameserver::Server>(opciones);

    const std::string device = "dispositivo-1";
    rapidjson::Document cuenta;
    const std::string respuesta = servidor_->handle(R"({"accion":"crear_invitado","os":"android","version":"1",)"
                                                    R"("deviceID":")" +
                                                    device + R"(","token":""})");
    cuenta.Parse(respuesta.c_str());
    EXPECT_TRUE(cuenta.IsObject() && aceptada(respuesta)) << respuesta;
    // EXPECT_TRUE records a failure but does not stop, so this return keeps entero and texto away
    // from a non-object.
    if (!cuenta.IsObject()) return;
    idUsuario = entero(cuenta, "idUsuario");
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, idUsuario);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, texto(cuenta, "nombre"));
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, device);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, texto(cuenta, "token"));
}

// Defined here, where Server is a complete type, because unique_ptr needs that to destroy it.
ServidorEnProceso::~ServidorEnProceso() = default;

ServidorEnProceso::Cuenta ServidorEnProceso::propia() const {
    return Cuenta{idUsuario, BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO),
                  BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID)};
}

ServidorEnProceso::Cuenta ServidorEnProceso::invitado(const std::string& dispositivo) {
    const std::string respuesta = pedir(R"({"accion":"crear_invitado","os":"android","version":"1","deviceID":")" +
                                        dispositivo + R"(","token":""})");
    EXPECT_TRUE(aceptada(respuesta)) << respuesta;
    rapidjson::Document cuenta;
    cuenta.Parse(respuesta.c_str());
    if (!cuenta.IsObject()) return Cuenta{0, "", "", dispositivo};
    return Cuenta{entero(cuenta, "idUsuario"), texto(cuenta, "nombre"), texto(cuenta, "token"), dispositivo};
}

std::string ServidorEnProceso::como(const Cuenta& quien, const std::string& accion, const std::string& miembros) {
    // miembros is spliced in between two commas, so it must hold at least one ready-made JSON
    // member, such as "x":1, with no comma at either end.
    return pedir(R"({"idUsuario":)" + std::to_string(quien.id) + R"(,"accion":")" + accion + R"(",)" + miembros +
                 R"(,"version":"1","deviceID":")" + quien.dispositivo + R"(","token":")" + quien.token + R"("})");
}

std::string ServidorEnProceso::responder(const std::string& accion) {
    FakeHttp& http = FakeHttp::current();
    const int indice = http.pendingWithAction(accion);
    if (indice < 0) {
        ADD_FAILURE() << "no \"" << accion << "\" request is pending: " << http.describePending();
        return "";
    }
    // The body is read before respond is called, since the index refers to the request list as it
    // stands now.
    const std::string respuesta = servidor_->handle(http.requests()[static_cast<std::size_t>(indice)].body);
    http.respond(indice, 200, respuesta);
    return respuesta;
}

std::string ServidorEnProceso::pedir(const std::string& cuerpo) {
    return servidor_->handle(cuerpo);
}

bool ServidorEnProceso::aceptada(const std::string& respuesta) {
    rapidjson::Document documento;
    documento.Parse(respuesta.c_str());
    // Only the string "true" counts; a JSON boolean true reads as empty text and gives false.
    return documento.IsObject() && texto(documento, "correcto") == "true";
}

}  // namespace torvi_test
