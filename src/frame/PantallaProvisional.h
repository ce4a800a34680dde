#pragma once

#include <string>

namespace engine {
class Layer;
class Scene;
}  // namespace engine

// What a screen that is not built yet shows: its class name in the middle of the screen, on a
// grey background, and a back key that does nothing. The screens that others already open stand
// on it until they are built.
class PantallaProvisional {
public:
    PantallaProvisional() = delete;

    // Puts the background, the name and the inert back-key listener on the screen.
    static void montar(engine::Layer* pantalla, const std::string& nombreClase);
    // A new scene holding the screen (none when it is null), with the scene tag when not 0.
    static engine::Scene* escena(engine::Layer* pantalla, int tagEscena = 0);
};
