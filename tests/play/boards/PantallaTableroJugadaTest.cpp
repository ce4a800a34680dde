#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/bridge/JavaBridge.h"
#include "core/dictionary/Diccionario.h"
#include "core/records/DatosPartida.h"
#include "core/records/JugadaPendiente.h"
#include "core/store/BDLocal.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/UserDefault.h"
#include "play/boards/EntornoTurnos.h"
#include "play/boards/PantallaTablero.h"
#include "play/boards/TableroEnPantalla.h"
#include "play/rounds/PantallaPartida.h"
#include "play/session/ObjPhoton.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

class JugadaTest : public EntornoTurnos {
protected:
    static std::string hayPeticion() { return BDLocal::getStringForKey(PantallaTablero::HAY_PETICION); }

    // A board of game `id` whose turn is over, solved on the first attempt or with two wrong
    // words; the send button is tapped when asked.
    PantallaTablero* turnoTerminado(bool resuelto, bool enviar = true, const std::string& id = "77") {
        PantallaTablero* tablero = abrir(R"("idPartida":")" + id + R"(")");
        if (resuelto) {
            enviarPalabra(tablero, "perro");
            advance(0.75);
            aceptarPopup();
        } else {
            enviarPalabra(tablero, "pecho");
            enviarPalabra(tablero, "pelea");
        }
        EXPECT_TRUE(tablero->botonMandarJugada->isVisible());
        if (enviar) {
            tap(tablero->botonMandarJugada);
            advance(0.05);
        }
        return tablero;
    }
    // A body with its "token" member left out.
    static std::string sinToken(const std::string& cuerpo) {
        const auto corte = cuerpo.find(R"(,"token":)");
        return corte == std::string::npos ? cuerpo : cuerpo.substr(0, corte);
    }
    static constexpr const char* kRechazo = R"({"correcto":"false","mensaje":"error_campos"})";
};

TEST_F(JugadaTest, AWholeTurnIsPlayedAndReachesTheServerAsOneMove) {
    PantallaTablero* tablero = abrir();
    ASSERT_NE(tablero, nullptr);
    EXPECT_EQ(tablero->palabraActual, "pe");
    EXPECT_EQ(tablero->labelPuntos1->getString(), "50");

    // First attempt, 12 s in: a word of the dictionary that is not the word, whose o at 4 is
    // new (+150) and uncovers the star: seed 1 draws 3 % 4, the steal joker.
    advance(12.05);
    EXPECT_EQ(tablero->labelTiempo->getString(), "19");
    engine::Random::seed(1);
    enviarPalabra(tablero, "pecho");
    EXPECT_EQ(tablero->puntosActuales1, 200);
    EXPECT_EQ(tablero->datosPartida->numComodin3, 1);
    EXPECT_EQ(tablero->labelTiempo->getString(), "31");

    // Second attempt: 20 s in, the steal takes the opponent's 30 of the round.
    advance(20.05);
    EXPECT_EQ(tablero->labelTiempo->getString(), "11");
    usarComodin(tablero, PantallaTableroBase::COMODIN_ROBO);
    EXPECT_EQ(tablero->puntosActuales1, 230);
    EXPECT_EQ(tablero->labelPuntos2->getString(), "0");
    advance(1);
    EXPECT_EQ(tablero->labelTiempo->getString(), "10");

    // Then the word: 150, the bonus 600 - 100 x 2 turns - 50 x 2 attempts = 300, and the two
    // r newly green (+300).
    teclear(tablero, "rro");
    tap(tablero->botonEnviar);
    EXPECT_EQ(tablero->puntosActuales1, 980);
    EXPECT_EQ(tablero->labelPuntos1->getString(), "980");
    EXPECT_FALSE(tablero->tiempoEnMarcha());
    advance(0.75);
    EXPECT_TRUE(findLabelByText("+300"));
    aceptarPopup();
    ASSERT_TRUE(tablero->botonMandarJugada->isVisible());
    EXPECT_EQ(jugadasEnviadas(), 0u) << "nothing goes before the send";

    tap(tablero->botonMandarJugada);
    EXPECT_FALSE(tablero->botonMandarJugada->isVisible());
    EXPECT_TRUE(tablero->hayCargando);
    advance(0.05);
    ASSERT_EQ(jugadasEnviadas(), 1u);
    const std::string texto =
        R"({"idPartida":"77","idUsuario":5,"ronda":2,"hayRoboPuntos":1,"numComodin0":0,"numComodin1":0,)"
        R"("numComodin2":0,"numComodin3":0,"acertada":1,"puntosVerde":[0,0,0,0],"puntosNaranja":"",)"
        R"("comodinDescubierto":0,"puntosPartida1":[100,980,0,0],"accion":"toma_jugada",)"
        R"("palabrasPuestas":["pecho","perro"],"version":"1")";
    EXPECT_EQ(ultimaJugada(), texto + R"(,"deviceID":"dispositivo-1","token":"ficha-1"})");
    EXPECT_EQ(hayPeticion(), texto + "}") << "kept without the device id and token";
    EXPECT_EQ(pendiente(), texto + "}") << "the solved move stays saved until the server has it";

    // The server takes it: the game's screen shows the game the reply carries, without the
    // notice of a solved word for the player's own move.
    http().respondToAction("toma_jugada",
                           respuestaPartida(R"("tuturno":0,"ronda":3,"intentos":1,"palabraResuelta":"perro")"));
    advance(0.1);
    ASSERT_NE(showing<PantallaPartida>(), nullptr);
    const DatosPartida* nueva = showing<PantallaPartida>()->getDatosPartida();
    ASSERT_NE(nueva, nullptr);
    EXPECT_EQ(nueva->ronda, 3);
    EXPECT_EQ(nueva->tuturno, 0);
    EXPECT_EQ(nueva->palabraResuelta, "");
    EXPECT_EQ(hayPeticion(), "");
    EXPECT_EQ(pendiente(), "");
    EXPECT_FALSE(engine::FileUtils::getInstance().isFileExist(JugadaPendiente::rutaFichero("77")));
}

