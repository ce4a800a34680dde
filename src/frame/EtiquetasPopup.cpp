/*
 * Makes the labels and pictures used by popups and adds them to a parent node. Text usually passes
 * through in steps: a key is looked up, the result becomes a styled label, and the label is
 * placed. Making and placing are separate for labels, while pictures do both in one call.
 */
#include "frame/EtiquetasPopup.h"

#include "core/util/Utilidades.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Rotate.h"
#include "platform/engine/actions/Sequence.h"

std::string EtiquetasPopup::traducir(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave ? clave : "");
}

engine::Label* EtiquetasPopup::texto(const std::string& texto, const char* fuente, float tamano,
                                     const engine::Size& caja, const engine::Color4B& color,
                                     engine::TextHAlignment horizontal, engine::TextVAlignment vertical) {
    engine::Label* etiqueta = engine::Label::createWithSystemFont(texto, fuente, tamano, caja, horizontal, vertical);
    etiqueta->setTextColor(color);
    return etiqueta;
}

engine::Label* EtiquetasPopup::textoConSombra(const std::string& texto, const char* fuente, float tamano,
                                              const engine::Color4B& color) {
    engine::Label* etiqueta = engine::Label::createWithSystemFont(texto, fuente, tamano);
    etiqueta->setTextColor(color);
    etiqueta->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
    return etiqueta;
}

// Returns the label it was given, so a caller can create, place and keep it in one expression.
// Parent and label must both be non-null.
engine::Label* EtiquetasPopup::poner(engine::Node* padre, engine::Label* etiqueta, const engine::Vec2& posicion,
                                     int z) {
    etiqueta->setPosition(posicion);
    padre->addChild(etiqueta, z);
    return etiqueta;
}

engine::Sprite* EtiquetasPopup::imagen(engine::Node* padre, const std::string& fichero, const engine::Vec2& posicion,
                                       int z) {
    engine::Sprite* sprite = engine::Sprite::create(fichero);
    sprite->setPosition(posicion);
    padre->addChild(sprite, z);
    return sprite;
}

void EtiquetasPopup::girar(engine::Node* dibujo) {
    // RotateTo takes absolute angles, so a full turn is split into two halves: one second to 180,
    // one more to 360. As 360 looks the same as 0, each repeat starts without a jump, giving one
    // turn every two seconds.
    dibujo->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateTo::create(1, 180), engine::RotateTo::create(1, 360)})));
}
