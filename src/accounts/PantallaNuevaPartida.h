#pragma once

#include <string>

#include "accounts/EleccionRival.h"
#include "frame/Alertas.h"
#include "frame/ToquesPantalla.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// The new-game menu: the player chooses whether new games are turn-based or real time (only
// while the game server offers real-time games, Constantes::tiempoReal) and the language of the
// word, both stored at once for every way of starting a game, and picks where the opponent
// comes from: the friends list, the social-network friends, the friends in the trivia product
// (only when BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_BRELQUIST is set), the user search, or a random
// opponent, which this screen arranges itself: a turn-based "partida_aleatoria", or the main
// screen's random real-time search (type 1) in the chosen language. The back icon and the back
// key lead to the main screen. The touch handler reads neither the popup nor the loading flag;
// only a random turn-based request in flight stops a second one.
class PantallaNuevaPartida : public Alertas {
public:
    // The modes (Alertas::modoNuevaPartida).
    static constexpr int MODO_NINGUNO = 0;
    static constexpr int MODO_TURNOS = 1;
    static constexpr int MODO_TIEMPO_REAL = 2;

    static engine::Scene* createScene();
    static PantallaNuevaPartida* create();
    // No screen tag: coming back to the foreground here asks the Java side for nothing.
    bool init() override;

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // The base height of the language row: lower when the mode row stands above it.
    static float alturaBase(bool conModos) { return conModos ? 590 : 660; }

private:
    PantallaNuevaPartida();
    friend class CreacionPantalla;

    void construir();
    void ponerModos();
    void ponerIdiomas(float base);
    void ponerOpciones(float base);
    // Marks the language's flag (opacity 255, the others 100) and stores it.
    void elegirIdioma(const char* idioma);
    void marcarIdioma(const std::string& idioma);
    void elegirModo(int modo);
    void partidaAleatoria();

    engine::Sprite* casillaTurnos_ = nullptr;
    engine::Sprite* casillaTiempoReal_ = nullptr;
    engine::Sprite* banderaEs_ = nullptr;
    engine::Sprite* banderaEn_ = nullptr;
    engine::Sprite* banderaNl_ = nullptr;
    EleccionRival rival_;
    ToquesPantalla toques_;
};
