/*
 * Turns a tree of nodes into cairo calls on a Canvas. renderTree gathers what the root's parents
 * hand down, visit then goes down the tree combining transform, opacity and colour, and draw picks
 * a routine by the node's class. Those routines start in the node's own space, y up, because visit
 * sets the matrix just before draw. Textures reach cairo through surfaceFor, whose pictures stay
 * in surfaces_ until dropSurfaces runs at the end of renderTree. That cache and canvasHeight_
 * belong to the one shared instance, so two renderings must not overlap.
 */
#include "platform/engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/ParticleSystemQuad.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/TextLayout.h"
#include "platform/engine/2d/Texture2D.h"
#include "platform/engine/render/PictureDrawing.h"
#include "platform/engine/render/TextDrawing.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransitionFade.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/Widget.h"

namespace engine {

namespace {

// A transform that squashes the node to nothing (a zero scale) draws nothing; cairo would also
// refuse it. Non-finite values come from bad positions and are skipped the same way.
bool drawable(const AffineTransform& t) {
    // The determinant is the factor by which the transform scales areas. A scale of 0.0001 both
    // ways gives 1e-8 and is still drawn; 0.00001 gives 1e-10 and is not. A non-finite a, b, c or
    // d makes the determinant non-finite too, so the four need no tests of their own.
    double det = static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
    return std::isfinite(det) && std::fabs(det) > 1e-9 && std::isfinite(t.tx) && std::isfinite(t.ty);
}

drawing::Rgba rgba(const Color4B& color, const Color3B& tint, double opacity) {
    // Two 0..255 components are multiplied, so 65025 (255 * 255) brings the product back to 0..1:
    // 255 tinted by 128 gives about 0.5. The tint leaves alpha alone; only opacity scales it.
    return {color.r * tint.r / 65025.0, color.g * tint.g / 65025.0, color.b * tint.b / 65025.0,
            color.a / 255.0 * opacity};
}

// The room an edit box leaves between its left edge and its text.
constexpr double kEditBoxPadding = 5;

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
    // Clearing comes before the scene is looked up, so with no running scene the canvas ends up
    // black instead of keeping the last frame.
    canvas.clear(0, 0, 0);
    Scene* scene = Director::getInstance().getRunningScene();
    if (!scene) return;
    // A fade is not walked as a node itself: the scene it shows is drawn as a tree of its own, and
    // the cover goes on top.
    if (auto* fade = dynamic_cast<TransitionFade*>(scene)) {
        if (Scene* showing = fade->getShowingScene()) renderTree(showing, canvas);
        Color4B cover = fade->getCover();
        // Asking for the context again drops any clip and sets the operator to OVER, so the cover
        // reaches the whole canvas and blends by its alpha: 0 leaves the scene as it is, 255 hides
        // it.
        cairo_t* cr = canvas.context();
        cairo_set_source_rgba(cr, cover.r / 255.0, cover.g / 255.0, cover.b / 255.0, cover.a / 255.0);
        cairo_paint(cr);
        return;
    }
    renderTree(scene, canvas);
}

void Renderer::renderTree(Node* root, Canvas& canvas) {
    if (!root) return;
    // setTransform needs this height to turn y over, so it must be set before visit runs.
    canvasHeight_ = canvas.getHeight();
    Inherited from;
    // The root's parents, nearest first, give their transform, and their opacity and colour
    // while they cascade.
    std::vector<Node*> parents;
    for (Node* p = root->getParent(); p; p = p->getParent()) parents.push_back(p);
    // Once a parent does not cascade, those further up no longer count, just as visit hands down 1
    // below such a node. Two cascading parents of opacity 128 give about 0.25; if the nearer one
    // does not cascade, the factor stays 1. Opacity and colour stop separately.
    bool cascadeOpacity = true, cascadeColor = true;
    for (Node* p : parents) {
        // One hidden parent hides the root as well, however far up it is.
        if (!p->isVisible()) return;
        if (cascadeOpacity && p->isCascadeOpacityEnabled())
            from.opacity *= p->getOpacity() / 255.0;
        else
            cascadeOpacity = false;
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
    dropSurfaces();
}

// The cache keeps ownership, so callers must not destroy the result or hold it after renderTree
// returns. The key joins the texture's address with the tint, giving each tint its own picture.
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
    // A null result is stored too, so a texture that gives no picture is not tried again during
    // this rendering.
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
    // Negating b and d and taking ty from the height turns y over. With no turn or scale, tx =
    // 100, ty = 50 and height 800, the node's origin lands on pixel (100, 750) and its point (10,
    // 20) on (110, 730). The matrix replaces the current one, so nothing builds up from node to
    // node.
    cairo_matrix_init(&m, t.a, -t.b, t.c, -t.d, t.tx, canvasHeight_ - t.ty);
    cairo_set_matrix(cr, &m);
}

void Renderer::visit(Node* node, cairo_t* cr, const Inherited& from) {
    if (!node->isVisible()) return;
    Inherited own;
    own.world = from.world.after(node->getNodeToParentTransform());
    // Returning here leaves out the node's descendants too.
    if (!drawable(own.world)) return;

    const Color3B color = node->getColor();
    // look is what this node is drawn with; own is what its children receive. A red of 200 under
    // an inherited 0.5 is drawn as 100 and handed down as 100 / 255. A node that does not cascade
    // still takes its parents' values but hands down 1.
    Look look{from.opacity * node->getOpacity() / 255.0,
              Color3B(static_cast<std::uint8_t>(std::lround(color.r * from.red)),
                      static_cast<std::uint8_t>(std::lround(color.g * from.green)),
                      static_cast<std::uint8_t>(std::lround(color.b * from.blue)))};
    own.opacity = node->isCascadeOpacityEnabled() ? look.opacity : 1.0;
    if (node->isCascadeColorEnabled()) {
        own.red = look.color.r / 255.0;
        own.green = look.color.g / 255.0;
        own.blue = look.color.b / 255.0;
    }

    const auto& children = node->getChildren();
    // The list is split at the first child with z 0 or more, which relies on the children being in
    // z order: a negative one further along would be drawn above the node.
    auto firstAbove =
        std::find_if(children.begin(), children.end(), [](const Node* child) { return child->getLocalZOrder() >= 0; });
    // A clipping widget (a list) shows only what lies inside its box, itself and its rows.
    auto* widget = dynamic_cast<ui::Widget*>(node);
    const bool clips = widget && widget->isClippingEnabled();
    // Cairo fixes the clip in canvas pixels when it is set, so the matrices set later for the
    // children do not move it. A clip inside another one narrows it, and the restore at the end
    // brings the outer one back.
    if (clips) {
        cairo_save(cr);
        setTransform(cr, own.world);
        cairo_rectangle(cr, 0, 0, node->getContentSize().width, node->getContentSize().height);
        cairo_clip(cr);
    }
    for (auto it = children.begin(); it != firstAbove; ++it) visit(*it, cr, own);
    // The children drawn below have left their own matrices in the context, so the node's must be
    // set again.
    setTransform(cr, own.world);
    draw(node, cr, look);
    for (auto it = firstAbove; it != children.end(); ++it) visit(*it, cr, own);
    if (clips) cairo_restore(cr);
}

void Renderer::draw(Node* node, cairo_t* cr, const Look& look) {
    // The first class that matches wins, so a class derived from one of these must be tested
    // before its base to get a routine of its own. A node of no listed class draws nothing, but
    // visit still goes through its children.
    if (auto* layer = dynamic_cast<LayerColor*>(node)) {
        const Size& size = layer->getContentSize();
        cairo_set_source_rgba(cr, look.color.r / 255.0, look.color.g / 255.0, look.color.b / 255.0, look.opacity);
        cairo_rectangle(cr, 0, 0, size.width, size.height);
        cairo_fill(cr);
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        drawSprite(sprite, cr, look);
    } else if (auto* label = dynamic_cast<Label*>(node)) {
        drawLabel(label, cr, look);
    } else if (auto* nineSlice = dynamic_cast<ui::Scale9Sprite*>(node)) {
        drawNineSlice(nineSlice, cr, look);
    } else if (auto* button = dynamic_cast<ui::Button*>(node)) {
        drawButton(button, cr, look);
    } else if (auto* checkBox = dynamic_cast<ui::CheckBox*>(node)) {
        drawCheckBox(checkBox, cr, look);
    } else if (auto* editBox = dynamic_cast<ui::EditBox*>(node)) {
        drawEditBox(editBox, cr, look);
    } else if (auto* particles = dynamic_cast<ParticleSystemQuad*>(node)) {
        drawParticles(particles, cr, look);
    }
}

void Renderer::drawStretched(Texture2D* texture, const Size& size, float scale, cairo_t* cr, const Look& look) {
    cairo_surface_t* picture = surfaceFor(texture, look.color);
    // A null texture gives a null picture, so this return also protects the reads of the texture's
    // size below.
    if (!picture || look.opacity <= 0) return;
    const double w = size.width, h = size.height;
    // Moving the corner by half the growth keeps the centre in place: a width of 100 at scale 1.5
    // starts at 50 - 75 = -25 and is 150 wide.
    drawing::drawPicture(cr, picture, {0, 0, double(texture->getPixelsWide()), double(texture->getPixelsHigh())}, false,
                         w / 2 - w * scale / 2, h / 2 - h * scale / 2, w * scale, h * scale, look.opacity);
}

void Renderer::drawNineSlice(ui::Scale9Sprite* picture, cairo_t* cr, const Look& look) {
    Texture2D* texture = picture->getTexture();
    const Size& size = picture->getContentSize();
    // With nine-slice drawing off, the whole texture is stretched evenly and the cap insets are
    // not used.
    if (!picture->isScale9Enabled()) {
        drawStretched(texture, size, 1, cr, look);
        return;
    }
    cairo_surface_t* surface = surfaceFor(texture, look.color);
    if (!surface || look.opacity <= 0) return;
    const Rect centre = picture->getCapInsets();
    drawing::drawNineSlice(cr, surface, {0, 0, double(texture->getPixelsWide()), double(texture->getPixelsHigh())},
                           {centre.origin.x, centre.origin.y, centre.size.width, centre.size.height}, size.width,
                           size.height, look.opacity);
}

void Renderer::drawButton(ui::Button* button, cairo_t* cr, const Look& look) {
    drawStretched(button->getShownTexture(), button->getContentSize(), button->getPictureScale(), cr, look);
}

void Renderer::drawCheckBox(ui::CheckBox* box, cairo_t* cr, const Look& look) {
    // The background goes first so that the cross lies over it. Either texture may be null, in
    // which case drawStretched skips it.
    drawStretched(box->getShownBackground(), box->getContentSize(), 1, cr, look);
    drawStretched(box->getShownCross(), box->getContentSize(), 1, cr, look);
}

void Renderer::drawEditBox(ui::EditBox* box, cairo_t* cr, const Look& look) {
    // The background is a child drawn before the box; here the text, or the placeholder, from
    // the left edge and centred up and down, cut at the box.
    const bool placeholder = box->isShowingPlaceholder();
    TextStyle style;
    style.text = box->getDisplayedText();
    style.fontFile = placeholder ? box->getPlaceholderFontName() : box->getFontName();
    // The default font must be filled in before measuring, since the same style is measured and
    // then drawn.
    if (style.fontFile.empty()) style.fontFile = TextLayout::kDefaultFont;
    style.fontSize = placeholder ? box->getPlaceholderFontSize() : box->getFontSize();
    if (style.text.empty() || look.opacity <= 0) return;
    const Size& size = box->getContentSize();
    TextLayout::Extents extents = TextLayout::measure(style);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, size.width, size.height);
    cairo_clip(cr);
    const Color4B& color = placeholder ? box->getPlaceholderFontColor() : box->getFontColor();
    // The y passed is the top of the text, with y up: a box 40 high and text 20 high give (40 +
    // 20) / 2 = 30, which leaves 10 above and 10 below.
    drawing::drawText(cr, style, kEditBoxPadding, (size.height + extents.height) / 2,
                      rgba(color, look.color, look.opacity));
    cairo_restore(cr);
}