TEST_F(JugadaTest, AnUnsolvedMoveCarriesTheMarksOfTheWordAndTheJokersOfTheTurn) {
    // The earlier turn left a green joker's r at 3 and an orange joker's o shown at 2.
    PantallaTablero* tablero =
        abrir(R"("intentos":1,"posComodin":2,"verdesComodin":["3"],"mediaPalNaranja":"--o--","puntosNaranja":"o",)"
              R"("numComodin0":1,"numComodin2":2)");
    EXPECT_EQ(tablero->mediaPal, "p-or-");
    // The orange joker can only show the e (the other letters are known): in the only free slot.
    usarComodin(tablero, PantallaTableroBase::COMODIN_NARANJA);
    EXPECT_EQ(tablero->mediaPal, "p-ore");
    EXPECT_EQ(tablero->datosPartida->mediaPalNaranja, "--o-e");
    enviarPalabra(tablero, "pelea");
    // The second attempt: the time joker, and a word whose r at 2 uncovers the star (seed 1:
    // the steal joker), which then takes the opponent's 30.
    usarComodin(tablero, PantallaTableroBase::COMODIN_TIEMPO);
    engine::Random::seed(1);
    enviarPalabra(tablero, "perla");
    ASSERT_TRUE(tablero->botonMandarJugada->isVisible());
    usarComodin(tablero, PantallaTableroBase::COMODIN_ROBO);
    tap(tablero->botonMandarJugada);
    advance(0.05);

    EXPECT_EQ(ultimaJugada(),
              R"({"idPartida":"77","idUsuario":5,"ronda":1,"hayRoboPuntos":1,"numComodin0":0,"numComodin1":0,)"
              R"("numComodin2":1,"numComodin3":0,"acertada":0,"puntosVerde":[1,1,1,0],"puntosNaranja":"opre",)"
              R"("verdesComodin":[3],"mediaPalNaranja":"--o-e","comodinDescubierto":1,)"
              R"("puntosPartida1":[100,380,0,0],"accion":"toma_jugada","palabrasPuestas":["pelea","perla"],)"
              R"("version":"1","deviceID":"dispositivo-1","token":"ficha-1"})");
}

