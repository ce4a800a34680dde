#pragma once

#include <functional>
#include <memory>

namespace engine {
class EventListenerTouchOneByOne;
class Node;
}  // namespace engine

// The touch targets of a screen: one prototype one-by-one listener, swallowing, cloned onto
// every target node, and what each target does. A touch that begins inside a target's own
// rectangle runs the target's action and is claimed; any other touch goes on to what lies
// below. While the condition `ignorar` holds (a popup or the loading indicator is up, say), no
// target acts and no touch is claimed. Screens that pulse their buttons have every claimed
// touch pulse its target first (Utilidades::animacionBoton). The listeners go with their nodes
// and keep what they need; copies of this object add to the same targets.
class ToquesPantalla {
public:
    using Accion = std::function<void()>;
    using Condicion = std::function<bool()>;

    // Targets that act whatever the screen shows.
    ToquesPantalla();
    // With `pulsar`, the target pulses before it acts.
    explicit ToquesPantalla(Condicion ignorar, bool pulsar = false);

    // Makes the node a target. With `recorte` (a list view, say), the target acts only where
    // that node shows it: a touch outside the recorte's own rectangle goes on, so that a row
    // scrolled out of a list's box takes no touch meant for what is drawn there.
    void anadir(engine::Node* nodo, Accion accion, const engine::Node* recorte = nullptr);

private:
    struct Estado;
    std::shared_ptr<Estado> estado_;
    std::shared_ptr<engine::EventListenerTouchOneByOne> prototipo_;
};
