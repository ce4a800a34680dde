#pragma once

#include <memory>

#include "platform/engine/scene/Node.h"
#include "platform/realtime/Client.h"
#include "play/session/LoadBalancingListener.h"

// The process-wide holder of the game's real-time listener, and through it of the client. It
// is made once, retained once and never released, so both live until the process ends.
class ObjPhoton : public engine::Node {
public:
    // Null until the real-time client exists.
    static ObjPhoton* instancia;

    // Makes the holder of the listener when none exists; does nothing otherwise.
    static void init(LoadBalancingListener* listener);
    static ObjPhoton* getInstance() { return instancia; }

    // Makes the listener, the client and the holder when they do not exist yet, the same way
    // from every place that needs them, and gives the holder. The client reaches the service
    // the setting LoadBalancingListener::ENDPOINT names.
    static ObjPhoton* crearSiNoExiste();

    LoadBalancingListener* getListener() const { return listener_; }

    // Forgets the holder, and what crearSiNoExiste made, so that each test starts without one.
    static void resetForTests();

private:
    explicit ObjPhoton(LoadBalancingListener* listener) : listener_(listener) {}

    LoadBalancingListener* listener_;
    // What crearSiNoExiste made (kept here so that it is reachable, never destroyed in play).
    std::unique_ptr<LoadBalancingListener> listenerPropio_;
    std::unique_ptr<realtime::Client> clientePropio_;
};
