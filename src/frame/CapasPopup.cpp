/*
 * Builds a popup's black overlay and, unless only the overlay is wanted, a content layer as its
 * child.
 */
#include "frame/CapasPopup.h"

#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/LayerColor.h"

CapasPopup CapasPopup::crear(std::uint8_t alpha, const engine::Size& tamano, float yContenido) {
    CapasPopup capas;
    capas.fondo = fondoNegro(alpha, tamano);
    capas.capa = engine::Layer::create();
    capas.capa->setPosition(0, yContenido);
    // As a child, the content layer moves and leaves the screen with the overlay.
    capas.fondo->addChild(capas.capa);
    return capas;
}

engine::LayerColor* CapasPopup::fondoNegro(std::uint8_t alpha, const engine::Size& tamano) {
    return engine::LayerColor::create(engine::Color4B(0, 0, 0, alpha), tamano.width, tamano.height);
}
