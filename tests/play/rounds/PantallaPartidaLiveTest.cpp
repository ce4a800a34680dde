#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/PartidaLive.h"
#include "core/store/BDLocal.h"
#include "lobby/PantallaPrincipal.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/scene/Director.h"
#include "platform/realtime/Protocol.h"
#include "play/boards/PantallaTableroLive.h"
#include "play/rounds/EntornoEntreRondas.h"
#include "play/rounds/PantallaPartidaLive.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/ObjPhoton.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/SceneDriver.h"
#include "support/Shots.h"
#include "support/WidgetDriver.h"

namespace torvi_test {
namespace {

using Lineas = std::vector<std::string>;
const engine::Color4B kVerde(102, 204, 0, 255);

class PartidaLiveTest : public EntornoEntreRondas {};

TEST_F(PartidaLiveTest, TheScoreTableShowsThePointsOfTheRoundsUpToTheOneAboutToBePlayed) {
    struct Fila {
        std::string mio, suyo;
        bool mioVerde = false;
        bool suyoVerde = false;
        const char* dibujo = nullptr;  // the round's sprite, or null
    };
    struct Caso {
        const char* nombre;
        Partida partida;
        std::vector<Fila> filas;
        std::string total1, total2;
        const char* bandera;
    };
    Partida ronda1;
    Partida ronda3;
    ronda3.ronda = 3;
    ronda3.mios = {120, 50};
    ronda3.suyos = {80, 50};
    ronda3.palabras = {"perro", "barco"};
    ronda3.idioma = "nl";
    Partida ronda4;
    ronda4.ronda = 4;
    ronda4.mios = {0, 300, 100};
    ronda4.suyos = {450, 300, 600, 99};
    ronda4.palabras = {"casas", "mosca"};
    ronda4.idioma = "xx";
    for (const Caso& caso : {
             Caso{"before round 1, nothing played",
                  ronda1,
                  {{"0", "0", false, false, nullptr}, {"-", "-"}, {"-", "-"}, {"-", "-"}},
                  "0",
                  "0",
                  "bandera_es.jpg"},
             Caso{"before round 3",
                  ronda3,
                  {{"120", "80", true, false, "palabra_tu.png"},
                   {"50", "50", false, false, "palabra_empate.png"},
                   {"0", "0", false, false, nullptr},
                   {"-", "-"}},
                  "170",
                  "130",
                  "bandera_nl.jpg"},
             // Short lists give 0 points and no word; a points entry beyond the round counts
             // nothing.
             Caso{"before round 4",
                  ronda4,
                  {{"0", "450", false, true, "palabra_oponente.png"},
                   {"300", "300", false, false, "palabra_empate.png"},
                   {"100", "600", false, true, "palabra_oponente.png"},
                   {"0", "99"}},
                  "400",
                  "1449",
                  "bandera_en.jpg"},
         }) {
        SCOPED_TRACE(caso.nombre);
        PantallaPartidaLive* pantalla = abrirLive(caso.partida);
        ASSERT_NE(pantalla, nullptr);
        const float y[] = {530, 466, 402, 338};
        for (std::size_t r = 0; r < 4; ++r) {
            SCOPED_TRACE("row " + std::to_string(r + 1));
            engine::Label* izquierda = etiquetaEn(100, y[r]);
            engine::Label* derecha = etiquetaEn(380, y[r]);
            ASSERT_TRUE(izquierda && derecha);
            EXPECT_EQ(izquierda->getString(), caso.filas[r].mio);
            EXPECT_EQ(derecha->getString(), caso.filas[r].suyo);
            EXPECT_EQ(izquierda->getTextColor() == kVerde, caso.filas[r].mioVerde);
            EXPECT_EQ(derecha->getTextColor() == kVerde, caso.filas[r].suyoVerde);
            engine::Sprite* palabra = pantalla->palabrasRonda[r].get();
            if (!caso.filas[r].dibujo) {
                EXPECT_EQ(palabra, nullptr);
                continue;
            }
            ASSERT_NE(palabra, nullptr);
            EXPECT_TRUE(showsPicture(palabra, caso.filas[r].dibujo));
            EXPECT_NE(findLabelByText(caso.partida.palabras.size() > r ? caso.partida.palabras[r] : "", palabra),
                      nullptr);
        }
        EXPECT_EQ(etiquetaEn(100, 265)->getString(), caso.total1);
        EXPECT_EQ(etiquetaEn(380, 265)->getString(), caso.total2);
        EXPECT_TRUE(findByPicture(caso.bandera));
        EXPECT_EQ(etiquetaEn(380, 590)->getString(), "leo");
        EXPECT_EQ(etiquetaEn(240, 763)->getString(), textoDe("jugando"));
        EXPECT_EQ(pantalla->textoJugar->getString(), textoDe("jugar"));
        EXPECT_FALSE(pantalla->btChat->isVisible());
        EXPECT_FALSE(pantalla->btNuevoAmigo->isVisible());
        EXPECT_FALSE(pantalla->btCompartir->isVisible());
        EXPECT_FALSE(pantalla->hayPopup);
        EXPECT_FALSE(pantalla->etiquetaCuentaAtras->isVisible());
        saveShot(std::to_string(caso.partida.ronda));
    }
}

TEST_F(PartidaLiveTest, AnOwnPressSendsEventThreeAndCountsThirtyDownToTheBoard) {
    Partida partida;
    partida.ronda = 2;
    PantallaPartidaLive* pantalla = abrirLive(partida);
    tap(pantalla->btJugar.get());
    advance(0.1);
    EXPECT_EQ(eventos(LoadBalancingListener::EVENTO_EMPEZAR_PALABRA), 1u);
    EXPECT_EQ(leo->tomar(), Lineas{"onEmpezarPalabra"});
    EXPECT_FALSE(pantalla->btJugar->isVisible());
    EXPECT_TRUE(pantalla->etiquetaCuentaAtras->isVisible());
    EXPECT_EQ(pantalla->etiquetaCuentaAtras->getString(), "30");
    EXPECT_TRUE(findByPicture("cuadrado_info.png"));
    engine::Label* esperando = findLabelByText("Esperando al oponente...");
    ASSERT_NE(esperando, nullptr);
    EXPECT_EQ(esperando->getOpacity(), 200);
    saveShot();

    // One second a tick: 29 ... 0, then the board on the 31st.
    for (int esperado = 29; esperado >= 0; --esperado) {
        advance(1);
        ASSERT_EQ(pantalla->etiquetaCuentaAtras->getString(), std::to_string(esperado));
    }
    engine::WeakRef<PantallaPartidaLive> vivo(pantalla);
    advance(1);
    ASSERT_FALSE(vivo);
    auto* tablero = showing<PantallaTableroLive>();
    ASSERT_NE(tablero, nullptr);
    EXPECT_EQ(eventos(LoadBalancingListener::EVENTO_EMPEZAR_PALABRA), 1u) << "nothing more is sent";
}

TEST_F(PartidaLiveTest, ThePressesOfBothPlayersAreKeptInStep) {
    enum class Paso { Yo, Leo, Fin };
    struct Caso {
        const char* nombre;
        Paso primero;
        Paso segundo;
        double espera;  // seconds from the first press to the board
    };
    for (const Caso& caso : {Caso{"own press, then leo's", Paso::Yo, Paso::Leo, 3},
                             Caso{"leo's press, then the own", Paso::Leo, Paso::Yo, 3},
                             Caso{"leo's press, and the countdown ends", Paso::Leo, Paso::Fin, 31.3}}) {
        SCOPED_TRACE(caso.nombre);
        Partida partida;
        partida.ronda = 3;
        PantallaPartidaLive* pantalla = abrirLive(partida);
        engine::WeakRef<PantallaPartidaLive> vivo(pantalla);
        auto paso = [&](Paso cual) {
            if (cual == Paso::Yo) tap(pantalla->btJugar.get());
            if (cual == Paso::Leo) leo->como([&] { leo->listener.mandarEmpezarPalabra(); });
        };
        paso(caso.primero);
        advance(0.1);
        ASSERT_TRUE(pantalla->cuentaAtrasActiva);
        if (caso.primero == Paso::Leo) {
            // The other's press: the countdown with the play button still there, no waiting text.
            EXPECT_TRUE(pantalla->btJugar->isVisible());
            EXPECT_FALSE(findLabelByText("Esperando al oponente..."));
            EXPECT_EQ(pantalla->etiquetaCuentaAtras->getString(), "30");
            EXPECT_EQ(eventos(LoadBalancingListener::EVENTO_EMPEZAR_PALABRA), 0u);
        }
        advance(caso.espera - 1.1);
        ASSERT_TRUE(vivo);
        paso(caso.segundo);
        advance(1);
        EXPECT_FALSE(vivo);
        EXPECT_NE(showing<PantallaTableroLive>(), nullptr);
        // Each press sent its event 3 once.
        const bool pulse = caso.primero == Paso::Yo || caso.segundo == Paso::Yo;
        EXPECT_EQ(eventos(LoadBalancingListener::EVENTO_EMPEZAR_PALABRA), pulse ? 1u : 0u);
    }
}

TEST_F(PartidaLiveTest, TheCountdownPausesWhileTheOtherIsAwayAndGoesOnFromTheSameSecond) {
    Partida partida;
    partida.ronda = 2;
    PantallaPartidaLive* pantalla = abrirLive(partida);
    tap(pantalla->btJugar.get());
    advance(13.05);
    ASSERT_EQ(pantalla->segundos, 17);
    cloud->dropConnection(leo->id());
    advance(0.1);
    EXPECT_TRUE(muestra("usuario_perdido_conexion"));
    advance(10);
    EXPECT_EQ(pantalla->segundos, 17);
    EXPECT_EQ(pantalla->etiquetaCuentaAtras->getString(), "17");
    leoVuelve();
    EXPECT_TRUE(muestra("usuario_reconexion"));
    advance(1);
    EXPECT_EQ(pantalla->segundos, 16);
    // Going on twice (the other back, the own client connected) keeps one tick a second.
    pantalla->reconectado();
    pantalla->reconectado();
    advance(5);
    EXPECT_EQ(pantalla->segundos, 11);
}

TEST_F(PartidaLiveTest, TheGameEndShowsTheResultLeavesTheRoomAndOffersTheRematch) {
    struct Caso {
        std::vector<int> mios, suyos;
        const char* texto;
        const char* imagen;
        const char* titulo;
    };
    for (const Caso& caso :
         {Caso{{100, 100, 100, 100},
               {100, 100, 100, 100},
               "400 - 400",
               "alerta_nueva_partida.png",
               "empatado_jugar_con"},
          Caso{{500, 0, 0, 0}, {0, 0, 0, 300}, "500 - 300", "alerta_ganar_partida.png", "ganado"},
          Caso{{0, 0, 0, 299}, {300, 0, 0, 0}, "299 - 300", "alerta_perder_partida.png", "perdido"}}) {
        SCOPED_TRACE(caso.texto);
        Partida partida;
        partida.ronda = 5;
        partida.mios = caso.mios;
        partida.suyos = caso.suyos;
        partida.palabras = {"perro", "barco", "casas", "mosca"};
        partida.orden = "admob";
        const std::size_t antes = java().messagesNamed("mostrarPublicidadCompleta").size();
        PantallaPartidaLive* pantalla = abrirLive(partida);
        EXPECT_TRUE(pantalla->partidaTerminada);
        EXPECT_TRUE(findLabelByText(caso.texto));
        EXPECT_TRUE(muestra(caso.titulo));
        EXPECT_TRUE(findByPicture(caso.imagen));
        EXPECT_EQ(pantalla->accion, "PARTIDA_NUEVA");
        EXPECT_EQ(pantalla->textoJugar->getString(), textoDe("revancha"));
        EXPECT_TRUE(pantalla->btChat->isVisible() && pantalla->btNuevoAmigo->isVisible() &&
                    pantalla->btCompartir->isVisible());
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_ROOM), "");
        EXPECT_FALSE(pantalla->dejarPulsar);
        // One leave, whose end disconnects the client while the screen stays.
        advance(0.1);
        EXPECT_EQ(abandonos(), 1u);
        EXPECT_FALSE(cloud->isConnected(idApp()));
        EXPECT_EQ(showing<PantallaPartidaLive>(), pantalla);
        // The ad 0.2 s after the end was shown.
        advance(0.15);
        EXPECT_TRUE(pantalla->hayCargando);
        auto anuncios = java().messagesNamed("mostrarPublicidadCompleta");
        ASSERT_EQ(anuncios.size(), antes + 1);
        EXPECT_EQ(anuncios.back().params.asValueMap().at("ordenPublicidad").asString(), "admob");
        if (caso.titulo == std::string("empatado_jugar_con")) saveShot();
        ObjPhoton::resetForTests();
    }
}

