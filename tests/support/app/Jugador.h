#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/Client.h"
#include "platform/realtime/Cloud.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/SlotOwner.h"

namespace torvi_test {

// A player who speaks the game's real-time events: the game's own listener with its client on
// the given cloud (by default under the app's own application id, so it meets the app), and a
// stand-in screen that binds every slot and writes each call down as one line ("onUnido 1 ana
// fb", "onMovimiento casas 100 1", ...). A test scripts it through `listener` (createRoom,
// joinRandomRoom, the event senders) and reads what it heard with tomar().
//
// The process has one local store, so each player keeps its own stored name and room and puts
// them in the store only while it acts (servicio, como), as if it ran on its own phone; what
// the store held before is put back afterwards.
struct Jugador {
    Jugador(std::shared_ptr<realtime::Cloud> cloud, const std::string& nombre,
            const std::string& appId = LoadBalancingListener::APP_ID.get());

    // Runs the steps with this player's values in the local store.
    void como(const std::function<void()>& pasos);
    // One service call of its client, with its own values in the store.
    void servicio();
    std::string guardado(const char* clave) const { return almacen.at(clave); }
    std::string salaGuardada() const;

    void bindAll(const SlotOwner& owner);
    // Installs matchmaking callbacks that write their calls down and then run the given steps.
    ListenerPartidas* instalarRoad(std::function<void()> alNoRandom = nullptr,
                                   std::function<void()> alEsperar = nullptr,
                                   std::function<void(const char*)> alEmpezar = nullptr);

    // Connects under its name and services once; the calls heard so far are dropped.
    void conectar();
    // The calls heard since the last take.
    std::vector<std::string> tomar();
    realtime::PeerId id() const { return client.getPeerId(); }
    const realtime::Room& sala() const { return client.getCurrentlyJoinedRoom(); }

    LoadBalancingListener listener;
    realtime::Client client;
    std::string nombre;
    SlotOwner pantalla;
    std::vector<std::string> llamadas;
    // The game record of the last onEmpezar.
    std::string ultimoJson;
    std::map<std::string, std::string> almacen;
};

}  // namespace torvi_test
