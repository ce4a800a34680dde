// The start of a real-time game: the master's own record and the record it sends with event 2,
// and what the other player accepts of that event.
#include <memory>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "core/json/LectorJson.h"
#include "core/records/PartidaLive.h"
#include "platform/engine/base/Random.h"
#include "play/session/InicioPartidaLive.h"
#include "play/session/SorteoPartidaLive.h"

namespace torvi_test {
namespace {

using realtime::protocol::RaiseEvent;

// Checks how a game is started from the server's word reply and how the receiving side rebuilds
// it. The master path goes through empezarComoMaster, which completes the reply in place and
// raises one event holding a text record and a game id; leerInicio turns those two back into a
// record for the other player. SetUp fills the local store and puts both players in a room, since
// the tests read the event from the requests the cloud has recorded. Member names are compared as
// ordered lists, so an extra, absent or moved member fails the test.
std::vector<std::string> miembros(const rapidjson::Value& objeto) {
    std::vector<std::string> nombres;
    for (const auto& m : objeto.GetObject()) nombres.emplace_back(m.name.GetString());
    return nombres;
}

class InicioPartidaLiveTest : public SessionTest {
protected:
    Jugador master{cloud, "ana"};
    Peer otro{cloud, "bob"};

    void SetUp() override {
        // These values feed the sent record. The token and the device value are distinctive words
        // so that a test can search the sent text for them.
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 42);
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-ana");
        BDLocal::setStringForKey(BDLocal::IDIOMA_PANEL, "en");
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "secreto");
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dispositivo");
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "ana");
        master.conectar();
        otro.connectNow();
        // The master must be in a room before any start, because an event raised outside one is
        // lost and inicios would find nothing.
        master.como([&] { master.listener.createRoom("sala", false, true, 0); });
        bombear(master);
        otro.client.opJoinRoom("sala");
        bombear(master, otro);
        master.tomar();
        otro.listener.take();
    }

    // The reply of the word request as the game server gives it.
    std::unique_ptr<PartidaLive> respuesta(const std::string& json) {
        auto r = std::make_unique<PartidaLive>();
        r->deserialize(json.c_str());
        return r;
    }
    std::vector<RaiseEvent> inicios() {
        std::vector<RaiseEvent> vistos;
        // Collects the master's start events since the beginning of the test, not only those since
        // the last call.
        for (const auto& r : cloud->requestsOf<RaiseEvent>(master.id()))
            if (r.code == LoadBalancingListener::EVENTO_EMPEZAR) vistos.push_back(r);
        return vistos;
    }
};