TEST_F(PartidaLiveTest, UntilTheAdIsAnsweredNothingIsTouchedAndThenTheAnswerSaysWhen) {
    struct Caso {
        const char* respuesta;
        int contador;   // the ad counter afterwards
        double espera;  // seconds from the answer until touches come back
    };
    for (const Caso& caso : {Caso{"resetearPubliCompleta", 1, 1.0}, Caso{"publicidadNoCargada", -1, 0}}) {
        SCOPED_TRACE(caso.respuesta);
        Partida partida;
        partida.ronda = 5;
        partida.mios = {100};
        partida.suyos = {50};
        PantallaPartidaLive* pantalla = abrirLive(partida);
        advance(0.3);
        // The back key and the buttons do nothing while the ad is pending.
        backKey();
        tap(pantalla->btVolver.get());
        advance(0.3);
        EXPECT_EQ(showing<PantallaPartidaLive>(), pantalla);
        EXPECT_TRUE(muestra("ganado")) << "the result is still up";
        javaAnswers(caso.respuesta);
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD), caso.contador);
        if (caso.espera > 0) {
            advance(caso.espera - 0.1);
            EXPECT_FALSE(pantalla->dejarPulsar);
            advance(0.2);
        }
        EXPECT_TRUE(pantalla->dejarPulsar);
        // The back key now closes the result alert, as its button does.
        backKey();
        advance(0.3);
        EXPECT_FALSE(pantalla->hayPopup);
        EXPECT_EQ(pantalla->accion, "");
        EXPECT_EQ(java().messagesNamed("ponerVisibleBanner").size(), 0u) << "these screens have no banner";
        if (caso.contador == 1) {
            saveShot("revancha");
        }
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, -1);
    }
}