void Renderer::drawParticles(ParticleSystemQuad* system, cairo_t* cr, const Look& look) {
    Texture2D* texture = system->getTexture();
    // The untinted picture is enough, as it serves only as a mask; the colour comes from the
    // source set for each particle.
    cairo_surface_t* picture = surfaceFor(texture);
    if (!picture || look.opacity <= 0 || system->getParticles().empty()) return;
    // Particles keep the world point they were emitted from: they are drawn in world space.
    cairo_save(cr);
    // The node's transform is replaced, not added to, while its opacity and colour still apply
    // through look.
    setTransform(cr, AffineTransform::IDENTITY);
    cairo_set_operator(cr, operatorFor(system->getBlendFunc()));
    const double pictureW = texture->getPixelsWide(), pictureH = texture->getPixelsHigh();
    for (const auto& particle : system->getParticles()) {
        const double size = particle.size;
        const Color4F& c = particle.color;
        // Written as negations so that NaN is skipped as well. A size of 0 would also give a scale
        // cairo cannot invert, and the error would stop all later drawing in this context.
        if (!(size > 0) || !(c.a > 0)) continue;
        const Vec2 at = particle.worldPosition();
        // Each particle is the picture's shape in the particle's colour, size x size, centred
        // on its point (a white picture, as particle pictures are, tinted by the colour).
        cairo_save(cr);
        // Starts at the top-left corner and scales y by a negative factor, since picture rows run
        // downwards. For size 32 at (100, 200) and a 64 x 64 picture, the corner is (84, 216) and
        // the scale 0.5, so the far corner lands on (116, 184).
        cairo_translate(cr, at.x - size / 2, at.y + size / 2);
        cairo_scale(cr, size / pictureW, -size / pictureH);
        cairo_set_source_rgba(
            cr, std::clamp(c.r, 0.f, 1.f) * look.color.r / 255.0, std::clamp(c.g, 0.f, 1.f) * look.color.g / 255.0,
            std::clamp(c.b, 0.f, 1.f) * look.color.b / 255.0, std::clamp(c.a, 0.f, 1.f) * look.opacity);
        // Only the picture's alpha counts here; its own colours are ignored.
        cairo_mask_surface(cr, picture, 0, 0);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void Renderer::drawSprite(Sprite* sprite, cairo_t* cr, const Look& look) {
    cairo_surface_t* picture = surfaceFor(sprite->getTexture(), look.color);
    if (!picture || look.opacity <= 0) return;
    const Rect& rect = sprite->getTextureRect();
    const Vec2& offset = sprite->getOffsetPosition();
    const double w = rect.size.width, h = rect.size.height;
    cairo_save(cr);
    // The save above keeps this operator from reaching the nodes drawn later, which count on OVER.
    cairo_set_operator(cr, operatorFor(sprite->getBlendFunc()));
    if (sprite->isFlippedX() || sprite->isFlippedY()) {
        // Mirrored about the centre of the shown part.
        cairo_translate(cr, offset.x + w / 2, offset.y + h / 2);
        // Cairo applies the last transform to points first: move the centre to the origin, mirror,
        // move back. With offset 10 and width 40 the centre is 30, so x = 10 lands on 50. This
        // happens in node space, so it works the same for frames stored rotated.
        cairo_scale(cr, sprite->isFlippedX() ? -1 : 1, sprite->isFlippedY() ? -1 : 1);
        cairo_translate(cr, -(offset.x + w / 2), -(offset.y + h / 2));
    }
    // w and h are the frame's upright size even when it is stored rotated; drawPicture swaps them
    // itself.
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
        // White leaves the shadow's colour untinted by the node's colour, while the label's
        // opacity still fades it.
        shadow.color = rgba(label->getShadowColor(), Color3B::WHITE, look.opacity);
        shadow.offsetX = label->getShadowOffset().width;
        shadow.offsetY = label->getShadowOffset().height;
    }
    // The text starts at the block's top-left corner, which is the largest y because y points up.
    drawing::drawText(cr, style, block.getMinX(), block.getMaxY(),
                      rgba(label->getTextColor(), look.color, look.opacity), shadow);
    cairo_restore(cr);
}

}  // namespace engine
