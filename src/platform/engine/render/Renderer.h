#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/render/Canvas.h"

namespace engine {

class Label;
class Node;
class ParticleSystemQuad;
class Sprite;
class Texture2D;
namespace ui {
class Button;
class CheckBox;
class EditBox;
class Scale9Sprite;
}  // namespace ui

// Draws the running scene into a canvas. It walks the scene graph in drawing order (children
// below z 0 first, then the node, then the others, each group by z and then by arrival) and
// draws each node by its kind, through the nodes' public accessors. Invisible nodes are skipped
// with everything they hold.
class Renderer {
public:
    static Renderer& getInstance();

    // Clears the canvas to black and draws the running scene, if there is one; during a fade
    // transition, the scene that shows with the fade colour over it.
    void renderRunningScene(Canvas& canvas);
    // Draws `root` and its descendants as the screen shows them: with the transform, opacity
    // and colour that root's parents give it.
    void renderTree(Node* root, Canvas& canvas);

private:
    Renderer() = default;

    // What a node passes on to its children.
    struct Inherited {
        AffineTransform world;
        double opacity = 1;  // 0..1
        double red = 1, green = 1, blue = 1;
    };
    // What a node is drawn with.
    struct Look {
        double opacity;
        Color3B color;
    };

    void visit(Node* node, cairo_t* cr, const Inherited& from);
    void draw(Node* node, cairo_t* cr, const Look& look);
    void setTransform(cairo_t* cr, const AffineTransform& world) const;

    void drawSprite(Sprite* sprite, cairo_t* cr, const Look& look);
    void drawLabel(Label* label, cairo_t* cr, const Look& look);
    void drawNineSlice(ui::Scale9Sprite* picture, cairo_t* cr, const Look& look);
    void drawButton(ui::Button* button, cairo_t* cr, const Look& look);
    void drawCheckBox(ui::CheckBox* box, cairo_t* cr, const Look& look);
    void drawEditBox(ui::EditBox* box, cairo_t* cr, const Look& look);
    void drawParticles(ParticleSystemQuad* particles, cairo_t* cr, const Look& look);
    // A whole texture stretched over the box (0, 0, size), scaled about the box's centre.
    void drawStretched(Texture2D* texture, const Size& size, float scale, cairo_t* cr, const Look& look);

    // The cairo picture of a texture, tinted when the colour is not white. Pictures are made
    // once per rendering and dropped at its end: a texture may go away between two frames, and
    // another may then take its address.
    cairo_surface_t* surfaceFor(const Texture2D* texture, const Color3B& tint = Color3B::WHITE);
    void dropSurfaces();

    int canvasHeight_ = Canvas::kDesignHeight;
    std::map<std::tuple<const Texture2D*, int, int, int>, cairo_surface_t*> surfaces_;
};

}  // namespace engine