TEST_F(PartidaLiveTest, BeforeTheFourthRoundTheFullScreenAdIsPreloadedOnce) {
    for (int ronda : {3, 4}) {
        SCOPED_TRACE(ronda);
        Partida partida;
        partida.ronda = ronda;
        partida.orden = "orden-7";
        abrirLive(partida);
        auto precargas = java().messagesNamed("cargarPublicidadCompleta");
        ASSERT_EQ(precargas.size(), ronda == 4 ? 1u : 0u);
        if (ronda == 4) {
            EXPECT_EQ(precargas[0].params.asValueMap().at("ordenPublicidad").asString(), "orden-7");
        }
    }
}

TEST_F(PartidaLiveTest, TheBackButtonAsksDuringTheRoundsAndGoesHomeAtGameOver) {
    Partida partida;
    partida.ronda = 2;
    PantallaPartidaLive* pantalla = abrirLive(partida);
    tap(pantalla->btVolver.get());
    EXPECT_EQ(pantalla->accion, "ABANDONAR");
    EXPECT_TRUE(muestra("salir_partida"));
    // Accepted: one leave, under the loading indicator; its end opens the main screen.
    pulsarVerde();
    EXPECT_EQ(abandonos(), 1u);
    advance(0.1);
    EXPECT_TRUE(enPantallaPrincipal());
    EXPECT_EQ(abandonos(), 1u);

    // The back key asks the same.
    pantalla = abrirLive(partida);
    backKey();
    EXPECT_TRUE(muestra("salir_partida"));
    // With the loading indicator up it does nothing, not even close the question.
    pantalla->mostrarCargando();
    backKey();
    advance(0.3);
    EXPECT_TRUE(muestra("salir_partida"));
    pantalla->ocultarCargando();
    // Otherwise it closes the question as its red button: the game goes on.
    backKey();
    advance(0.3);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(abandonos(), 0u);
    EXPECT_EQ(showing<PantallaPartidaLive>(), pantalla);

    // At game over the main screen opens with no question.
    partida.ronda = 5;
    pantalla = abrirLive(partida);
    advance(0.3);
    javaAnswers("publicidadNoCargada");
    pulsarVerde();
    tap(pantalla->btVolver.get());
    advance(0.1);
    EXPECT_TRUE(enPantallaPrincipal());
}

