/*
 * Turns a touch on a registered node into that node's action. The constructor builds one prototype
 * listener, agregar puts a clone of it on each node and enters the node with its action in a
 * table, and the callback looks the touched node up there. The callback holds the table by shared
 * pointer and not the object itself, so clones still on their nodes keep a valid table after the
 * object is gone.
 */
#include "accounts/ObjetivosToque.h"

#include "core/util/Utilidades.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/input/Event.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Node.h"

ObjetivosToque::ObjetivosToque(std::function<bool()> ocupada, bool pulsar) : tabla_(std::make_shared<Tabla>()) {
    tabla_->ocupada = std::move(ocupada);
    tabla_->pulsar = pulsar;
    prototipo_ = engine::EventListenerTouchOneByOne::create();
    prototipo_->setSwallowTouches(true);
    // The clones share the table: each finds its own target's action in it.
    prototipo_->onTouchBegan = [tabla = tabla_](engine::Touch* toque, engine::Event* evento) {
        if (tabla->ocupada && tabla->ocupada()) return false;
        engine::Node* objetivo = evento ? evento->getCurrentTarget() : nullptr;
        if (!toque || !dentro(objetivo, toque->getLocation())) return false;
        for (const auto& [nodo, accion] : tabla->acciones) {
            if (nodo.get() != objetivo) continue;
            if (tabla->pulsar) Utilidades::animacionBoton(objetivo);
            // The action may replace the scene or remove the target: it runs on a copy.
            Accion copia = accion;
            if (copia) copia();
            // Leaves the loop right after the call: the action may have called agregar, which
            // erases and appends entries and so invalidates the iteration.
            return true;
        }
        return false;
    };
    // Keeps the prototype alive for later agregar calls; the destructor gives this reference back.
    prototipo_->retain();
}

ObjetivosToque::~ObjetivosToque() {
    prototipo_->release();
}

void ObjetivosToque::agregar(engine::Node* objetivo, Accion accion) {
    if (!objetivo) return;
    auto& acciones = tabla_->acciones;
    // Entries whose node has gone are dropped here, so the table does not keep growing as targets
    // come and go.
    std::erase_if(acciones, [](const auto& entrada) { return entrada.first.expired(); });
    acciones.emplace_back(objetivo, std::move(accion));
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(prototipo_->clone(), objetivo);
}

bool ObjetivosToque::dentro(const engine::Node* nodo, const engine::Vec2& enPantalla) {
    if (!nodo) return false;
    engine::Vec2 punto = nodo->convertToNodeSpace(enPantalla);
    const engine::Size& tamano = nodo->getContentSize();
    return engine::Rect(0, 0, tamano.width, tamano.height).containsPoint(punto);
}