TEST_F(JugadaTest, AFailedMoveIsSentAgainTwentyOneTimesWithTheCurrentTokenUntilTheServerTakesIt) {
    PantallaTablero* tablero = turnoTerminado(false);
    ASSERT_EQ(jugadasEnviadas(), 1u);
    const std::string primera = ultimaJugada();
    // The first refusal hands out a new session token: the re-sends carry it.
    http().respondToAction("toma_jugada", R"({"correcto":"false","mensaje":"error_campos","newToken":"ficha-2"})");
    advance(0.05);
    for (int i = 1; i < 21; ++i) {
        ASSERT_EQ(jugadasEnviadas(), static_cast<std::size_t>(i + 1));
        EXPECT_TRUE(tablero->hayCargando) << "the indicator stays up during the re-sends";
        EXPECT_FALSE(tablero->hayPopup);
        // Lost connections and refusals alike count as failures.
        if (i % 2) {
            http().failAction("toma_jugada");
        } else {
            http().respondToAction("toma_jugada", kRechazo);
        }
        advance(0.05);
    }
    ASSERT_EQ(jugadasEnviadas(), 22u);
    for (const auto& peticion : http().requests()) {
        if (peticion.accion() != "toma_jugada") continue;
        EXPECT_EQ(sinToken(peticion.body), sinToken(primera));
    }
    EXPECT_EQ(http().requests().back().member("token"), "ficha-2");
    EXPECT_EQ(pendiente(), hayPeticion()) << "kept until the server takes it";

    http().respondToAction("toma_jugada", respuestaPartida(R"("tuturno":0)"));
    advance(0.1);
    EXPECT_NE(showing<PantallaPartida>(), nullptr);
    EXPECT_EQ(hayPeticion(), "");
    EXPECT_EQ(pendiente(), "");
}

TEST_F(JugadaTest, TheTwentySecondFailureShowsTheMessageAndKeepsTheMove) {
    struct Caso {
        bool resuelto;
        bool sinRespuesta;
    };
    int juego = 0;
    for (const Caso& caso : {Caso{false, true}, Caso{true, false}}) {
        SCOPED_TRACE(caso.resuelto ? "solved" : "not solved");
        const std::string id = "f" + std::to_string(++juego);
        const std::size_t antes = jugadasEnviadas();
        PantallaTablero* tablero = turnoTerminado(caso.resuelto, true, id);
        const std::string texto = hayPeticion();
        for (int i = 0; i < 22; ++i) {
            if (caso.sinRespuesta) {
                http().failAction("toma_jugada");
            } else {
                http().respondToAction("toma_jugada", kRechazo);
            }
            advance(0.05);
        }
        EXPECT_EQ(jugadasEnviadas() - antes, 22u);
        EXPECT_EQ(http().pendingWithAction("toma_jugada"), -1) << "no 23rd";
        EXPECT_FALSE(tablero->hayCargando);
        ASSERT_TRUE(tablero->hayAlertaEnPantalla());
        if (caso.sinRespuesta) {
            EXPECT_TRUE(muestra("ERROR_CONEXION"));
            EXPECT_TRUE(findByPicture("alerta_sin_conexion.png"));
        } else {
            EXPECT_TRUE(muestra("error_campos"));
        }
        EXPECT_EQ(pendiente(id), texto);
        EXPECT_EQ(hayPeticion(), texto);

        // The board stays. A solved turn gets its send button back; an unsolved one waits
        // for its next cheat report.
        aceptarPopup();
        EXPECT_EQ(showing<PantallaTablero>(), tablero);
        EXPECT_EQ(tablero->botonMandarJugada->isVisible(), caso.resuelto);
        if (caso.resuelto) {
            tap(tablero->botonMandarJugada);
            advance(0.05);
            EXPECT_EQ(jugadasEnviadas() - antes, 23u) << "a new send, with the whole budget again";
        } else {
            tablero->mandarDatosTrampas();
            advance(0.05);
            EXPECT_EQ(jugadasEnviadas() - antes, 23u);
            EXPECT_EQ(ultimaJugada(), conCredenciales(texto));
        }
        http().respondToAction("toma_jugada", respuestaPartida());
        advance(0.1);
        EXPECT_NE(showing<PantallaPartida>(), nullptr) << "both attempts were used: no cheat alert";
        EXPECT_EQ(pendiente(id), "");
    }
}

