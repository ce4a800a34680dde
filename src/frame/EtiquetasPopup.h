#pragma once

#include <string>

#include "platform/engine/2d/TextStyle.h"
#include "platform/engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The texts and pictures the popups are made of, in the popups' common styles.
class EtiquetasPopup {
public:
    EtiquetasPopup() = delete;

    static constexpr const char* FUENTE = "RobotoCondensed-Regular.ttf";
    static constexpr const char* FUENTE_NEGRITA = "RobotoCondensed-Bold.ttf";

    // The text of a key of the text table; a null key reads as the empty one. A key the table
    // lacks comes out as it is, so callers may pass names, scores or server messages too.
    static std::string traducir(const char* clave);

    // A label of the font file and size; with a box (not zero) the text is wrapped inside it
    // with the alignments, the box centred on the label's position. Autoreleased.
    static engine::Label* texto(const std::string& texto, const char* fuente, float tamano, const engine::Size& caja,
                                const engine::Color4B& color,
                                engine::TextHAlignment horizontal = engine::TextHAlignment::CENTER,
                                engine::TextVAlignment vertical = engine::TextVAlignment::TOP);
    // The same sized to its text, with the black shadow offset (2, -2) without blur.
    static engine::Label* textoConSombra(const std::string& texto, const char* fuente, float tamano,
                                         const engine::Color4B& color = engine::Color4B::WHITE);
    // A label added to the parent at the point.
    static engine::Label* poner(engine::Node* padre, engine::Label* etiqueta, const engine::Vec2& posicion, int z = 0);
    // The picture file added to the parent at the point. Autoreleased, owned by the parent.
    static engine::Sprite* imagen(engine::Node* padre, const std::string& fichero, const engine::Vec2& posicion,
                                  int z = 0);
    // Turns the picture without end, half a turn per second (the loading wheels).
    static void girar(engine::Node* dibujo);
};
