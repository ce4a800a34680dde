#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/base/Liveness.h"
#include "platform/engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
}  // namespace engine

// The touch targets of a screen: one swallowing one-by-one listener, with a clone of it on every
// target node, that tells the touched target by identity. A touch that begins inside the
// target's own rectangle (its content size, in its own coordinates) is claimed and runs the
// target's action at once, after the press pulse when the screen pulses its buttons. While the
// screen says it is busy (a popup, the loading indicator) no touch is claimed, so the touch goes
// on to the nodes below.
class ObjetivosToque {
public:
    using Accion = std::function<void()>;

    // `ocupada` answers whether the screen ignores touches now; empty: never. With `pulsar`
    // every claimed touch first pulses its target (Utilidades::animacionBoton).
    ObjetivosToque(std::function<bool()> ocupada, bool pulsar);
    ~ObjetivosToque();
    ObjetivosToque(const ObjetivosToque&) = delete;
    ObjetivosToque& operator=(const ObjetivosToque&) = delete;

    // Puts a clone of the listener on the node; a touch on it runs the action. The clone goes
    // with the node.
    void agregar(engine::Node* objetivo, Accion accion);

    // Whether the point of a touch lies inside the node's own rectangle.
    static bool dentro(const engine::Node* nodo, const engine::Vec2& enPantalla);

private:
    struct Tabla {
        std::function<bool()> ocupada;
        bool pulsar = false;
        // A target that has gone reads as null and matches no touch.
        std::vector<std::pair<engine::WeakRef<engine::Node>, Accion>> acciones;
    };
    std::shared_ptr<Tabla> tabla_;
    engine::EventListenerTouchOneByOne* prototipo_ = nullptr;
};
