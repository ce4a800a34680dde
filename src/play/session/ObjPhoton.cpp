/*
 * Builds and tears down the one holder of the real-time listener and its client. crearSiNoExiste
 * makes the two, points each at the other and hands the listener to init, which creates the
 * holder; while a holder exists, both functions leave it as it is. resetForTests takes the same
 * objects apart again.
 */
#include "play/session/ObjPhoton.h"

#include "platform/realtime/Base.h"
#include "platform/realtime/ErrorCode.h"
#include "platform/realtime/SocketTransport.h"

ObjPhoton* ObjPhoton::instancia = nullptr;

void ObjPhoton::init(LoadBalancingListener* listener) {
    if (instancia) return;
    instancia = new ObjPhoton(listener);
    instancia->retain();
}

ObjPhoton* ObjPhoton::crearSiNoExiste() {
    if (instancia) return instancia;
    auto listener = std::make_unique<LoadBalancingListener>();
    // No transport given: the process default, the service simulated in this process.
    std::shared_ptr<realtime::Transport> transport;
    std::string endpoint = LoadBalancingListener::ENDPOINT.get();
    if (!endpoint.empty()) transport = std::make_shared<realtime::SocketTransport>(endpoint);
    auto client = std::make_unique<realtime::Client>(*listener, LoadBalancingListener::APP_ID.get(),
                                                     LoadBalancingListener::APP_VERSION, realtime::Client::PROTOCOL_TCP,
                                                     false, 0, transport);
    client->setDebugOutputLevel(realtime::DebugLevel::WARNINGS);
    realtime::Base::setListener(listener.get());
    realtime::Base::setDebugOutputLevel(realtime::DebugLevel::WARNINGS);
    listener->init(client.get());
    init(listener.get());
    // Moving the pointers keeps the addresses, so the raw ones already given out stay valid.
    instancia->listenerPropio_ = std::move(listener);
    instancia->clientePropio_ = std::move(client);
    return instancia;
}

void ObjPhoton::resetForTests() {
    if (!instancia) return;
    ObjPhoton* holder = instancia;
    instancia = nullptr;
    // Cleared only if Base still holds this listener, so one set later by other code stays.
    if (realtime::Base::getListener() == holder->listener_) realtime::Base::setListener(nullptr);
    // The client goes before the listener it calls.
    holder->clientePropio_.reset();
    holder->listenerPropio_.reset();
    // One release for the construction, one for the retain in init.
    holder->release();
    holder->release();
}
