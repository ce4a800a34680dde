#pragma once

#include "platform/engine/scene/Layer.h"

namespace engine {
class Scene;
class Value;
}  // namespace engine

// The first screen of every start: the picture "splash.jpg" over the whole screen for 0.5 s.
// Then, with no account on the device, it asks the Java side for the device id and locale and
// fades at once to the entry screen; with an account it asks whether a notification opened the
// app and stays until the answer (there is no time-out: the Java side always answers), which
// opens the notified game or the main screen. A plain engine layer: it stands on neither the
// screen base nor the popups.
class PantallaSplash : public engine::Layer {
public:
    // The group of its two Java-side answers.
    static constexpr const char* GRUPO = "PantallaSplashSelectors";
    // How long the picture shows, and how long the fades to the next screen take.
    static constexpr float ESPERA = 0.5f;
    static constexpr float FUNDIDO = 0.5f;

    // A new plain scene holding a new splash layer.
    static engine::Scene* scene();
    static PantallaSplash* create();
    ~PantallaSplash() override;

    bool init() override;
    // Where the app goes, 0.5 s after the picture showed.
    void salir();
    // The device id and locale, stored whenever they arrive: the answer needs no screen, so it
    // is handled after the splash has gone too.
    static void getUID(engine::Node* nodo, const engine::Value& valor);
    // The notification that opened the app, if any.
    void recibirNotificacion(engine::Node* nodo, const engine::Value& valor);
};
