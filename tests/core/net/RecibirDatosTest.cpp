/*
 * Checks how an HTTP reply turns into a filled record plus either a returned bool or a thrown
 * text. The comprobar helpers build a response from raw parts, pass it to Utilidades::recibirDatos
 * and fold both endings into one Resultado, so that tests compare outcomes as plain values. Side
 * effects are checked as well: the log lines, captured from before the call, and the session token
 * that a reply leaves in BDLocal. One test runs a whole exchange through the fake HTTP client
 * instead of a hand-made response.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/net/ExcepcionTexto.h"
#include "core/net/HacerPeticion.h"
#include "core/records/BaseBean.h"
#include "core/records/Partidas.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/scene/Application.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"
#include "support/LogCapture.h"

namespace {

using engine::network::HttpRequest;
using engine::network::HttpResponse;
using engine::network::TransferResult;

// Outcome of one call. Exactly one member is set when comprobar returns: devuelto if the call came
// back, lanzado if it threw an ExcepcionTexto.
struct Resultado {
    std::optional<bool> devuelto;
    std::optional<std::string> lanzado;
};

Resultado comprobar(HttpResponse* response, BaseBean& record, bool lanzar = true) {
    Resultado r;
    try {
        // A throw skips this assignment, so devuelto stays empty. Exceptions of other types are
        // not caught here and fail the test.
        r.devuelto = Utilidades::recibirDatos(response, &record, lanzar);
    } catch (const ExcepcionTexto& e) {
        r.lanzado = e.texto();
    }
    return r;
}

// Builds the response on the stack. That is enough because recibirDatos finishes before this
// returns and Resultado owns its text.
Resultado comprobar(bool completed, long status, const std::string& body, BaseBean& record, bool lanzar = true) {
    HttpRequest request;
    TransferResult result;
    result.completed = completed;
    result.status = status;
    // Copied by iterators so that NUL bytes survive. The last row of the table below needs it: 19
    // bytes of valid JSON, a NUL and an x make 21, and the reply must be refused for what follows
    // the object.
    result.body.assign(body.begin(), body.end());
    result.error = completed ? "" : "Could not connect";
    HttpResponse response(&request, result);
    return comprobar(&response, record, lanzar);
}

TEST(RecibirDatos, OutcomeOfEveryKindOfReply) {
    // The refused session token is thrown as its localized text, from the fixture table.
    engine::FileUtils::getInstance().setAssetRoot(TORVI_TEST_DATA_DIR "/core");
    engine::Application::getInstance().setCurrentLanguage("es");
    // Comes after the asset root and language are set, so that the texts are looked up again under
    // them; the reset at the end keeps the fixture's texts from later tests.
    Utilidades::resetTextTableForTests();
    const std::string oldToken = "Tu sesión ha caducado";
    // An unfinished transfer is a connection error whatever its body says, as the second row shows
    // with an accepting one. The status decides nothing: 500 with "true" is accepted, and 404 with
    // "false" throws its own message. The member correcto must be a string, so a JSON true is a
    // connection error too.
    struct Case {
        bool completed;
        long status;
        std::string body;
        std::optional<bool> devuelto;
        std::optional<std::string> lanzado;
    } cases[] = {
        {false, 0, "", {}, "ERROR_CONEXION"},
        {false, 200, R"({"correcto":"true"})", {}, "ERROR_CONEXION"},
        {true, 200, "", {}, "ERROR_CONEXION"},
        {true, 200, "[1,2]", {}, "ERROR_CONEXION"},
        {true, 200, "{", {}, "ERROR_CONEXION"},
        {true, 200, "<html>error</html>", {}, "ERROR_CONEXION"},
        {true, 200, "{}", {}, "ERROR_CONEXION"},
        {true, 200, R"({"correcto":true})", {}, "ERROR_CONEXION"},
        {true, 200, R"({"correcto":"false","mensaje":"x"})", {}, "x"},
        {true, 200, R"({"correcto":"false","mensaje":"old_token"})", {}, oldToken},
        {true, 200, R"({"correcto":"true"})", true, {}},
        {true, 500, R"({"correcto":"true"})", true, {}},
        {true, 404, R"({"correcto":"false","mensaje":"no"})", {}, "no"},
        {true, 200, std::string("{\"correcto\":\"true\"}\0x", 21), {}, "ERROR_CONEXION"},
    };
    for (const auto& c : cases) {
        // A new record for each row, so that no member read from one reply can affect the next.
        BaseBean record;
        Resultado r = comprobar(c.completed, c.status, c.body, record);
        // Comparing optionals checks presence as well as value: an empty expectation fails if the
        // call did return something.
        EXPECT_EQ(r.devuelto, c.devuelto) << c.body;
        EXPECT_EQ(r.lanzado, c.lanzado) << c.body;
    }
    Utilidades::resetTextTableForTests();
}

TEST(RecibirDatos, NoResponse) {
    torvi_test::LogCapture log;
    BaseBean record;
    Resultado r = comprobar(nullptr, record);
    EXPECT_EQ(r.lanzado, "ERROR_CONEXION");
    EXPECT_TRUE(log.contains("Error de conexión"));
}

TEST(RecibirDatos, FailedTransferLogsTheErrorAndLeavesTheRecord) {
    torvi_test::LogCapture log;
    BaseBean record;
    // Gives the record a known message. The failed transfer carries a different one, which would
    // show up if its body were read.
    record.deserialize(R"({"mensaje":"antes"})");
    Resultado r = comprobar(false, 200, R"({"mensaje":"despues"})", record);
    EXPECT_EQ(r.lanzado, "ERROR_CONEXION");
    EXPECT_STREQ(record.getMensaje(), "antes");
    // The whole list is compared, so a line with the body of a failed transfer would break this.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"response failed", "error buffer: Could not connect"}));
}

TEST(RecibirDatos, CutShortReplyKeepsEarlierMembersAndLogsTheException) {
    torvi_test::LogCapture log;
    BaseBean record;
    record.deserialize(R"({"idUsuario":4})");
    // A lone brace fails to parse, and the id 4 read earlier must survive it.
    Resultado r = comprobar(true, 200, "{", record);
    EXPECT_EQ(r.lanzado, "ERROR_CONEXION");
    EXPECT_EQ(record.getIdUsuario(), 4);
    EXPECT_TRUE(log.contains("excepcion ERROR_CONEXION"));
}

TEST(RecibirDatos, RefusedWithoutThrowingGivesFalse) {
    torvi_test::LogCapture log;
    BaseBean record;
    // The same body throws the localized text in the table above; with lanzar false the refusal is
    // only returned.
    Resultado r = comprobar(true, 200, R"({"correcto":"false","mensaje":"old_token"})", record, false);
    EXPECT_EQ(r.devuelto, false);
    EXPECT_FALSE(r.lanzado);
    EXPECT_EQ(log.lines().back(), "retorna false");
    EXPECT_TRUE(log.contains("false"));
}

TEST(RecibirDatos, AcceptedReplyLogsAndReturnsTrue) {
    torvi_test::LogCapture log;
    BaseBean record;
    Resultado r = comprobar(true, 200, R"({"correcto":"true","idUsuario":9})", record);
    EXPECT_EQ(r.devuelto, true);
    EXPECT_EQ(record.getIdUsuario(), 9);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{R"(JSON {"correcto":"true","idUsuario":9})", "retorna true"}));
}

TEST(RecibirDatos, RefusedReplyStillStoresItsNewToken) {
    BaseBean record;
    Resultado r = comprobar(true, 200, R"({"correcto":"false","mensaje":"m","newToken":"n2"})", record);
    EXPECT_EQ(r.lanzado, "m");
    // The new token is kept even though the call ends in a throw.
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "n2");
}

TEST(RecibirDatos, ThrownTextOutlivesTheRecord) {
    std::string texto;
    try {
        auto* record = new BaseBean();
        HttpRequest request;
        TransferResult result;
        result.completed = true;
        std::string body = R"({"correcto":"false","mensaje":"se queda"})";
        result.body.assign(body.begin(), body.end());
        HttpResponse response(&request, result);
        try {
            // The inner handler releases the record and rethrows the same exception, so the outer
            // one can read the text only if the exception holds its own copy. If nothing were
            // thrown, texto would stay empty and the comparison would fail.
            Utilidades::recibirDatos(&response, record, true);
        } catch (...) {
            record->release();  // the record goes before the handler reads the text
            throw;
        }
    } catch (const ExcepcionTexto& e) {
        texto = e.what();
    }
    EXPECT_EQ(texto, "se queda");
}

// A whole exchange through the HTTP client: no log line of the request or of its reply holds
// the session token or a password, in either direction.
TEST(RecibirDatos, NoLogLineOfAnExchangeHoldsASecret) {
    // Stored before the request is serialized and sent, so that the session token is there to leak
    // into the log.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "token-guardado");
    torvi_test::LogCapture log;
    BaseBean request;
    request.setAccion("login");
    request.agregarTexto("pass", "clave-secreta");
    request.agregarTexto("passNuevo", "clave-nueva");
    // Stays empty if the callback never runs, which the comparison with true then catches.
    std::optional<bool> aceptado;
    HacerPeticion::peticion(request.serialize(), [&](auto*, HttpResponse* response) {
        Partidas reply;
        aceptado = Utilidades::recibirDatos(response, &reply, true);
    });
    torvi_test::FakeHttp::current().respond(
        200, R"({"correcto":"true","token":"token-de-respuesta","newToken":"token-rotado","pass":"eco"})");
    torvi_test::frames(1);
    EXPECT_EQ(aceptado, true);
    // Masking touches the log alone: the real newToken is stored, not the reply's token member.
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "token-rotado");
    // Shows that the reply was logged at all; otherwise the loop below would prove nothing.
    ASSERT_TRUE(log.contains("JSON "));
    for (const char* secreto :
         {"token-guardado", "clave-secreta", "clave-nueva", "token-de-respuesta", "token-rotado", "eco"}) {
        EXPECT_FALSE(log.contains(secreto)) << secreto << "\n" << log.joined();
    }
}

}  // namespace

// A games list is hundreds of kilobytes: its log line shows the beginning, masked, and says
// that it was cut and how long the reply is; the reply itself is read whole.
TEST(RecibirDatos, ALongReplyIsLoggedCutAndReadWhole) {
    std::string body = R"({"correcto":"true","newToken":"token-rotado","listaJugadasMias":[)";
    // Adds objects p0 to p1999 with a comma before each but the first, for a body of about 43,000
    // bytes.
    for (int i = 0; i < 2000; ++i)
        body += (i ? "," : "") + std::string(R"({"idPartida":"p)") + std::to_string(i) + "\"}";
    body += R"(],"pass":"al-final"})";
    torvi_test::LogCapture log;
    Partidas record;
    Resultado r = comprobar(true, 200, body, record);
    EXPECT_EQ(r.devuelto, true);
    // All 2000 entries are counted, so the cut applies to the log line and not to the text that is
    // parsed.
    EXPECT_EQ(record.countListaJugadasMias(), 2000);
    // Stops the test here if the count differs, before lines()[0] is read.
    ASSERT_EQ(log.lines().size(), 2u);
    const std::string& linea = log.lines()[0];
    EXPECT_EQ(linea.rfind("JSON {\"correcto\":\"true\",\"newToken\":\"***\",", 0), 0u) << linea.substr(0, 80);
    // The bound covers the whole line, with its prefix and closing note.
    EXPECT_LT(linea.size(), 2200u);
    // The note gives the size of the reply as received, not of the masked or cut text.
    const std::string nota = " [... recortado: " + std::to_string(body.size()) + " bytes en total]";
    EXPECT_EQ(linea.substr(linea.size() - nota.size()), nota);
    EXPECT_EQ(linea.find("token-rotado"), std::string::npos);
}
