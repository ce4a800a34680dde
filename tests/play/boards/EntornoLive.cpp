/*
 * Plays a real-time game between the app's board and a simulated board of leo's, on the same word.
 * Both clients are seated in one room before the board opens, moves travel while the clock is
 * advanced, and the two boards are then compared as mirror images of each other.
 */
#include "play/boards/EntornoLive.h"

#include "core/records/PartidaLive.h"
#include "platform/realtime/RoomOptions.h"
#include "play/boards/PantallaTableroLive.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/ObjPhoton.h"
#include "support/Frames.h"
#include "support/SceneDriver.h"

namespace torvi_test {

LoadBalancingListener* EntornoLive::app() {
    return ObjPhoton::crearSiNoExiste()->getListener();
}

realtime::PeerId EntornoLive::idApp() {
    return app()->getClient()->getPeerId();
}

void EntornoLive::sentar(bool empiezoYo, const std::string& palabra, int posComodin) {
    sala = "sala-leo-" + std::to_string(++salas);
    leo = &peer("leo");
    leo->conectar();
    app()->connect("ana");
    app()->service();
    realtime::RoomOptions opciones;
    opciones.maxPlayers = 2;
    opciones.playerTtl = LoadBalancingListener::PLAYER_TTL;
    EXPECT_TRUE(cloud->seat(sala, opciones, {leo->id(), idApp()}, {"leo", "ana"}));
    app()->service();
    advance(0.1);
    leo->tomar();
    // Leo gets the opposite of empiezoYo, so only one of the two boards starts with the turn.
    rival = std::make_unique<RivalLive>(*leo, palabra, posComodin, !empiezoYo);
}

PantallaTableroLive* EntornoLive::abrirLive(const Apertura& apertura) {
    sentar(apertura.empiezoYo, apertura.palabra, apertura.posComodin);

    PartidaLive* partida = nuevaPartida(apertura.palabra, apertura.posComodin, apertura.ronda);
    // nuevaPartida leaves the turn at 1, so it is set again here, before the screen gets the
    // record: 1 when the app's player starts, 0 when leo does.
    partida->setMiTurno(apertura.empiezoYo ? 1 : 0);
    partida->numComodinTiempo = partida->numComodinVerde = partida->numComodinNaranja = partida->numComodinRobo =
        apertura.comodines;
    auto* tablero = open<PantallaTableroLive>(PantallaTableroLive::createScene(partida));
    partida->release();
    return tablero;
}

void EntornoLive::entrega() {
    advance(0.1);
}

void EntornoLive::enviar(PantallaTableroLive* tablero, const std::string& palabra) {
    enviarPalabra(tablero, palabra);
    entrega();
}

void EntornoLive::acuerdan(PantallaTableroLive* tablero) {
    EXPECT_EQ(filasJugadas(tablero), rival->filas);
    EXPECT_EQ(tablero->ronda, rival->ronda) << "the turns of the word";
    EXPECT_EQ(tablero->esMiTurno(), !rival->miTurno);
    // Each side keeps its own points apart from the opponent's, so the pairs cross: the app's
    // puntosActuales1 must equal what leo's board holds for the other player.
    EXPECT_EQ(tablero->puntosActuales1, rival->susPuntos);
    EXPECT_EQ(tablero->puntosActuales2, rival->misPuntos);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(tablero->verdePuesto(p), rival->saber.verdePuesto(p)) << "position " << p;
}

}  // namespace torvi_test