TEST_F(JugadaTest, AGameThatTakesNoMoveEndsTheTurnAtOnceAndKeepsNothing) {
    int juego = 0;
    for (bool trampas : {false, true}) {
        SCOPED_TRACE(trampas ? "cheat report" : "move");
        const std::string id = "e" + std::to_string(++juego);
        const std::size_t antes = jugadasEnviadas();
        PantallaTablero* tablero = nullptr;
        if (trampas) {
            abrir(R"("idPartida":")" + id + R"(")");
            // The board opens again on a turn it left.
            tablero = abrir(R"("idPartida":")" + id + R"(")");
        } else {
            tablero = turnoTerminado(true, true, id);
        }
        ASSERT_EQ(jugadasEnviadas() - antes, 1u);
        http().respondToAction("toma_jugada", R"({"correcto":"false","mensaje":"error_info_partida"})");
        advance(0.05);
        EXPECT_EQ(jugadasEnviadas() - antes, 1u) << "not sent again";
        EXPECT_TRUE(muestra("RIVAL_RENDIDO_ERROR"));
        EXPECT_FALSE(findLabelByText("error_info_partida"));
        EXPECT_EQ(pendiente(id), "");
        EXPECT_EQ(hayPeticion(), "");
        // Nothing brings the move back: not the foreground, not the end of the time.
        tablero->mandarDatosTrampas();
        advance(35);
        EXPECT_EQ(pendiente(id), "");
        EXPECT_EQ(jugadasEnviadas() - antes, 1u);

        aceptarPopup();
        advance(0.1);
        ASSERT_NE(showing<PantallaPartida>(), nullptr);
        EXPECT_EQ(showing<PantallaPartida>()->getDatosPartida()->idPartida, id);
    }
}

TEST_F(JugadaTest, ABoardOpenedOnATurnItLeftSendsTheSavedMoveAtOnceAndThenTellsThePlayer) {
    PantallaTablero* tablero = abrir();
    enviarPalabra(tablero, "pecho");
    const std::string guardada = pendiente();
    ASSERT_NE(guardada.find(R"("palabrasPuestas":["pecho"])"), std::string::npos);

    // The game's screen opens the board again on the game as the server still has it.
    tablero = abrir();
    advance(0.05);
    ASSERT_EQ(jugadasEnviadas(), 1u);
    EXPECT_EQ(ultimaJugada(), conCredenciales(guardada)) << "the saved text, as it was saved";
    EXPECT_EQ(hayPeticion(), guardada);
    EXPECT_TRUE(tablero->hayCargando);
    // The turn is over: no input, no time, nothing saved over the move being sent.
    EXPECT_FALSE(tablero->tiempoEnMarcha());
    EXPECT_FALSE(tap(tablero->teclas['a' - 'a']));
    EXPECT_EQ(tablero->palabraActual, "pe");
    advance(40);
    EXPECT_FALSE(tablero->hayPopup);
    EXPECT_EQ(pendiente(), guardada);

    // The reply's game keeps its notice of a word the opponent solved.
    http().respondToAction("toma_jugada", respuestaPartida(R"("tuturno":0,"palabraResuelta":"lapiz")"));
    advance(0.05);
    EXPECT_EQ(pendiente(), "");
    EXPECT_EQ(hayPeticion(), "");
    ASSERT_TRUE(muestra("trampas"));
    EXPECT_TRUE(findByPicture("pop_trampas.png"));
    // The foreground while it is up sends and saves nothing.
    tablero->mandarDatosTrampas();
    EXPECT_EQ(pendiente(), "");
    EXPECT_EQ(jugadasEnviadas(), 1u);
    aceptarPopup();
    advance(0.1);
    ASSERT_NE(showing<PantallaPartida>(), nullptr);
    EXPECT_EQ(showing<PantallaPartida>()->getDatosPartida()->palabraResuelta, "lapiz");
    EXPECT_EQ(showing<PantallaPartida>()->getDatosPartida()->tuturno, 0);
}

