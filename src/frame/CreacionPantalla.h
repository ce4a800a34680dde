#pragma once

#include <new>
#include <utility>

namespace engine {
class Layer;
class Scene;
}  // namespace engine

// How a screen is made: its create() and createScene() stand on these two.
class CreacionPantalla {
public:
    CreacionPantalla() = delete;

    // A new screen of that class: allocated without throwing, then init(argumentos...); a failed
    // init destroys it and gives null. Autoreleased. A screen with a private constructor names
    // this class its friend.
    template <typename Pantalla, typename... Argumentos>
    static Pantalla* crear(Argumentos&&... argumentos) {
        auto* pantalla = new (std::nothrow) Pantalla();
        if (!pantalla) return nullptr;
        if (!pantalla->init(std::forward<Argumentos>(argumentos)...)) {
            delete pantalla;
            return nullptr;
        }
        pantalla->autorelease();
        return pantalla;
    }

    // A new plain scene holding the screen (an empty scene when it is null).
    static engine::Scene* escena(engine::Layer* pantalla);
    // The same with physics, as the game screens' scenes are, and the scene tag when not 0 (the
    // boards' TAG_ESCENA_TABLERO).
    static engine::Scene* escenaConFisica(engine::Layer* pantalla, int tag = 0);
};
