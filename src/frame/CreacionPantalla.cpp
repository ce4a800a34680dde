/*
 * Wraps a screen layer in a new scene, plain or with physics; a null layer still gives a scene.
 */
#include "frame/CreacionPantalla.h"

#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"

engine::Scene* CreacionPantalla::escena(engine::Layer* pantalla) {
    engine::Scene* nueva = engine::Scene::create();
    if (pantalla) nueva->addChild(pantalla);
    return nueva;
}

engine::Scene* CreacionPantalla::escenaConFisica(engine::Layer* pantalla, int tag) {
    engine::Scene* nueva = engine::Scene::createWithPhysics();
    // Tag 0 means none was asked for, so the scene keeps its default.
    if (tag != 0) nueva->setTag(tag);
    if (pantalla) nueva->addChild(pantalla);
    return nueva;
}