TEST_F(JugadaTest, TheForegroundSendsTheTurnAsItWasLastSaved) {
    // Mid-turn, with an alert up: the alert goes without its result and the saved turn is sent;
    // the player is told.
    PantallaTablero* tablero = abrir(R"("idPartida":"a1")");
    enviarPalabra(tablero, "pezzx");
    ASSERT_TRUE(tablero->hayAlertaEnPantalla());
    const std::string guardada = pendiente("a1");
    tablero->mandarDatosTrampas();
    EXPECT_FALSE(tablero->hayPopup);
    EXPECT_FALSE(tablero->tiempoEnMarcha()) << "the alert's close did not start an attempt";
    advance(0.05);
    EXPECT_EQ(ultimaJugada(), conCredenciales(guardada));
    // A second foreground while it is out sends nothing more.
    tablero->mandarDatosTrampas();
    advance(0.05);
    EXPECT_EQ(jugadasEnviadas(), 1u);
    http().respondToAction("toma_jugada", respuestaPartida());
    advance(0.05);
    EXPECT_TRUE(muestra("trampas"));

    // With both attempts used the game's screen opens at once.
    tablero = turnoTerminado(false, false, "a2");
    tablero->mandarDatosTrampas();
    advance(0.05);
    EXPECT_EQ(jugadasEnviadas(), 2u);
    http().respondToAction("toma_jugada", respuestaPartida());
    advance(0.1);
    EXPECT_NE(showing<PantallaPartida>(), nullptr);

    // A solved turn's move waits for its send button: the foreground only saves it again.
    tablero = turnoTerminado(true, false, "a3");
    tablero->mandarDatosTrampas();
    advance(0.05);
    EXPECT_EQ(jugadasEnviadas(), 2u);
    EXPECT_NE(pendiente("a3").find(R"("acertada":1)"), std::string::npos);
    EXPECT_TRUE(tablero->botonMandarJugada->isVisible());
    // Nor is anything sent again while the move is out.
    tap(tablero->botonMandarJugada);
    tablero->mandarDatosTrampas();
    advance(0.05);
    EXPECT_EQ(jugadasEnviadas(), 3u);
}

TEST_F(JugadaTest, AReplyAfterTheBoardHasGoneTouchesNothing) {
    turnoTerminado(false);
    const std::string texto = hayPeticion();
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    advance(0.1);
    http().respondToAction("toma_jugada", respuestaPartida());
    advance(0.1);
    EXPECT_EQ(showing<PantallaPartida>(), nullptr);
    EXPECT_EQ(hayPeticion(), texto);
    EXPECT_EQ(pendiente(), texto) << "the move goes with the next cheat report";
}

// What a new run of the app has: nothing but the files of its writable folder.
void nuevaEjecucion() {
    engine::Director::getInstance().resetForTests();
    ObjPhoton::resetForTests();
    JavaBridge::resetForTests();
    Diccionario::resetForTests();
    engine::UserDefault::getInstance().reload();
}

TEST_F(JugadaTest, ATurnLeftMidWaySurvivesANewRunAndIsSentOnceThenNeverAgain) {
    PantallaTablero* tablero = abrir();
    advance(3);
    enviarPalabra(tablero, "pecho");
    const std::string guardada = pendiente();

    // The app is killed and started again: the game's screen of the new run opens the board on
    // the game as the server still has it.
    nuevaEjecucion();
    EXPECT_EQ(pendiente(), guardada);
    tablero = abrir();
    advance(0.05);
    ASSERT_EQ(jugadasEnviadas(), 1u);
    EXPECT_EQ(ultimaJugada(), conCredenciales(guardada));
    EXPECT_EQ(tablero->listaPalabras->getItems().size(), 1u) << "the new run shows the word as the server has it";
    http().respondToAction("toma_jugada", respuestaPartida(R"("tuturno":0,"intentos":3)"));
    advance(0.05);
    aceptarPopup();
    advance(0.1);
    ASSERT_NE(showing<PantallaPartida>(), nullptr);

    // Another new run finds nothing to send: a board opened again saves its own turn instead.
    nuevaEjecucion();
    EXPECT_EQ(pendiente(), "");
    EXPECT_EQ(hayPeticion(), "");
    tablero = abrir(R"("intentos":3)");
    advance(0.05);
    EXPECT_EQ(jugadasEnviadas(), 1u);
    EXPECT_NE(pendiente().find(R"("ronda":3)"), std::string::npos);
    EXPECT_TRUE(tablero->tiempoEnMarcha());
}