// The rematch as the screen of a finished game runs it; leo, the other phone, runs the same road
// by hand.
class RevanchaLiveTest : public PartidaLiveTest {
protected:
    // The finished game 123 against leo, its result alert closed, its room left.
    PantallaPartidaLive* finDePartida() {
        Partida partida;
        partida.ronda = 5;
        partida.mios = {300};
        partida.suyos = {200};
        partida.idFB = "4455";
        PantallaPartidaLive* pantalla = abrirLive(partida);
        advance(0.3);
        javaAnswers("publicidadNoCargada");
        pulsarVerde();
        leo->como([&] { leo->listener.abandonRoom(); });
        advance(0.1);
        leo->tomar();
        EXPECT_FALSE(cloud->isConnected(idApp()));
        return pantalla;
    }
};

TEST_F(RevanchaLiveTest, TheRematchButtonShowsTheWaitingPopupAndConnectsOnce) {
    PantallaPartidaLive* pantalla = finDePartida();
    const std::size_t conectadas = conexiones();
    tap(pantalla->btJugar.get());
    EXPECT_TRUE(pantalla->hayPopupLobby);
    engine::Node* popup = pantalla->getChildByTag(Alertas::TAG_ALERTA_ESPERA);
    ASSERT_NE(popup, nullptr);
    // The opponent as the popup shows it: the social picture of the record's id, framed.
    EXPECT_EQ(findAllByPicture("fondo_avatar_fb_listado.png", popup).size(), 1u);
    hastaElCamino();
    EXPECT_EQ(conexiones(), conectadas + 1);
    // Play again (below the popup's cancel button) while the popup is up does nothing: one
    // popup, one connection.
    EXPECT_TRUE(tapAt(engine::Vec2(240, 145)));
    advance(0.2);
    EXPECT_EQ(findAllByTag(Alertas::TAG_ALERTA_ESPERA).size(), 1u);
    EXPECT_EQ(conexiones(), conectadas + 1);
    EXPECT_EQ(cloud->roomOf(idApp()), "123") << "nobody's room yet: the app made it";
    saveShot();
}

