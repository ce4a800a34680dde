#pragma once

#include <cstdint>

#include "platform/engine/base/Geometry.h"

namespace engine {
class Layer;
class LayerColor;
}  // namespace engine

// The two layers every popup of the frame is made of: a black overlay over the visible size
// and, on it, the content layer that holds the popup's pictures, texts and buttons. Also the
// looks and times the popups share.
struct CapasPopup {
    // Overlay alphas, out of 255.
    // The popups that slide in from the top: alert, confirmation, word, definition,
    // how-to-play, connection lost.
    static constexpr std::uint8_t ALPHA_ALERTA = 155;
    // The loading indicator and the real-time waiting popup.
    static constexpr std::uint8_t ALPHA_ESPERA = 200;
    static constexpr std::uint8_t ALPHA_CHAT = 220;
    // The rate and update prompts, the chat's report question, the share notice.
    static constexpr std::uint8_t ALPHA_OPACO = 255;

    // A popup button acts this long after its touch, when the popup has gone.
    static constexpr float ESPERA_CIERRE = 0.2f;
    // The slide-in of the framed popups and the fade-in of the waiting popup.
    static constexpr float DURACION_ENTRADA = 0.3f;

    engine::LayerColor* fondo = nullptr;
    engine::Layer* capa = nullptr;

    // The overlay of that alpha and size with its content layer at (0, yContenido). Both are
    // autoreleased; the content layer belongs to the overlay.
    static CapasPopup crear(std::uint8_t alpha, const engine::Size& tamano, float yContenido = 0);
    // An overlay alone (the loading indicator has no content layer). Autoreleased.
    static engine::LayerColor* fondoNegro(std::uint8_t alpha, const engine::Size& tamano);
};
