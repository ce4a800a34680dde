/*
 * Builds the test screen inside a scene of its own and wires its input, so that a test can drive
 * it and then read its counters. Touch and back-key listeners are tied to the screen's node, while
 * the callbacks of the popups note each result together with the question pending at that moment.
 */
#include "frame/PantallaPrueba.h"

#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/EventListenerKeyboard.h"
#include "platform/engine/input/EventListenerTouchOneByOne.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace torvi_test {

engine::Scene* PantallaPrueba::createScene(bool conTag, const std::string& nombre) {
    engine::Scene* escena = engine::Scene::create();
    auto* pantalla = new PantallaPrueba();
    // Set before init(), which reads the flag to decide whether the base initialiser runs.
    pantalla->conTag = conTag;
    pantalla->nombre = nombre;
    pantalla->init();
    pantalla->autorelease();
    escena->addChild(pantalla);
    return escena;
}

PantallaPrueba* PantallaPrueba::enPantalla() {
    engine::Scene* escena = engine::Director::getInstance().getRunningScene();
    if (!escena) return nullptr;
    for (engine::Node* hijo : escena->getChildren()) {
        if (auto* pantalla = dynamic_cast<PantallaPrueba*>(hijo)) return pantalla;
    }
    return nullptr;
}

bool PantallaPrueba::init() {
    // Without the tag the base initialiser is skipped but the listeners below are still
    // registered, so an untagged screen takes input too.
    if (conTag && !PantallaBase::init()) return false;
    auto& eventos = engine::EventDispatcher::getInstance();

    auto* toques = engine::EventListenerTouchOneByOne::create();
    toques->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        ++toquesRecibidos;
        // Counted as received but not claimed: while a popup is up, toquesRecibidos grows and
        // toquesAtendidos stays.
        if (hayPopup) return false;
        ++toquesAtendidos;
        return true;
    };
    eventos.addEventListenerWithSceneGraphPriority(toques, this);

    auto* teclas = engine::EventListenerKeyboard::create();
    teclas->onKeyReleased = [this](engine::EventKeyboard::KeyCode tecla, engine::Event*) {
        if (tecla != engine::EventKeyboard::KeyCode::KEY_BACK) return;
        // A true result means the popup rule took the key, so the parent screen is not opened.
        if (atrasEnPopup()) return;
        ++vecesAlPadre;
        engine::Director::getInstance().replaceScene(createScene(true, "padre"));
    };
    eventos.addEventListenerWithSceneGraphPriority(teclas, this);
    return true;
}

void PantallaPrueba::onCancel() {
    ++cancelaciones;
    accionesVistas.push_back(accion);
}

void PantallaPrueba::onConfirmar() {
    ++confirmaciones;
    accionesVistas.push_back(accion);
}

void PantallaPrueba::onCancelPartidaTR() {
    ++cancelacionesTR;
}

}  // namespace torvi_test
