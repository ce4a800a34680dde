/*
 * Routes the start of a touch to the action registered for the node it fell on. The constructor
 * makes one prototype listener whose callback holds the shared Estado; anadir records a target
 * there and hangs a clone of the prototype on its node. Every clone therefore ends in the same
 * alTocar, which finds its target by comparing nodes. Returning true claims the touch, and false
 * lets it go on.
 */
#include "frame/ToquesPantalla.h"

#include <utility>
#include <vector>

#include "core/util/Utilidades.h"
#include "frame/Alertas.h"
#include "platform/engine/base/Liveness.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/scene/Node.h"

struct ToquesPantalla::Estado {
    struct Objetivo {
        engine::WeakRef<engine::Node> nodo;
        Accion accion;
        engine::WeakRef<engine::Node> recorte;
        // Tells a target that never had a recorte from one whose recorte has since gone; the weak
        // reference alone would look empty in both cases.
        bool conRecorte;
    };

    Condicion ignorar;
    bool pulsar = false;
    std::vector<Objetivo> objetivos;

    bool alTocar(engine::Touch* touch, engine::Event* event) {
        if (ignorar && ignorar()) return false;
        engine::Node* nodo = event ? event->getCurrentTarget() : nullptr;
        if (!Alertas::dentro(touch, nodo)) return false;
        for (const Objetivo& objetivo : objetivos) {
            // The first match decides, so when a node is added twice the later action is not
            // reached.
            if (objetivo.nodo.get() != nodo) continue;
            if (objetivo.conRecorte && !Alertas::dentro(touch, objetivo.recorte.get())) return false;
            if (pulsar) Utilidades::animacionBoton(nodo);
            // The action may rebuild the screen, and this list with it.
            Accion accion = objetivo.accion;
            if (accion) accion();
            return true;
        }
        return false;
    }
};

ToquesPantalla::ToquesPantalla() : ToquesPantalla(Condicion()) {}

ToquesPantalla::ToquesPantalla(Condicion ignorar, bool pulsar) : estado_(std::make_shared<Estado>()) {
    estado_->ignorar = std::move(ignorar);
    estado_->pulsar = pulsar;
    auto* prototipo = engine::EventListenerTouchOneByOne::create();
    prototipo->setSwallowTouches(true);
    prototipo->onTouchBegan = [estado = estado_](engine::Touch* touch, engine::Event* event) {
        return estado->alTocar(touch, event);
    };
    // Our own reference keeps the prototype alive for later clones; the deleter below gives it
    // back when the last copy of this object goes.
    prototipo->retain();
    prototipo_.reset(prototipo, [](engine::EventListenerTouchOneByOne* listener) { listener->release(); });
}

void ToquesPantalla::anadir(engine::Node* nodo, Accion accion, const engine::Node* recorte) {
    if (!nodo) return;
    // Targets whose nodes have gone (the rows of a list built again) are forgotten.
    std::erase_if(estado_->objetivos, [](const Estado::Objetivo& objetivo) { return objetivo.nodo.expired(); });
    estado_->objetivos.push_back({engine::WeakRef<engine::Node>(nodo), std::move(accion),
                                  engine::WeakRef<engine::Node>(const_cast<engine::Node*>(recorte)),
                                  recorte != nullptr});
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(prototipo_->clone(), nodo);
}