TEST_F(RevanchaLiveTest, TheJoinerOpensTheNewGameFromTheMastersRecord) {
    PantallaPartidaLive* pantalla = finDePartida();
    leo->conectar();
    leo->instalarRoad();
    leo->como([&] { leo->listener.createRoom("123", false, true, 0); });
    advance(0.1);
    leo->tomar();
    tap(pantalla->btJugar.get());
    hastaElCamino();
    advance(0.2);
    EXPECT_EQ(leo->tomar(), Lineas{"onUnido 7 ana "});
    const engine::WeakRef<PantallaPartidaLive> anterior(pantalla);
    // Leo, the master, sends the new game: round 1, leo to move, the id beside it.
    leo->como([&] {
        leo->listener.mandarEmpezar(
            R"({"idUsuario":9,"nombre":"leo","idFB":"4455","palabra":"gatos","idioma":"en","posComodin":4,)"
            R"("puntosPartida1":[],"puntosPartida2":[],"palabras":[],"version":"1"})",
            77);
    });
    advance(0.1);
    PantallaPartidaLive* nueva = showingInPlaceOf(anterior);
    ASSERT_NE(nueva, nullptr);
    PartidaLive* partida = nueva->getPartida();
    EXPECT_EQ(partida->getMiTurno(), 0);
    EXPECT_EQ(partida->getRonda(), 1);
    EXPECT_EQ(partida->getIdPartida(), 77);
    EXPECT_EQ(std::string(partida->getIdioma()), "en");
    EXPECT_EQ(std::string(partida->getPalabra()), "gatos");
    EXPECT_FALSE(nueva->partidaTerminada);
    EXPECT_FALSE(nueva->hayPopup);
}