TEST_F(JugadaTest, AKillAtAnyInstantOfATurnLeavesEveryMoveFileWhole) {
    // The saves of one turn, played on a reference game: at the opening and after the first
    // attempt (the second, a word that is none, saves the same again). No star is uncovered,
    // so nothing depends on the generator.
    const std::string cambios = R"("posComodin":3)";
    auto jugarTurno = [&](const std::string& id) {
        PantallaTablero* tablero = abrir(R"("idPartida":")" + id + R"(",)" + cambios);
        enviarPalabra(tablero, "pecho");
        enviarPalabra(tablero, "pezzx");
    };
    PantallaTablero* referencia = abrir(R"("idPartida":"ref",)" + cambios);
    const std::string alAbrir = pendiente("ref");
    enviarPalabra(referencia, "pecho");
    const std::string trasIntento = pendiente("ref");
    enviarPalabra(referencia, "pezzx");
    ASSERT_EQ(pendiente("ref"), trasIntento);
    ASSERT_NE(alAbrir, trasIntento);
    auto deJuego = [](std::string texto, const std::string& id) {
        return texto.replace(texto.find(R"("ref")"), 5, "\"" + id + "\"");
    };

    const std::string carpeta = engine::FileUtils::getInstance().getWritablePath();
    std::size_t completos = 0, aMedias = 0;
    for (int ronda = 0; ronda < 16; ++ronda) {
        const std::string prefijo = "r" + std::to_string(ronda) + "k";
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            // The child plays turns of new games one after the other until it is killed.
            for (int i = 0;; ++i) jugarTurno(prefijo + std::to_string(i));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 37 * ronda % 150));
        kill(hijo, SIGKILL);
        int estado = 0;
        waitpid(hijo, &estado, 0);
        ASSERT_TRUE(WIFSIGNALED(estado));

        for (const auto& entrada : std::filesystem::directory_iterator(carpeta)) {
            const std::string nombre = entrada.path().filename().string();
            if (nombre.rfind(prefijo, 0) != 0 || entrada.path().extension() != ".plist") continue;
            const std::string id = nombre.substr(0, nombre.size() - 6);
            SCOPED_TRACE(nombre);
            JugadaPendiente jugada(id);
            EXPECT_TRUE(jugada.hayJugada);
            EXPECT_TRUE(jugada.datos == deJuego(alAbrir, id) || jugada.datos == deJuego(trasIntento, id))
                << jugada.datos;
            ++(jugada.datos == deJuego(trasIntento, id) ? completos : aMedias);
        }
    }
    // The kills fell both between the saves of a turn and after them.
    EXPECT_GT(completos, 0u);
    EXPECT_GT(aMedias + completos, 16u);

    // Most kills land inside a write when the child does nothing but save: a solved board saves
    // its move again at every foreground, here with and without the steal in turns.
    PantallaTablero* resuelto = abrir(R"("idPartida":"sol","intentos":1)");
    enviarPalabra(resuelto, "perro");
    const std::string sinRobo = pendiente("sol");
    resuelto->hayRoboPuntos = true;
    const std::string conRobo = resuelto->textoJugada();
    for (int ronda = 0; ronda < 30; ++ronda) {
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            for (bool robo = false;; robo = !robo) {
                resuelto->hayRoboPuntos = robo;
                resuelto->mandarDatosTrampas();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(3000 + 397 * ronda));
        kill(hijo, SIGKILL);
        int estado = 0;
        waitpid(hijo, &estado, 0);
        JugadaPendiente jugada("sol");
        EXPECT_TRUE(jugada.datos == sinRobo || jugada.datos == conRobo) << ronda << ": " << jugada.datos;
    }
}

}  // namespace
}  // namespace torvi_test
