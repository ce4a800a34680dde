#include "frame/PantallaProvisional.h"

#include "platform/engine/2d/Label.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerKeyboard.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/scene/Scene.h"

void PantallaProvisional::montar(engine::Layer* pantalla, const std::string& nombreClase) {
    engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // Order -1 keeps the grey behind the name and whatever else is added at the default order 0.
    pantalla->addChild(engine::LayerColor::create(engine::Color4B(60, 60, 60, 255)), -1);
    engine::Label* nombre = engine::Label::createWithSystemFont(nombreClase, "RobotoCondensed-Regular.ttf", 30);
    nombre->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    pantalla->addChild(nombre);

    auto* teclas = engine::EventListenerKeyboard::create();
    teclas->onKeyReleased = [](engine::EventKeyboard::KeyCode, engine::Event*) {};
    engine::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(teclas, pantalla);
}

engine::Scene* PantallaProvisional::escena(engine::Layer* pantalla, int tagEscena) {
    engine::Scene* escena = engine::Scene::create();
    // Zero stands for no tag, so a scene cannot be given tag 0 through here.
    if (tagEscena != 0) escena->setTag(tagEscena);
    if (pantalla) escena->addChild(pantalla);
    return escena;
}
