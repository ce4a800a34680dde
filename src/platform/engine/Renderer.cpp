/*
 * Draws a node tree with cairo, depth first, each frame from the running scene. Visibility,
 * transform, opacity and colour flow down from parent to child in an Inherited value, while a Look
 * holds what one node is drawn with. Node coordinates have y up and the canvas has y down, so each
 * node's matrix is flipped using canvasHeight_, which renderTree() sets before visiting. The
 * surfaces made from textures are shared within one tree and destroyed when it is finished.
 */
#include "platform/engine/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/PictureDrawing.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextDrawing.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TransitionFade.h"

namespace engine {

namespace {

// A transform that squashes the node to nothing (a zero scale) draws nothing; cairo would also
// refuse it. Non-finite values come from bad positions and are skipped the same way.
bool drawable(const AffineTransform& t) {
    // The determinant is the area scale, negative for a mirrored node, hence the absolute value. A
    // uniform scale of 0.0001 gives 1e-8 and is drawn; 0.00003 gives 9e-10 and is skipped.
    double det = static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
    return std::isfinite(det) && std::fabs(det) > 1e-9 && std::isfinite(t.tx) && std::isfinite(t.ty);
}

// Channels are bytes, so a product of two is divided by 255 * 255 = 65025 to land in 0 to 1: 255
// tinted by 128 gives about 0.502. The tint leaves alpha alone; only opacity scales it.
drawing::Rgba rgba(const Color4B& color, const Color3B& tint, double opacity) {
    return {color.r * tint.r / 65025.0, color.g * tint.g / 65025.0, color.b * tint.b / 65025.0,
            color.a / 255.0 * opacity};
}

cairo_operator_t operatorFor(const BlendFunc& blend) {
    // Light that adds up (particles, glows); everything else is drawn over what is below.
    return blend.dst == BlendFactor::ONE ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER;
}

}  // namespace

Renderer& Renderer::getInstance() {
    static Renderer instance;
    return instance;
}

void Renderer::renderRunningScene(Canvas& canvas) {
    canvas.clear(0, 0, 0);
    Scene* scene = Director::getInstance().getRunningScene();
    if (!scene) return;
    // A fade draws the scene it currently shows, then paints its cover over the whole canvas.
    // Cover alpha 0 leaves that scene as it is and 255 hides it; with no scene to show, the cover
    // lies on black.
    if (auto* fade = dynamic_cast<TransitionFade*>(scene)) {
        if (Scene* showing = fade->getShowingScene()) renderTree(showing, canvas);
        Color4B cover = fade->getCover();
        cairo_t* cr = canvas.context();
        cairo_set_source_rgba(cr, cover.r / 255.0, cover.g / 255.0, cover.b / 255.0, cover.a / 255.0);
        cairo_paint(cr);
        return;
    }
    renderTree(scene, canvas);
}

void Renderer::renderTree(Node* root, Canvas& canvas) {
    if (!root) return;
    // setTransform() needs this height for its flip, so it is set before the visit.
    canvasHeight_ = canvas.getHeight();
    Inherited from;
    // The root's parents, nearest first, give their transform, and their opacity and colour
    // while they cascade.
    std::vector<Node*> parents;
    for (Node* p = root->getParent(); p; p = p->getParent()) parents.push_back(p);
    bool cascadeOpacity = true, cascadeColor = true;
    for (Node* p : parents) {
        // One hidden parent hides the root too. No surface has been made yet, so there is nothing
        // to drop.
        if (!p->isVisible()) return;
        // The first parent that does not cascade ends the chain: it and those above it add
        // nothing, even if they cascade themselves. Two cascading parents at opacity 128 give
        // about 0.25.
        if (cascadeOpacity && p->isCascadeOpacityEnabled()) from.opacity *= p->getOpacity() / 255.0;
        else cascadeOpacity = false;
        if (cascadeColor && p->isCascadeColorEnabled()) {
            from.red *= p->getColor().r / 255.0;
            from.green *= p->getColor().g / 255.0;
            from.blue *= p->getColor().b / 255.0;
        } else {
            cascadeColor = false;
        }
    }
    if (root->getParent()) from.world = root->getParent()->getNodeToWorldTransform();
    visit(root, canvas.context(), from);
    // The cache is keyed by texture address, so emptying it here keeps an entry from outliving its
    // texture and matching another one later.
    dropSurfaces();
}

// Returns a surface owned by the cache: callers must not destroy it, and it is valid until
// dropSurfaces(). The result can be null.
cairo_surface_t* Renderer::surfaceFor(const Texture2D* texture, const Color3B& tint) {
    if (!texture) return nullptr;
    auto key = std::make_tuple(texture, int(tint.r), int(tint.g), int(tint.b));
    auto found = surfaces_.find(key);
    if (found != surfaces_.end()) return found->second;
    cairo_surface_t* surface = nullptr;
    if (tint == Color3B::WHITE) {
        surface = drawing::createSurface(texture->getImage());
    } else if (cairo_surface_t* plain = surfaceFor(texture)) {
        surface = drawing::createTintedSurface(plain, tint.r, tint.g, tint.b);
    }
    // A null result is stored as well, so a picture that failed is not tried again for each sprite
    // in this tree.
    surfaces_[key] = surface;
    return surface;
}

void Renderer::dropSurfaces() {
    for (auto& [key, surface] : surfaces_) {
        if (surface) cairo_surface_destroy(surface);
    }
    surfaces_.clear();
}

void Renderer::setTransform(cairo_t* cr, const AffineTransform& t) const {
    // Design space (y up) to canvas pixels (y down).
    cairo_matrix_t m;
    // Negating b and d flips y, and the origin moves to the height minus ty. With height 640, no
    // rotation or scale and ty = 100, the point y = 20 lands on 640 - 100 - 20 = 520. The matrix
    // replaces the previous one, so nothing accumulates between nodes.
    cairo_matrix_init(&m, t.a, -t.b, t.c, -t.d, t.tx, canvasHeight_ - t.ty);
    cairo_set_matrix(cr, &m);
}

void Renderer::visit(Node* node, cairo_t* cr, const Inherited& from) {
    if (!node->isVisible()) return;
    Inherited own;
    own.world = from.world.after(node->getNodeToParentTransform());
    // Children build on this transform, so the whole subtree is skipped with the node.
    if (!drawable(own.world)) return;

    const Color3B color = node->getColor();
    // What the node itself is drawn with: its own values times the inherited ones. A red of 200
    // under an inherited 0.5 becomes 100.
    Look look{from.opacity * node->getOpacity() / 255.0,
              Color3B(static_cast<std::uint8_t>(std::lround(color.r * from.red)),
                      static_cast<std::uint8_t>(std::lround(color.g * from.green)),
                      static_cast<std::uint8_t>(std::lround(color.b * from.blue)))};
    // A node that does not cascade still fades itself, but its children start again from full
    // opacity.
    own.opacity = node->isCascadeOpacityEnabled() ? look.opacity : 1.0;
    if (node->isCascadeColorEnabled()) {
        own.red = look.color.r / 255.0;
        own.green = look.color.g / 255.0;
        own.blue = look.color.b / 255.0;
    }

    const auto& children = node->getChildren();
    // The split relies on children being ordered by local z. With z values -1, 0 and 2, the first
    // is drawn under the node and the other two over it.
    auto firstAbove = std::find_if(children.begin(), children.end(),
                                   [](const Node* child) { return child->getLocalZOrder() >= 0; });
    for (auto it = children.begin(); it != firstAbove; ++it) visit(*it, cr, own);
    // Set only now, because the children drawn below have put their own matrices in the context.
    setTransform(cr, own.world);
    draw(node, cr, look);
    for (auto it = firstAbove; it != children.end(); ++it) visit(*it, cr, own);
}

// The first matching type wins, so the order of the casts matters for a class derived from one of
// them. Other nodes draw nothing themselves and only carry their children.
void Renderer::draw(Node* node, cairo_t* cr, const Look& look) {
    if (auto* layer = dynamic_cast<LayerColor*>(node)) {
        const Size& size = layer->getContentSize();
        cairo_set_source_rgba(cr, look.color.r / 255.0, look.color.g / 255.0, look.color.b / 255.0, look.opacity);
        cairo_rectangle(cr, 0, 0, size.width, size.height);
        cairo_fill(cr);
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        drawSprite(sprite, cr, look);
    } else if (auto* label = dynamic_cast<Label*>(node)) {
        drawLabel(label, cr, look);
    }
}

void Renderer::drawSprite(Sprite* sprite, cairo_t* cr, const Look& look) {
    cairo_surface_t* picture = surfaceFor(sprite->getTexture(), look.color);
    if (!picture || look.opacity <= 0) return;
    const Rect& rect = sprite->getTextureRect();
    const Vec2& offset = sprite->getOffsetPosition();
    const double w = rect.size.width, h = rect.size.height;
    // The blend operator and the mirroring would leak into later nodes without this save and its
    // restore.
    cairo_save(cr);
    cairo_set_operator(cr, operatorFor(sprite->getBlendFunc()));
    if (sprite->isFlippedX() || sprite->isFlippedY()) {
        // Mirrored about the centre of the shown part.
        cairo_translate(cr, offset.x + w / 2, offset.y + h / 2);
        cairo_scale(cr, sprite->isFlippedX() ? -1 : 1, sprite->isFlippedY() ? -1 : 1);
        cairo_translate(cr, -(offset.x + w / 2), -(offset.y + h / 2));
    }
    drawing::drawPicture(cr, picture, {rect.origin.x, rect.origin.y, w, h}, sprite->isTextureRectRotated(), offset.x,
                         offset.y, w, h, look.opacity);
    cairo_restore(cr);
}

void Renderer::drawLabel(Label* label, cairo_t* cr, const Look& look) {
    const TextStyle& style = label->getTextStyle();
    if (style.text.empty() || look.opacity <= 0) return;
    const Rect block = label->getTextBlock();
    cairo_save(cr);
    if (label->hasBox()) {
        // Text that overflows its box is cut at the box.
        const Size& box = label->getContentSize();
        cairo_rectangle(cr, 0, 0, box.width, box.height);
        cairo_clip(cr);
    }
    drawing::TextShadow shadow;
    if (label->isShadowEnabled()) {
        shadow.enabled = true;
        // A white tint leaves the shadow in its own colour, while the node's opacity still fades
        // it.
        shadow.color = rgba(label->getShadowColor(), Color3B::WHITE, look.opacity);
        shadow.offsetX = label->getShadowOffset().width;
        shadow.offsetY = label->getShadowOffset().height;
    }
    // With y up, the top of the block is its largest y, which drawText() takes as the top-left
    // corner.
    drawing::drawText(cr, style, block.getMinX(), block.getMaxY(), rgba(label->getTextColor(), look.color, look.opacity),
                      shadow);
    cairo_restore(cr);
}

}  // namespace engine