// The reply names the opponent and the word only: the master draws the starred position and the
// game id once, uses the stored language, and both records carry the same three values.
TEST_F(InicioPartidaLiveTest, BothSidesShareTheDrawnValuesAndTheStoredLanguage) {
    auto propio = respuesta(R"({"correcto":"true","palabra":"gatos","idUsuario":9,"nombre":"bob","idFB":""})");
    // Passing fixed draws makes the result predictable; the reply has neither value, so both must
    // come from here.
    SorteoPartidaLive sorteo;
    sorteo.idPartida = 123456;
    sorteo.posComodin = 4;
    ASSERT_TRUE(InicioPartidaLive::empezarComoMaster(*propio, master.listener, sorteo));

    auto enviados = inicios();
    ASSERT_EQ(enviados.size(), 1u);
    // Key 4 carries the record as text and key 9 the game id. The fallbacks, an empty text and -1,
    // turn a missing key into a failed check instead of a crash.
    const std::string texto = enviados[0].content.table().getString(4).value_or("");
    EXPECT_EQ(enviados[0].content.table().getInt(9).value_or(-1), 123456);
    rapidjson::Document s;
    ASSERT_EQ(LectorJson::parsear(s, texto.data(), texto.size()), 0);
    // The game id is absent because it travels under key 9. Turn and round are absent too, since
    // each side sets its own.
    EXPECT_EQ(miembros(s), (std::vector<std::string>{"idUsuario", "nombre", "idFB", "palabra", "idioma", "posComodin",
                                                     "puntosPartida1", "puntosPartida2", "palabras", "version"}));
    EXPECT_TRUE(s["idUsuario"].IsInt());
    EXPECT_EQ(s["idUsuario"].GetInt(), 42);
    EXPECT_STREQ(s["nombre"].GetString(), "ana");
    EXPECT_STREQ(s["idFB"].GetString(), "fb-ana");
    EXPECT_STREQ(s["palabra"].GetString(), "gatos");
    EXPECT_STREQ(s["idioma"].GetString(), "en");
    EXPECT_EQ(s["posComodin"].GetInt(), 4);
    // The three lists are sent, but empty.
    EXPECT_TRUE(s["puntosPartida1"].Empty() && s["puntosPartida2"].Empty() && s["palabras"].Empty());
    EXPECT_EQ(texto.find("secreto"), std::string::npos);
    EXPECT_EQ(texto.find("dispositivo"), std::string::npos);

    // The two records mirror each other: the master has turn 1 and the opponent's name and id
    // (bob, 9), while the receiver below has turn 0 and the master's (ana, 42).
    EXPECT_EQ(propio->getMiTurno(), 1);
    EXPECT_EQ(propio->getRonda(), 1);
    EXPECT_EQ(propio->getPosComodin(), 4);
    EXPECT_EQ(propio->getIdPartida(), 123456);
    EXPECT_STREQ(propio->getIdioma(), "en");
    EXPECT_STREQ(propio->getNombre(), "bob");
    EXPECT_EQ(propio->getIdUsuario(), 9);

    // The caller must give the record back with release(), so the deleter does that even when an
    // assertion ends the test early.
    std::unique_ptr<PartidaLive, void (*)(PartidaLive*)> suyo(InicioPartidaLive::leerInicio(texto.c_str(), 123456),
                                                              [](PartidaLive* p) { p->release(); });
    ASSERT_NE(suyo, nullptr);
    EXPECT_EQ(suyo->getMiTurno(), 0);
    EXPECT_EQ(suyo->getRonda(), 1);
    EXPECT_EQ(suyo->getIdPartida(), 123456);
    EXPECT_EQ(suyo->getPosComodin(), 4);
    EXPECT_STREQ(suyo->getPalabra(), "gatos");
    EXPECT_STREQ(suyo->getIdioma(), "en");
    EXPECT_STREQ(suyo->getNombre(), "ana");
    EXPECT_EQ(suyo->getIdUsuario(), 42);
}

// A reply that carries its own starred position, game id and language: both sides use those.
TEST_F(InicioPartidaLiveTest, TheReplysOwnValuesWinOnBothSides) {
    // The starred position is a string here and the id a number. The position is sent on as the
    // integer 3, and no draw is passed because none is needed.
    auto propio = respuesta(
        R"({"correcto":"true","palabra":"perro","idioma":"nl","posComodin":"3","idPartida":77,"nombre":"bob"})");
    ASSERT_TRUE(InicioPartidaLive::empezarComoMaster(*propio, master.listener));
    auto enviados = inicios();
    ASSERT_EQ(enviados.size(), 1u);
    const std::string texto = enviados[0].content.table().getString(4).value_or("");
    EXPECT_EQ(enviados[0].content.table().getInt(9).value_or(-1), 77);
    rapidjson::Document s;
    ASSERT_EQ(LectorJson::parsear(s, texto.data(), texto.size()), 0);
    EXPECT_EQ(s["posComodin"].GetInt(), 3);
    EXPECT_STREQ(s["idioma"].GetString(), "nl");
    EXPECT_EQ(propio->getPosComodin(), 3);
    EXPECT_EQ(propio->getIdPartida(), 77);
    EXPECT_STREQ(propio->getIdioma(), "nl");
}

// Drawn values, when the reply has none, stay in their ranges over many starts.
TEST_F(InicioPartidaLiveTest, DrawnStarredPositionsAndGameIdsStayInRange) {
    // A fixed seed makes the 60 starts draw the same values on every run, so a failure can be
    // repeated.
    engine::Random::seed(99);
    for (int i = 0; i < 60; ++i) {
        auto propio = respuesta(R"({"correcto":"true","palabra":"gatos"})");
        ASSERT_TRUE(InicioPartidaLive::empezarComoMaster(*propio, master.listener));
        // The range 2 to 4 has to agree with what leerInicio accepts: it refuses 1 and 5, so a
        // draw outside the range would start a game on one side only.
        EXPECT_GE(propio->getPosComodin(), 2);
        EXPECT_LE(propio->getPosComodin(), 4);
        // A negative id would likewise be refused by the receiver, while 0 is valid.
        EXPECT_GE(propio->getIdPartida(), 0);
    }
}