TEST_F(RevanchaLiveTest, AStartEventIsHeardOnlyWhileTheRematchWaitsForItAndOnlyWhenItIsAGame) {
    // During the rounds nobody waits for a start: a stray event 2 changes nothing.
    Partida partida;
    partida.ronda = 2;
    PantallaPartidaLive* pantalla = abrirLive(partida);
    const std::string buena =
        R"({"idUsuario":9,"nombre":"leo","idFB":"","palabra":"gatos","posComodin":2,"version":"1"})";
    leo->como([&] { leo->listener.mandarEmpezar(buena, 5); });
    advance(0.2);
    EXPECT_EQ(showing<PantallaPartidaLive>(), pantalla);

    // Waiting in leo's rematch room: texts that are no game are dropped, a game is taken, with
    // this game's language when the text has none.
    pantalla = finDePartida();
    leo->conectar();
    leo->instalarRoad();
    leo->como([&] { leo->listener.createRoom("123", false, true, 0); });
    advance(0.1);
    tap(pantalla->btJugar.get());
    hastaElCamino();
    advance(0.2);
    for (const char* mala :
         {"no json", R"({"palabra":"gato","posComodin":2})", R"({"palabra":"gatos","posComodin":7})"}) {
        leo->como([&] { leo->listener.mandarEmpezar(mala, 5); });
        advance(0.1);
        EXPECT_EQ(showing<PantallaPartidaLive>(), pantalla) << mala;
    }
    const engine::WeakRef<PantallaPartidaLive> anterior(pantalla);
    leo->como([&] { leo->listener.mandarEmpezar(buena, 5); });
    advance(0.1);
    ASSERT_NE(showingInPlaceOf(anterior), nullptr);
    EXPECT_EQ(std::string(showing<PantallaPartidaLive>()->getPartida()->getIdioma()), "es");
}

TEST_F(RevanchaLiveTest, CancellingTheSearchGoesHomeWhetherOrNotItReachedARoom) {
    // Before the road reached a room (the service cannot be reached): home at once, with no
    // loading indicator left.
    PantallaPartidaLive* pantalla = finDePartida();
    cloud->setReachable(idApp(), false);
    tap(pantalla->btJugar.get());
    advance(0.2);
    tap(findByPicture("bt_verde.png", pantalla->getChildByTag(Alertas::TAG_ALERTA_ESPERA)));
    advance(0.3);
    EXPECT_TRUE(enPantallaPrincipal());
    EXPECT_EQ(abandonos(), 1u) << "only the game's own leave";

    // In the room it made: the room is left and the main screen follows.
    pantalla = finDePartida();
    cloud->setReachable(idApp(), true);
    tap(pantalla->btJugar.get());
    hastaElCamino();
    advance(0.2);
    ASSERT_EQ(cloud->roomOf(idApp()), "123");
    tap(findByPicture("bt_verde.png", pantalla->getChildByTag(Alertas::TAG_ALERTA_ESPERA)));
    advance(0.25);
    EXPECT_EQ(abandonos(), 2u);
    advance(0.2);
    EXPECT_TRUE(enPantallaPrincipal());
    EXPECT_EQ(cloud->roomOf(idApp()), "");
}

TEST_F(RevanchaLiveTest, TheOtherPlayersRematchAnswers) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dispositivo-1");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "ficha-1");
    // Two acceptances: the first is noted, the second asks for the new game's word.
    Partida partida;
    partida.ronda = 4;
    PantallaPartidaLive* pantalla = abrirLive(partida);
    leo->como([&] { leo->listener.mandarRevancha(true); });
    advance(0.1);
    EXPECT_TRUE(pantalla->revanchaPedida);
    EXPECT_TRUE(http().requests().empty());
    leo->como([&] { leo->listener.mandarRevancha(true); });
    advance(0.1);
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().last().body,
              R"({"idUsuario":7,"idJugador2":9,"nombre":"leo","idFB":"","idioma":"es","accion":"dame_palabra",)"
              R"("version":"1","deviceID":"dispositivo-1","token":"ficha-1"})");
    // The record went with the request: the buttons that read it do nothing now.
    EXPECT_EQ(pantalla->getPartida(), nullptr);
    pantalla->ocultarCargando();
    pantalla->btChat->setVisible(true);
    pantalla->btNuevoAmigo->setVisible(true);
    for (engine::Sprite* boton : {pantalla->btJugar.get(), pantalla->btChat.get(), pantalla->btNuevoAmigo.get()})
        tap(boton);
    advance(0.3);
    EXPECT_EQ(http().requests().size(), 1u);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(eventos(LoadBalancingListener::EVENTO_EMPEZAR_PALABRA), 0u);

    // A refusal takes the popup up away (an open chat stops asking) and says who refused;
    // closing it leaves the room for the main screen.
    pantalla = abrirLive(partida);
    pantalla->mostrarChat(9);
    ASSERT_TRUE(pantalla->chatAbierto);
    const std::size_t peticiones = http().requests().size();
    leo->como([&] { leo->listener.mandarRevancha(false); });
    advance(0.1);
    EXPECT_FALSE(pantalla->chatAbierto);
    EXPECT_TRUE(muestra("contrario_no_juega"));
    EXPECT_TRUE(findLabelByText("leo"));
    EXPECT_EQ(pantalla->accion, "NOREVANCHA");
    advance(6);
    EXPECT_EQ(http().requests().size(), peticiones) << "no chat poll after the chat went";
    pulsarVerde();
    EXPECT_EQ(abandonos(), 1u);
    advance(0.1);
    EXPECT_TRUE(enPantallaPrincipal());
}

