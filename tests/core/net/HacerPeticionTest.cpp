/*
 * Drives the request sender against a fake HTTP transport. A test sends through HacerPeticion,
 * checks the captured address, body and timeouts, then answers with respond or fail and runs one
 * frame, since callbacks fire inside the frame loop. Server addresses come from Settings, and the
 * device id and session token from BDLocal. Both are shared state, so a test that expects a given
 * value writes it before sending.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/config/Constantes.h"
#include "core/net/HacerPeticion.h"
#include "core/records/Usuario.h"
#include "core/store/BDLocal.h"
#include "platform/engine/base/Settings.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"
#include "support/LogCapture.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpResponse;
using torvi_test::FakeHttp;

TEST(HacerPeticion, PostsTheBodyVerbatimQueuedWithTheServerTimeouts) {
    engine::Settings::set(Constantes::SERVER.name(), "https://prueba.example/peticion.php");
    // An accented letter, an escaped quote, < and & would be altered by form escaping or
    // re-encoding, so the equality on the body below shows that it goes out byte for byte.
    const std::string body = R"({"idUsuario":7,"accion":"info_partida","texto":"á\"<&","version":"1"})";
    int calls = 0;
    long status = 0;
    HacerPeticion::peticion(body, [&](HttpClient* client, HttpResponse* response) {
        ++calls;
        EXPECT_NE(client, nullptr);
        status = response->getResponseCode();
    });
    auto& http = FakeHttp::current();
    ASSERT_EQ(http.requests().size(), 1u);
    const auto& request = http.last();
    EXPECT_EQ(request.url, "https://prueba.example/peticion.php");
    EXPECT_EQ(request.type, engine::network::HttpRequest::Type::POST);
    EXPECT_EQ(request.body, body);
    EXPECT_EQ(request.connectTimeout, 20);
    EXPECT_EQ(request.readTimeout, 30);
    EXPECT_FALSE(request.immediate);

    // A 500 is still a delivered reply: the callback runs once and reads the status itself.
    http.respond(500, "{}");
    EXPECT_EQ(calls, 0);  // replies reach callbacks inside the frame loop
    torvi_test::frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(status, 500);
}

TEST(HacerPeticion, FailedTransfersReachTheCallbackToo) {
    // Starts true so that a callback that never runs fails the test.
    bool succeed = true;
    HacerPeticion::peticion("{}", [&](HttpClient*, HttpResponse* response) { succeed = response->isSucceed(); });
    FakeHttp::current().fail("timeout");
    torvi_test::frames(1);
    EXPECT_FALSE(succeed);
}

TEST(HacerPeticion, EmptyCallbackSendsAndDropsTheReply) {
    HacerPeticion::peticion("{}", nullptr);
    ASSERT_EQ(FakeHttp::current().requests().size(), 1u);
    FakeHttp::current().respond(200, R"({"correcto":"true"})");
    torvi_test::frames(1);
    EXPECT_EQ(HttpClient::getInstance().pendingCount(), 0u);
}

TEST(HacerPeticion, AReplyAfterTheSenderHasGoneIsDropped) {
    // vivo plays the part of the sender. The guard holds it weakly, since a strong reference in a
    // pending callback would keep it alive and expired() would never turn true.
    auto vivo = std::make_shared<int>(0);
    std::weak_ptr<int> guardia = vivo;
    int calls = 0;
    auto handler = [&](HttpClient*, HttpResponse*) { ++calls; };
    // Both requests go out before either is answered, so one reply arrives while vivo exists and
    // the other after its reset.
    HacerPeticion::peticion("{}", HacerPeticion::siSigueVivo([guardia] { return !guardia.expired(); }, handler));
    HacerPeticion::peticion("{}", HacerPeticion::siSigueVivo([guardia] { return !guardia.expired(); }, handler));
    FakeHttp::current().respond(0, 200, "{}");
    torvi_test::frames(1);
    EXPECT_EQ(calls, 1);
    vivo.reset();  // the screen goes
    // The predicate now gives false, so handler is skipped and calls stays at 1, yet the request
    // still leaves the pending count.
    FakeHttp::current().respond(1, 200, "{}");
    torvi_test::frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(HttpClient::getInstance().pendingCount(), 0u);
}

TEST(HacerPeticion, NoticeEndpointGetsNoSessionToken) {
    engine::Settings::set(Constantes::SERVER_BRELQUIST.name(), "https://aviso.example/aviso_vizez.php");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "d");
    // A token must be stored for its absence from the body below to mean anything; the device id
    // from the same store is sent.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "sesion");
    Usuario aviso;
    aviso.setIdUsuario(3);
    aviso.setIdJugador2(4);
    aviso.setAccion(Constantes::ACCION_AVISO_BRELQUIST);
    HacerPeticion::peticionBrelquist(aviso.serialize(), nullptr);
    const auto& request = FakeHttp::current().last();
    EXPECT_EQ(request.url, "https://aviso.example/aviso_vizez.php");
    EXPECT_EQ(request.body,
              R"({"idUsuario":3,"idJugador2":4,"accion":"avisar_brelquist_torvi","version":"1","deviceID":"d"})");
    EXPECT_EQ(request.connectTimeout, 20);
    EXPECT_EQ(request.readTimeout, 30);
    EXPECT_FALSE(request.immediate);
}

TEST(HacerPeticion, TheNoticeEndpointDefaultsToHttps) {
    // A search started at 0 can match only at index 0, so this tests for the prefix.
    EXPECT_EQ(Constantes::SERVER_BRELQUIST.get().rfind("https://", 0), 0u);
    EXPECT_EQ(Constantes::SERVER.get().rfind("https://", 0), 0u);
}

TEST(HacerPeticion, KeptTextsArePostedWithTheCurrentCredentials) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "d2");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "nuevo");
    HacerPeticion::peticionGuardada(R"({"idPartida":"g1","accion":"toma_jugada","version":"1"})", nullptr);
    EXPECT_EQ(FakeHttp::current().last().body,
              R"({"idPartida":"g1","accion":"toma_jugada","version":"1","deviceID":"d2","token":"nuevo"})");
    // An old text that still carries a stale token gets the current one, once.
    HacerPeticion::peticionGuardada(R"({"a":1,"token":"viejo","version":"1","deviceID":"x","token":"y"})", nullptr);
    // Both tokens and the old deviceID are removed, a and version keep their order, and the
    // current pair is appended once at the end.
    EXPECT_EQ(FakeHttp::current().last().body, R"({"a":1,"version":"1","deviceID":"d2","token":"nuevo"})");
    EXPECT_EQ(HacerPeticion::conCredencialesActuales("no json"), "no json");
}

TEST(HacerPeticion, TheRequestLogCarriesNoSecret) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "tk-valor");
    torvi_test::LogCapture log;
    Usuario login;
    login.setAccion(Constantes::ACCION_LOGIN);
    login.setNombre("ana");
    login.setPass("secret-pass");
    HacerPeticion::peticion(login.serialize(), nullptr);
    HacerPeticion::peticionGuardada(R"({"passNuevo":"otra-clave","version":"1"})", nullptr);
    // The checks for absent secrets would also pass on an empty log, so the line must first be
    // shown to exist, with its ordinary members readable.
    ASSERT_TRUE(log.contains("enviamos al servidor "));
    EXPECT_TRUE(log.contains("ana"));
    EXPECT_FALSE(log.contains("secret-pass"));
    EXPECT_FALSE(log.contains("tk-valor"));
    EXPECT_FALSE(log.contains("otra-clave"));
    // What is sent still carries them.
    EXPECT_NE(FakeHttp::current().requests()[0].body.find("secret-pass"), std::string::npos);
}

}  // namespace