TEST_F(InicioPartidaLiveTest, AServerWordThatIsNoGameWordStartsNothing) {
    // A game word such as "gatos" has five lower-case letters. These are empty, one letter short,
    // one too long, capitalised, with a digit, and with an accented letter that makes five
    // characters take six bytes.
    for (const char* palabra : {"", "gato", "gatoss", "Gatos", "gat0s", "\xc3\xa1rbol"}) {
        SCOPED_TRACE(palabra);
        auto propio = respuesta(std::string(R"({"correcto":"true","palabra":")") + palabra + "\"}");
        EXPECT_FALSE(InicioPartidaLive::empezarComoMaster(*propio, master.listener));
    }
    // A refused word must also send nothing, or the other player would start alone.
    EXPECT_TRUE(inicios().empty());
}

// What the other player takes from event 2: only a start record, never a session token, and
// none of the lists or extra members the text may carry.
TEST_F(InicioPartidaLiveTest, TheJoinerAcceptsOnlyAStartRecordAndKeepsNothingElse) {
    struct Caso {
        const char* json;
        int id;
        bool vale;
    };
    // The position may be a number or a string of digits, but must be present and from 2 to 4. The
    // id comes from the argument, where 0 passes and -1 does not.
    const Caso casos[] = {
        {R"({"palabra":"gatos","posComodin":2})", 5, true},
        {R"({"palabra":"gatos","posComodin":"4"})", 0, true},
        {"no es json", 5, false},
        {"[1,2]", 5, false},
        {R"({"palabra":"gato","posComodin":2})", 5, false},
        {R"({"palabra":"GATOS","posComodin":2})", 5, false},
        {R"({"palabra":"gatos"})", 5, false},
        {R"({"palabra":"gatos","posComodin":1})", 5, false},
        {R"({"palabra":"gatos","posComodin":5})", 5, false},
        {R"({"palabra":"gatos","posComodin":2})", -1, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.json);
        PartidaLive* partida = InicioPartidaLive::leerInicio(caso.json, caso.id);
        EXPECT_EQ(partida != nullptr, caso.vale);
        // A refused text gives null, so only the accepted records have to be released.
        if (partida) partida->release();
    }

    // Each extra member tries to change something the receiver decides for itself: the session
    // token, the turn, the round, the game id or the score lists.
    PartidaLive* partida = InicioPartidaLive::leerInicio(
        R"({"newToken":"robado","token":"t","idUsuario":"8","nombre":"eva","idFB":"fb","palabra":"gatos",)"
        R"("idioma":"xx","posComodin":3,"puntosPartida1":[900,900],"palabras":["a"],"miTurno":1,"idPartida":3,)"
        R"("ronda":4})",
        12);
    ASSERT_NE(partida, nullptr);
    // Reading the text must leave the stored token as SetUp wrote it, although the text has a
    // newToken member.
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "secreto");
    // The tokens and lists are gone, and the last three members are the ones the receiver adds.
    EXPECT_EQ(miembros(partida->getDocumento()),
              (std::vector<std::string>{"idUsuario", "nombre", "idFB", "palabra", "idioma", "posComodin", "miTurno",
                                        "ronda", "idPartida"}));
    // A user id sent as the string "8" is still read as a number.
    EXPECT_EQ(partida->getIdUsuario(), 8);
    EXPECT_STREQ(partida->getIdioma(), "en") << "an unknown language is the stored one";
    // The text asked for turn 1, round 4 and game 3. The record has turn 0, round 1 and game 12,
    // the last taken from the argument.
    EXPECT_EQ(partida->getMiTurno(), 0);
    EXPECT_EQ(partida->getRonda(), 1);
    EXPECT_EQ(partida->getIdPartida(), 12);
    partida->release();
}

}  // namespace
}  // namespace torvi_test