TEST_F(PartidaLiveTest, TheButtonsAndRoundWordsOfTheScreen) {
    Partida partida;
    partida.ronda = 5;
    partida.mios = {150, 0, 0, 0};
    partida.suyos = {0, 0, 0, 0};
    partida.palabras = {"perro", "barco", "casas", "mosca"};
    PantallaPartidaLive* pantalla = abrirLive(partida);
    advance(0.3);
    javaAnswers("publicidadNoCargada");
    pulsarVerde();

    // The sound toggle swaps its picture and the setting.
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    tap(pantalla->btSonido.get());
    EXPECT_TRUE(showsPicture(pantalla->btSonido.get(), "sonido_off.png"));
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
    tap(pantalla->btSonido.get());
    EXPECT_TRUE(showsPicture(pantalla->btSonido.get(), "sonido_on.png"));
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));

    // A round's word in a Spanish game opens its definition.
    tap(pantalla->palabrasRonda[1].get());
    ASSERT_FALSE(webViewUrls().empty());
    EXPECT_NE(webViewUrls().back().find("barco"), std::string::npos);
    tapPicture("pop_bt_cerrar.png");
    advance(0.3);

    // Adding the opponent: one request for leo's account, one alert for its reply.
    tap(pantalla->btNuevoAmigo.get());
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_EQ(http().last().member("idNuevoAmigo"), "9");
    EXPECT_EQ(http().last().accion(), "nuevo_amigo");
    http().respondToAction("nuevo_amigo", R"({"correcto":"false","mensaje":"ya_es_amigo"})");
    advance(0.1);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_TRUE(findLabelByText(textoDe("ya_es_amigo")));
    pulsarVerde();
    tap(pantalla->btNuevoAmigo.get());
    http().respondToAction("nuevo_amigo", R"({"correcto":"true"})");
    advance(0.1);
    EXPECT_TRUE(muestra("amigo_añadido_correctamente"));
    EXPECT_TRUE(findByPicture("alerta_nuevo_amigo.png"));
    pulsarVerde();

    // The chat with leo.
    tap(pantalla->btChat.get());
    EXPECT_TRUE(pantalla->chatAbierto);
    EXPECT_EQ(pantalla->idAmigoChat, 9);
    pantalla->descartarAlerta();

    // The share: without a social id the login first; with one, the screenshot with the strip.
    tap(pantalla->btCompartir.get());
    EXPECT_NE(javaSent("loginFB"), nullptr);
    pantalla->ocultarCargando();
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "77");
    tap(pantalla->btCompartir.get());
    EXPECT_TRUE(findByPicture("cabecera_texto.png"));
    advance(0.1);
    EXPECT_NE(javaSent("compartirFBcaptura"), nullptr);
}

TEST_F(PartidaLiveTest, HiddenButtonsAndWordsOfOtherLanguagesDoNothing) {
    Partida partida;
    partida.ronda = 3;
    partida.mios = {150, 0};
    partida.suyos = {0, 20};
    partida.palabras = {"house", "mouse"};
    partida.idioma = "en";
    PantallaPartidaLive* pantalla = abrirLive(partida);
    for (engine::Sprite* boton : {pantalla->btChat.get(), pantalla->btNuevoAmigo.get(), pantalla->btCompartir.get(),
                                  pantalla->palabrasRonda[0].get()})
        tap(boton);
    advance(0.3);
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_FALSE(pantalla->chatAbierto);
    EXPECT_TRUE(http().requests().empty());
    EXPECT_TRUE(webViewUrls().empty());
    EXPECT_EQ(java().messagesNamed("loginFB").size(), 0u);
}

