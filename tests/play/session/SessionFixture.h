#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/store/BDLocal.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/Cloud.h"
#include "play/session/LoadBalancingListener.h"
#include "play/session/SlotOwner.h"
#include "support/RecordingListener.h"

namespace torvi_test {

// One player of the tests: the game's listener with its client on the shared cloud, and a
// stand-in screen that binds every slot and writes each call down as one line. The process has
// one local store, so each player keeps its own stored name and room and puts them in the
// store while it acts (servicio, como), as if it ran on its own phone.
struct Jugador {
    Jugador(std::shared_ptr<realtime::Cloud> cloud, const std::string& nombre)
        : client(listener, "app", LoadBalancingListener::APP_VERSION, realtime::Client::PROTOCOL_TCP, false, 0,
                 std::move(cloud)),
          nombre(nombre) {
        listener.init(&client);
        bindAll(pantalla);
        almacen[BDLocal::BD_LOCAL_NOMBRE_USUARIO] = nombre;
        almacen[BDLocal::BD_LOCAL_ID_ROOM] = "";
    }

    // Runs the steps with this player's values in the local store.
    template <class F>
    void como(F pasos) {
        for (const auto& [clave, valor] : almacen) BDLocal::setStringForKey(clave, valor);
        pasos();
        for (auto& [clave, valor] : almacen) valor = BDLocal::getStringForKey(clave);
    }
    void servicio() {
        como([this] { listener.service(); });
    }
    std::string guardado(const char* clave) const { return almacen.at(clave); }
    std::string salaGuardada() const { return guardado(BDLocal::BD_LOCAL_ID_ROOM); }

    void bindAll(const SlotOwner& owner) {
        auto anota = [this](std::string linea) { llamadas.push_back(std::move(linea)); };
        listener.onConectado.bind(owner, [=, this](bool lobby, bool sala) {
            anota("onConectado " + std::to_string(lobby) + " " + std::to_string(sala));
        });
        listener.onUnido.bind(owner, [=, this](int id, const char* n, const char* fb) {
            anota("onUnido " + std::to_string(id) + " " + n + " " + fb);
        });
        listener.onEmpezar.bind(owner, [=, this](const char* json, int id) {
            ultimoJson = json;
            anota("onEmpezar " + std::to_string(id));
        });
        listener.onEmpezarPalabra.bind(owner, [=, this] { anota("onEmpezarPalabra"); });
        listener.onMovimiento.bind(owner, [=, this](const char* datos, int puntos, bool cambio) {
            anota("onMovimiento " + std::string(datos) + " " + std::to_string(puntos) + " " + std::to_string(cambio));
        });
        listener.onRevancha.bind(owner, [=, this](bool r) { anota("onRevancha " + std::to_string(r)); });
        listener.onDesconectado.bind(owner, [=, this] { anota("onDesconectado"); });
        listener.onAbandonado.bind(owner, [=, this] { anota("onAbandonado"); });
        listener.onAbandonadoYo.bind(owner, [=, this] { anota("onAbandonadoYo"); });
        listener.onRejoin.bind(owner, [=, this](bool r) { anota("onRejoin " + std::to_string(r)); });
        listener.onPerdidoConexion.bind(owner, [=, this] { anota("onPerdidoConexion"); });
    }

    // Installs matchmaking callbacks that write their calls down and then run the given steps.
    ListenerPartidas* instalarRoad(std::function<void()> alNoRandom = nullptr,
                                   std::function<void()> alEsperar = nullptr,
                                   std::function<void(const char*)> alEmpezar = nullptr) {
        auto road = std::make_unique<ListenerPartidas>();
        road->onGameStart.bind(pantalla, [this, alEmpezar](const char* primero) {
            llamadas.push_back(std::string("onGameStart ") + primero);
            if (alEmpezar) alEmpezar(primero);
        });
        road->onNoRandom.bind(pantalla, [this, alNoRandom] {
            llamadas.push_back("onNoRandom");
            if (alNoRandom) alNoRandom();
        });
        road->onEsperando.bind(pantalla, [this, alEsperar] {
            llamadas.push_back("onEsperando");
            if (alEsperar) alEsperar();
        });
        ListenerPartidas* instalado = road.get();
        listener.setListenerPartidas(std::move(road));
        return instalado;
    }

    void conectar() {
        listener.connect(nombre.c_str());
        servicio();
        llamadas.clear();
    }
    std::vector<std::string> tomar() { return std::exchange(llamadas, {}); }
    realtime::PeerId id() const { return client.getPeerId(); }
    const realtime::Room& sala() const { return client.getCurrentlyJoinedRoom(); }

    LoadBalancingListener listener;
    realtime::Client client;
    std::string nombre;
    SlotOwner pantalla;
    std::vector<std::string> llamadas;
    std::string ultimoJson;
    std::map<std::string, std::string> almacen;
};

inline void servir(Jugador& jugador) {
    jugador.servicio();
}
inline void servir(Peer& peer) {
    peer.client.service();
}

class SessionTest : public ::testing::Test {
protected:
    std::shared_ptr<realtime::Cloud> cloud = std::make_shared<realtime::Cloud>();

    // Pumps every client until nothing is left in flight.
    template <class... Clients>
    void bombear(Clients&... clients) {
        for (int vuelta = 0; vuelta < 20; ++vuelta) {
            bool pendiente = ((cloud->pendingFor(clients.client.getPeerId()) > 0) || ...);
            if (!pendiente) return;
            (servir(clients), ...);
        }
        ADD_FAILURE() << "the clients never settled";
    }
};

using Lineas = std::vector<std::string>;

}  // namespace torvi_test
