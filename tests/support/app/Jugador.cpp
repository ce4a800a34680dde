/*
 * Turns the callbacks of a real listener into lines of text that a test can compare, and swaps a
 * set of stored values in and out around the player's own steps. The constructor wires listener,
 * client and slots together; after that conectar opens the session, servicio delivers waiting
 * events through como, and the bound slots append to llamadas until tomar empties it. Code that
 * makes the listener read or write the local store belongs inside como, or it works on the values
 * of whoever used the store last.
 */
#include "support/app/Jugador.h"

#include <utility>

#include "core/store/BDLocal.h"

namespace torvi_test {

// The client takes the listener by reference and the listener then takes the client's address, so
// the listener has to be declared first in the struct and neither may move afterwards.
Jugador::Jugador(std::shared_ptr<realtime::Cloud> cloud, const std::string& nombre, const std::string& appId)
    : client(listener, appId, LoadBalancingListener::APP_VERSION, realtime::Client::PROTOCOL_TCP, false, 0,
             std::move(cloud)),
      nombre(nombre) {
    listener.init(&client);
    bindAll(pantalla);
    // These keys are the ones como swaps; guardado throws for a key that was never put in the map.
    almacen[BDLocal::BD_LOCAL_NOMBRE_USUARIO] = nombre;
    almacen[BDLocal::BD_LOCAL_ID_ROOM] = "";
}

// With "ana" in the store and a player "luis", the steps read "luis" and the store reads "ana"
// again afterwards. The map is refreshed only once the steps have returned, so guardado called
// inside them still gives the earlier values.
void Jugador::como(const std::function<void()>& pasos) {
    std::map<std::string, std::string> antes;
    for (const auto& [clave, valor] : almacen) {
        antes[clave] = BDLocal::getStringForKey(clave);
        BDLocal::setStringForKey(clave, valor);
    }
    pasos();
    for (auto& [clave, valor] : almacen) {
        // The player's value is read back before the old one is written over the same key; in the
        // other order its changes would be lost.
        valor = BDLocal::getStringForKey(clave);
        BDLocal::setStringForKey(clave, antes[clave]);
    }
}

void Jugador::servicio() {
    como([this] { listener.service(); });
}

std::string Jugador::salaGuardada() const {
    return guardado(BDLocal::BD_LOCAL_ID_ROOM);
}

// The lambdas keep a pointer to this object, so it must stay at its address while the slots can
// fire. Booleans are written as 1 or 0.
void Jugador::bindAll(const SlotOwner& owner) {
    auto anota = [this](std::string linea) { llamadas.push_back(std::move(linea)); };
    listener.onConectado.bind(owner, [=](bool lobby, bool sala) {
        anota("onConectado " + std::to_string(lobby) + " " + std::to_string(sala));
    });
    listener.onUnido.bind(owner, [=](int id, const char* n, const char* fb) {
        anota("onUnido " + std::to_string(id) + " " + n + " " + fb);
    });
    listener.onEmpezar.bind(owner, [=, this](const char* json, int id) {
        // The JSON is kept apart, and the line holds only the id, which keeps comparisons short.
        ultimoJson = json;
        anota("onEmpezar " + std::to_string(id));
    });
    listener.onEmpezarPalabra.bind(owner, [=] { anota("onEmpezarPalabra"); });
    listener.onMovimiento.bind(owner, [=](const char* datos, int puntos, bool cambio) {
        anota("onMovimiento " + std::string(datos) + " " + std::to_string(puntos) + " " + std::to_string(cambio));
    });
    listener.onRevancha.bind(owner, [=](bool r) { anota("onRevancha " + std::to_string(r)); });
    listener.onDesconectado.bind(owner, [=] { anota("onDesconectado"); });
    listener.onAbandonado.bind(owner, [=] { anota("onAbandonado"); });
    listener.onAbandonadoYo.bind(owner, [=] { anota("onAbandonadoYo"); });
    listener.onRejoin.bind(owner, [=](bool r) { anota("onRejoin " + std::to_string(r)); });
    listener.onPerdidoConexion.bind(owner, [=] { anota("onPerdidoConexion"); });
}

ListenerPartidas* Jugador::instalarRoad(std::function<void()> alNoRandom, std::function<void()> alEsperar,
                                        std::function<void(const char*)> alEmpezar) {
    auto road = std::make_unique<ListenerPartidas>();
    // The line is recorded before the caller's step runs, so calls caused by that step appear
    // after it.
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
    // The pointer is taken before the move empties road; the listener owns the object, and the
    // caller only borrows it.
    ListenerPartidas* instalado = road.get();
    listener.setListenerPartidas(std::move(road));
    return instalado;
}

void Jugador::conectar() {
    listener.connect(nombre.c_str());
    servicio();
    llamadas.clear();
}

// The list is handed over and left empty, so a second call straight after gives nothing.
std::vector<std::string> Jugador::tomar() {
    return std::exchange(llamadas, {});
}

}  // namespace torvi_test