TEST_F(PartidaLiveTest, OpenedWhileTheClientIsAwayTheRoundWaitsForTheRejoin) {
    // The connection dropped on the board, just before this screen opened.
    sentarConLeo();
    cloud->dropConnection(idApp());
    app()->service();
    Partida datos;
    datos.ronda = 3;
    PartidaLive* partida = registro(datos);
    auto* pantalla = open<PantallaPartidaLive>(PantallaPartidaLive::createScene(partida));
    partida->release();
    EXPECT_TRUE(pantalla->yoDesconectado);
    EXPECT_TRUE(muestra("yo_perdido_conexion"));
    // Back in the room under the same number 1 s after the connection; leo's press, made
    // meanwhile, reaches the screen from the room's cache.
    leo->como([&] { leo->listener.mandarEmpezarPalabra(); });
    hastaElCamino();
    advance(1.2);
    EXPECT_EQ(cloud->actorNumberOf(idApp()), 2);
    EXPECT_FALSE(muestra("yo_perdido_conexion"));
    EXPECT_TRUE(pantalla->cuentaAtrasActiva);
    EXPECT_EQ(eventos(LoadBalancingListener::EVENTO_REJOIN), 1u);

    // At game over there is no room to go back to: the result shows, and the client waits for
    // the rematch to connect.
    ObjPhoton::resetForTests();
    datos.ronda = 5;
    partida = registro(datos);
    pantalla = open<PantallaPartidaLive>(PantallaPartidaLive::createScene(partida));
    partida->release();
    advance(2);
    EXPECT_FALSE(pantalla->yoDesconectado);
    EXPECT_FALSE(muestra("yo_perdido_conexion"));
    EXPECT_TRUE(muestra("empatado_jugar_con"));
    EXPECT_EQ(conexiones(), 0u);
}

TEST_F(PartidaLiveTest, TheOtherPlayerGoneBeforeTheRoundEndsTheGameOnlyWhileItIsNotOver) {
    // Before a round: the alert says so, and closing it leaves for the main screen.
    sentarConLeo();
    leo->como([&] { leo->listener.abandonRoom(); });
    app()->service();
    Partida datos;
    datos.ronda = 2;
    PartidaLive* partida = registro(datos);
    auto* pantalla = open<PantallaPartidaLive>(PantallaPartidaLive::createScene(partida));
    partida->release();
    EXPECT_EQ(pantalla->accion, "SALIR");
    EXPECT_TRUE(muestra("contrario_salido"));
    pulsarVerde();
    EXPECT_EQ(abandonos(), 1u);
    advance(0.1);
    EXPECT_TRUE(enPantallaPrincipal());

    // At game over the result is what counts: closing it leaves nothing behind.
    ObjPhoton::resetForTests();
    sentarConLeo();
    leo->como([&] { leo->listener.abandonRoom(); });
    app()->service();
    datos.ronda = 5;
    partida = registro(datos);
    pantalla = open<PantallaPartidaLive>(PantallaPartidaLive::createScene(partida));
    partida->release();
    EXPECT_EQ(pantalla->accion, "PARTIDA_NUEVA");
    advance(0.3);
    javaAnswers("publicidadNoCargada");
    pulsarVerde();
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(abandonos(), 1u) << "the game's own leave only";
    EXPECT_EQ(showing<PantallaPartidaLive>(), pantalla);
}

TEST_F(PartidaLiveTest, AMoveArrivingBetweenTheRoundsIsOnlyLogged) {
    Partida datos;
    datos.ronda = 2;
    PantallaPartidaLive* pantalla = abrirLive(datos);
    LogCapture log;
    leo->como([&] { leo->listener.mandarMovimiento("GANADO=barco", 300, true); });
    advance(0.1);
    EXPECT_TRUE(log.contains("PantallaPartidaLive::gestionarMovimiento"));
    EXPECT_EQ(showing<PantallaPartidaLive>(), pantalla);
    EXPECT_EQ(pantalla->getPartida()->getRonda(), 2);
    EXPECT_FALSE(pantalla->hayPopup);
}

}  // namespace
}  // namespace torvi_test
