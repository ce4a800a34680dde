/*
 * Brings the app's client and a second client, leo, into one room of the test cloud, with or
 * without a board on screen. The app connects first, then the board opens if there is one, and
 * only then are both seated. The counters read the requests the cloud recorded for the app's
 * client.
 */
#include "play/boards/EntornoJuegoBase.h"

#include "lobby/PantallaPrincipal.h"
#include "platform/realtime/Protocol.h"
#include "platform/realtime/RoomOptions.h"
#include "play/boards/TableroPrueba.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/ObjPhoton.h"
#include "support/Frames.h"

namespace torvi_test {

void EntornoJuegoBase::conectarApp() {
    if (cloud->isConnected(idApp())) return;
    app()->connect("ana");
    app()->service();
}

TableroPrueba* EntornoJuegoBase::abrirEnSala(int ronda, bool tiempoReal) {
    conectarApp();
    TableroPrueba* tablero = abrirTablero("perro", 2, ronda, tiempoReal);
    sentarConLeo();
    tablero->tomar();
    return tablero;
}

void EntornoJuegoBase::sentarConLeo(bool appPrimero) {
    conectarApp();
    // The counter goes up first, so the rooms are sala1, sala2 and so on, and a second seating
    // gets a fresh name.
    sala = "sala" + std::to_string(++salas);
    leo = &peer("leo");
    leo->conectar();
    advance(0.1);
    realtime::RoomOptions opciones;
    opciones.maxPlayers = 2;
    opciones.playerTtl = LoadBalancingListener::PLAYER_TTL;
    // The order of the ids gives the player numbers, so appPrimero makes the app number 1 and leo
    // number 2. The names must follow the same order.
    const bool sentados = appPrimero ? cloud->seat(sala, opciones, {idApp(), leo->id()}, {"ana", "leo"})
                                     : cloud->seat(sala, opciones, {leo->id(), idApp()}, {"leo", "ana"});
    EXPECT_TRUE(sentados);
    // Without a screen the app's client is serviced here.
    app()->service();
    advance(0.1);
    leo->tomar();
}

LoadBalancingListener* EntornoJuegoBase::app() {
    return ObjPhoton::crearSiNoExiste()->getListener();
}

realtime::PeerId EntornoJuegoBase::idApp() {
    return app()->getClient()->getPeerId();
}

void EntornoJuegoBase::leoVuelve() {
    leo->conectar();
    // Two separate steps, so a tenth of a second passes between the join and leo's rejoin message.
    comoLeo([&] { leo->listener.joinRoom(sala.c_str()); });
    comoLeo([&] { leo->listener.mandarRejoin(); });
}

bool EntornoJuegoBase::enPantallaPrincipal() {
    return showing<PantallaPrincipal>() != nullptr;
}

std::size_t EntornoJuegoBase::abandonos() const {
    return cloud->requestsOf<realtime::protocol::LeaveRoom>(idApp()).size();
}

std::size_t EntornoJuegoBase::conexiones() const {
    return cloud->requestsOf<realtime::protocol::Connect>(idApp()).size();
}

std::size_t EntornoJuegoBase::unionesPorNombre() const {
    return cloud->requestsOf<realtime::protocol::JoinRoom>(idApp()).size();
}

}  // namespace torvi_test
