#pragma once

#include "platform/engine/scene/Layer.h"

class SlotOwner;

namespace engine {
class Scene;
class Value;
}  // namespace engine

// The layer every screen stands on (through Alertas). While the screen is showing it pumps the
// real-time client every 0.01 s, so real-time callbacks arrive on every screen; its
// constructor withdraws the connection-lost handling of the screen shown before; its
// initialiser gives the screen the tag by which the foreground handling finds it; and it asks the
// Java side whether a notification brought the app back, and opens what the notification names.
class PantallaBase : public engine::Layer {
public:
    // The tag of a screen's layer inside its scene, set by init().
    static constexpr int TAG_PANTALLA = -5555;
    // The tag of the scene that holds a board (set by the boards on their scene).
    static constexpr int TAG_ESCENA_TABLERO = 100;

    PantallaBase();

    // Tags the layer with TAG_PANTALLA and answers true. It does not run the engine layer's own
    // initialisation; only the screens that call it first in their initialiser carry the tag.
    bool init() override;

    // Services the real-time client when it exists; the elapsed time is not used.
    void tick(float dt);

    // Asks the Java side whether a notification opened or resumed the app ("mirarNotificacion");
    // the answer comes to recibirNotificacion while this screen is showing. The scene is the
    // running one, which the caller found this screen in.
    void mirarNotificacion(engine::Scene* escena);
    // A map answer opens the screen of its "ID_PARTIDA" game, or the main screen when it names
    // none (Utilidades::irPantallaNotificacion); any other answer leaves the screen as it is.
    void recibirNotificacion(engine::Node* nodo, const engine::Value& valor);

    // The owner of the log-only connection-lost handler: it belongs to no screen and lives for
    // the whole process, so the handler stays bound after its screen has gone.
    static const SlotOwner& propietarioSinPantalla();
};
