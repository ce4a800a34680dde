/*
 * Follows a move from being saved to being accepted by the server. textoJugada builds the JSON
 * text, guardarDatos puts it into a property list file named after the game id, the constructor
 * reads it back into datos and hayJugada, and eliminarDatos removes the file. The saved text holds
 * neither device id nor token, since peticionGuardada adds the current ones when it sends. The
 * tests count and compare files, so each needs a writable folder without files from the test
 * before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/net/HacerPeticion.h"
#include "core/records/DatosPartida.h"
#include "core/records/JugadaPendiente.h"
#include "core/records/Partidas.h"
#include "core/store/BDLocal.h"
#include "core/util/Utilidades.h"
#include "platform/engine/io/FileUtils.h"
#include "support/FakeHttp.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

namespace {

struct Liberar {
    void operator()(engine::Ref* r) const { r->release(); }
};

engine::ValueVector textos(std::initializer_list<const char*> items) {
    engine::ValueVector v;
    for (const char* t : items) v.emplace_back(t);
    return v;
}

// Every test gets its own copy of this game and may change it freely. The values set here appear
// in the expected texts: player 7 comes from the store, and round 2 means that new points go into
// the second place of puntosPartida1.
class JugadaPendienteTest : public ::testing::Test {
protected:
    void SetUp() override {
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 7);
        partida.idPartida = "g1";
        partida.intentos = 2;
        partida.ronda = 2;
        partida.numComodin0 = 1;
        partida.numComodin2 = 2;
        partida.puntosPartida1 = textos({"150", "0", "0", "0"});
        partida.verdesComodin = textos({"3"});
        partida.mediaPalNaranja = "--a--";
        partida.palabrasPuestas = textos({"casas"});
    }

    // Builds a new object each time, so a check sees the file as it is at that moment and not an
    // earlier reading.
    JugadaPendiente leer(const std::string& id) { return JugadaPendiente(id); }

    // Looks only at property lists directly in the writable folder; a file that ended up outside
    // it is not counted here.
    std::size_t ficherosEscritos() const {
        std::size_t n = 0;
        for (const auto& entrada : std::filesystem::directory_iterator(torvi_test::writableFolder())) {
            n += entrada.path().extension() == ".plist";
        }
        return n;
    }

    DatosPartida partida;
};

TEST_F(JugadaPendienteTest, MoveTextHasTheMembersInOrderWithoutCredentials) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dispositivo");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "secreto");
    // The four flags after the first become puntosVerde, so true, false, false, true is written as
    // [1,0,0,1]. The 300 is entered for round 2, which turns 150, 0, 0, 0 into [150,300,0,0].
    // Texts such as "150" and "3" are written as numbers, and hayRoboPuntos is left out because
    // its flag is false.
    JugadaPendiente::guardarDatos(&partida, false, true, false, false, true, "ae", false, true, 300);
    JugadaPendiente guardada("g1");
    EXPECT_TRUE(guardada.hayJugada);
    EXPECT_EQ(guardada.datos,
              R"({"idPartida":"g1","idUsuario":7,"ronda":2,"numComodin0":1,"numComodin1":0,"numComodin2":2,)"
              R"("numComodin3":0,"acertada":0,"puntosVerde":[1,0,0,1],"puntosNaranja":"ae","verdesComodin":[3],)"
              R"("mediaPalNaranja":"--a--","comodinDescubierto":1,"puntosPartida1":[150,300,0,0],)"
              R"("accion":"toma_jugada","palabrasPuestas":["casas"],"version":"1"})");
    EXPECT_EQ(guardada.getReferenceCount(), 1u);
}

TEST_F(JugadaPendienteTest, SolvedMoveLeavesOutThePatternMembersAndTheStar) {
    // All the flags are set, yet a solved move writes the greens as zeros, the oranges as empty
    // and the star as 0, and leaves out verdesComodin and mediaPalNaranja. What the caller passes
    // for them must not get through.
    JugadaPendiente::guardarDatos(&partida, true, true, true, true, true, "ae", true, true, 500);
    EXPECT_EQ(JugadaPendiente("g1").datos,
              R"({"idPartida":"g1","idUsuario":7,"ronda":2,"hayRoboPuntos":1,"numComodin0":1,"numComodin1":0,)"
              R"("numComodin2":2,"numComodin3":0,"acertada":1,"puntosVerde":[0,0,0,0],"puntosNaranja":"",)"
              R"("comodinDescubierto":0,"puntosPartida1":[150,500,0,0],"accion":"toma_jugada",)"
              R"("palabrasPuestas":["casas"],"version":"1"})");
    // The short form has to save the same text as the long one with acertada set, or the two ways
    // of saving a solved turn would drift apart.
    JugadaPendiente::guardarResuelta(&partida, true, 500);
    EXPECT_EQ(JugadaPendiente("g1").datos,
              JugadaPendiente::textoJugada(partida, true, true, true, true, true, "ae", true, true, 500));
}

// Rounds count from 1, so round 4 fills the last of the four places. 0, 5 and -1 have no place,
// and writing there would reach outside the list; the points stay as they are and the rest of the
// move is still written.
TEST_F(JugadaPendienteTest, RoundOutsideThePointsLeavesThemUnchanged) {
    for (int ronda : {0, 5, -1}) {
        partida.ronda = ronda;
        std::string texto =
            JugadaPendiente::textoJugada(partida, false, false, false, false, false, "", false, false, 99);
        EXPECT_NE(texto.find(R"("puntosPartida1":[150,0,0,0])"), std::string::npos) << ronda;
    }
    partida.ronda = 4;
    EXPECT_NE(JugadaPendiente::textoJugada(partida, false, false, false, false, false, "", false, false, 99)
                  .find(R"("puntosPartida1":[150,0,0,99])"),
              std::string::npos);
}

TEST_F(JugadaPendienteTest, FileRoundTrip) {
    EXPECT_FALSE(leer("g1").hayJugada);
    EXPECT_EQ(leer("g1").datos, "");

    JugadaPendiente::guardarDatos(&partida, false, false, false, false, false, "x", false, false, 1);
    // The second save for the same game replaces the first, so there is one pending move per game
    // at most.
    JugadaPendiente::guardarDatos(&partida, false, false, false, false, false, "y", false, false, 2);
    std::string segundo =
        JugadaPendiente::textoJugada(partida, false, false, false, false, false, "y", false, false, 2);
    EXPECT_EQ(leer("g1").datos, segundo);

    // A valid property list with exactly one entry.
    const std::string ruta = torvi_test::writableFolder() + "/g1.plist";
    std::string bytes = engine::FileUtils::getInstance().getDataFromFile(ruta);
    EXPECT_NE(bytes.find("<!DOCTYPE plist"), std::string::npos);
    engine::ValueMap contenido = engine::FileUtils::getInstance().getValueMapFromFile(ruta);
    ASSERT_EQ(contenido.size(), 1u);
    EXPECT_EQ(contenido.begin()->first, "datos");

    JugadaPendiente::eliminarDatos("g1");
    EXPECT_FALSE(std::filesystem::exists(ruta));
    EXPECT_FALSE(leer("g1").hayJugada);
    // The file is already gone: deleting again must pass quietly.
    JugadaPendiente::eliminarDatos("g1");
}

// The text goes through two formats, JSON inside an XML property list. Without escaping,
// "</string>" would end the entry early and "&" would start an entity. The expected text comes
// straight from textoJugada, so any difference is due to the file.
TEST_F(JugadaPendienteTest, MarkupCharactersSurviveTheFile) {
    partida.mediaPalNaranja = "<&\"'>";
    partida.palabrasPuestas = textos({"a&b", "</string>"});
    JugadaPendiente::guardarDatos(&partida, false, false, false, false, false, "&<", false, false, 0);
    EXPECT_EQ(leer("g1").datos,
              JugadaPendiente::textoJugada(partida, false, false, false, false, false, "&<", false, false, 0));
}

// Each write replaces the file with another way of having no usable move: an empty text, a number
// in place of a text, a different key, and finally bytes that are no property list at all.
TEST_F(JugadaPendienteTest, EmptyOrMistypedDatosIsNoMove) {
    const std::string ruta = torvi_test::writableFolder() + "/g2.plist";
    engine::FileUtils::getInstance().writeValueMapToFile({{"datos", engine::Value("")}}, ruta);
    EXPECT_FALSE(leer("g2").hayJugada);
    engine::FileUtils::getInstance().writeValueMapToFile({{"datos", engine::Value(5)}}, ruta);
    EXPECT_FALSE(leer("g2").hayJugada);
    engine::FileUtils::getInstance().writeValueMapToFile({{"otra", engine::Value("x")}}, ruta);
    EXPECT_FALSE(leer("g2").hayJugada);
    engine::FileUtils::getInstance().writeDataToFile("not a plist <<<", ruta);
    EXPECT_FALSE(leer("g2").hayJugada);
    EXPECT_EQ(leer("g2").datos, "");
}

// A damaged file (the process stopped while it was written, a crash zeroed a block of it)
// reads as no move, with a log line, and the next save replaces it.
TEST_F(JugadaPendienteTest, DamagedFileReadsAsNoMoveAndTheNextSaveReplacesIt) {
    auto& ficheros = engine::FileUtils::getInstance();
    const std::string ruta = torvi_test::writableFolder() + "/g1.plist";
    JugadaPendiente::guardarDatos(&partida, false, false, false, false, false, "x", false, false, 1);
    const std::string entero = ficheros.getDataFromFile(ruta);
    std::string bloqueCero = entero;
    // Sixteen bytes are replaced by sixteen zeros, so the file keeps its length and only its
    // content is damaged.
    bloqueCero.replace(bloqueCero.find("idUsuario"), 16, std::string(16, '\0'));
    const std::string cortado = R"({"idPartida":"g1","ronda":)";

    // The first three damage the bytes of the file. The last two are sound property lists whose
    // datos is cut short or is an array, so a check of the file format is not enough: the text
    // itself has to parse as a JSON object.
    const std::string danados[] = {
        entero.substr(0, entero.size() / 2),
        bloqueCero,
        std::string(entero.size(), '\0'),
        engine::plistFromValueMap({{"datos", engine::Value(cortado)}}),
        engine::plistFromValueMap({{"datos", engine::Value(R"(["no","es","un","objeto"])")}}),
    };
    for (const std::string& bytes : danados) {
        ASSERT_TRUE(ficheros.writeDataToFile(bytes, ruta));
        torvi_test::LogCapture log;
        JugadaPendiente leida("g1");
        EXPECT_FALSE(leida.hayJugada) << bytes;
        EXPECT_EQ(leida.datos, "") << bytes;
        EXPECT_TRUE(log.contains("sin jugada")) << bytes;
    }

    JugadaPendiente::guardarDatos(&partida, false, false, false, false, false, "y", false, false, 2);
    EXPECT_EQ(leer("g1").datos,
              JugadaPendiente::textoJugada(partida, false, false, false, false, false, "y", false, false, 2));
}

TEST_F(JugadaPendienteTest, IdsThatMayNotNameAFileHaveNone) {
    const std::string largo65(65, 'a');
    // The id becomes part of a path, so separators, dots, blanks and bytes outside plain letters
    // are refused. The explicit length of 3 keeps the NUL inside the id; without it the text would
    // end after "g", a valid name. Saving, reading and deleting are each tried with the bad id.
    for (const std::string& id :
         {std::string("a/b"), std::string("../g1"), std::string(""), std::string("a.b"), std::string("a\\b"),
          std::string("a b"), std::string("g\0x", 3), largo65, std::string("ñ")}) {
        torvi_test::LogCapture log;
        partida.idPartida = id;
        JugadaPendiente::guardarDatos(&partida, false, false, false, false, false, "", false, false, 0);
        EXPECT_FALSE(leer(id).hayJugada);
        JugadaPendiente::eliminarDatos(id);
        EXPECT_FALSE(log.lines().empty());
        EXPECT_EQ(JugadaPendiente::rutaFichero(id), "");
    }
    EXPECT_EQ(ficherosEscritos(), 0u);
    // "../g1" would land one folder up, where the count above does not look.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(torvi_test::writableFolder()).parent_path() / "g1.plist"));

    // The longest accepted id has 64 characters, one fewer than the refused one. The next id shows
    // that capitals, digits, underscore and hyphen are allowed.
    partida.idPartida = std::string(64, 'Z');
    JugadaPendiente::guardarDatos(&partida, false, false, false, false, false, "", false, false, 0);
    partida.idPartida = "Ab_9-";
    JugadaPendiente::guardarDatos(&partida, false, false, false, false, false, "", false, false, 0);
    EXPECT_EQ(ficherosEscritos(), 2u);
    EXPECT_TRUE(leer("Ab_9-").hayJugada);
}

// A solved turn stays saved until the server has the move, and is posted with the token and
// device id current at the time of sending, not those of the time of saving.
TEST_F(JugadaPendienteTest, SavedMoveIsPostedWithTheCurrentTokenAndDeletedOnAcceptance) {
    // A token is stored before the save and changed afterwards, so the checks can tell a token
    // written into the file from one added on sending.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "token-viejo");
    JugadaPendiente::guardarResuelta(&partida, false, 400);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dev");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "token-actual");

    JugadaPendiente pendiente("g1");
    ASSERT_TRUE(pendiente.hayJugada);
    EXPECT_EQ(pendiente.datos.find("token-viejo"), std::string::npos);
    bool aceptada = false;
    // The callback holds references to locals of this test, which is sound because the reply is
    // delivered further down, before they go out of scope. The file is deleted only inside the
    // accepted branch, so a refused move would stay saved.
    HacerPeticion::peticionGuardada(pendiente.datos, [&](auto*, engine::network::HttpResponse* response) {
        Partidas reply;
        if (Utilidades::recibirDatos(response, &reply, true)) {
            aceptada = true;
            JugadaPendiente::eliminarDatos("g1");
        }
    });
    const std::string& body = torvi_test::FakeHttp::current().last().body;
    std::string esperado = pendiente.datos;
    // The text goes in just before the closing brace. The saved move already has a version, so
    // only the device id and the token are added.
    esperado.insert(esperado.size() - 1, R"(,"deviceID":"dev","token":"token-actual")");
    EXPECT_EQ(body, esperado);
    EXPECT_TRUE(JugadaPendiente("g1").hayJugada);  // not before the server has it

    torvi_test::FakeHttp::current().respond(200, R"({"correcto":"true","idPartida":"g1"})");
    // The reply reaches the callback while a frame runs, so one has to pass before the result can
    // be checked.
    torvi_test::frames(1);
    EXPECT_TRUE(aceptada);
    EXPECT_FALSE(JugadaPendiente("g1").hayJugada);
}

// Without a game there is no id to name a file by; the call has to return without touching the
// null pointer.
TEST_F(JugadaPendienteTest, NoRecordSavesNothing) {
    JugadaPendiente::guardarDatos(nullptr, false, false, false, false, false, "", false, false, 0);
    EXPECT_EQ(ficherosEscritos(), 0u);
}

}  // namespace
