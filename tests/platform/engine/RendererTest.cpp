/*
 * Renders small scenes into an image in memory and checks the colours of chosen pixels: drawing
 * order, opacity, placement, scene fades, sprites, sheet frames and labels. A test boots a scene,
 * adds coloured boxes, sprites or a label, calls render, and then reads the stored picture through
 * at or find. The picture is a snapshot, so a change to the scene shows only after another render.
 * Coordinates are those of design space with the origin at the bottom left, while picture files
 * are written from the top row down.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/TransitionFade.h"
#include "support/Frames.h"

using engine::Color4B;

namespace {

using Rgb = std::array<int, 3>;
// Exact colours suit opaque areas; blended pixels are compared with a tolerance or a range
// instead, because of rounding.
constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

// Writes a w x h PNG into the writable folder, coloured by a function of the pixel (x, y from
// the top-left), and returns its path.
template <typename F>
std::string writePicture(const std::string& name, int w, int h, F colourAt) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::array<int, 4> c = colourAt(x, y);
            for (int v : c) rgba.push_back(static_cast<unsigned char>(v));
        }
    }
    engine::Image image;
    image.initWithRawData(rgba, w, h);
    std::string path = engine::FileUtils::getInstance().getWritablePath() + name;
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function returning a
    // string does not allow.
    EXPECT_TRUE(image.saveToFile(path));
    return path;
}

// Red on the left half, blue on the right half.
std::string redBluePicture(const std::string& name, int w, int h) {
    // For a width of 40, columns 0 to 19 are red and 20 to 39 blue.
    return writePicture(name, w, h, [w](int x, int) {
        return x < w / 2 ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 255, 255};
    });
}

// The bounding box, in design space, of the pixels of a region that satisfy a test.
struct Box {
    // The start values are inverted, minimum above any pixel and maximum below, so the first match
    // sets all four sides and a box without a match keeps maxX at -1.
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};

// Fixture that holds the last rendered picture and the steps to make and read it. The director and
// the texture cache are process-wide, so both are reset before and after each test, and no running
// scene or cached picture carries over.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().resetForTests();
        engine::TextureCache::getInstance().resetForTests();
    }
    void TearDown() override {
        engine::Director::getInstance().resetForTests();
        engine::TextureCache::getInstance().resetForTests();
    }

    // Runs one frame after handing the scene over, so tests add their nodes to a scene that is
    // already running.
    engine::Scene* boot() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        torvi_test::frames(1);
        return scene;
    }

    // Adds a plain coloured rectangle with its lower-left corner at x, y in the parent's
    // coordinates. The layer is returned so that a test can still change it or hang children on
    // it.
    engine::LayerColor* box(engine::Node* parent, Color4B color, float x, float y, float w, float h, int z = 0) {
        engine::LayerColor* layer = engine::LayerColor::create(color, w, h);
        layer->setPosition(x, y);
        parent->addChild(layer, z);
        return layer;
    }

    // Draws on a new canvas each time, so nothing of an earlier render shows through in tests that
    // render more than once.
    void render() {
        engine::Canvas canvas;
        engine::Renderer::getInstance().renderRunningScene(canvas);
        picture_ = canvas.toImage();
    }

    // The colour at a point of design space (origin bottom-left).
    Rgb at(float x, float y) const {
        // Image rows run from the top, so y is flipped: in a picture 800 high, y 50 is row 749.
        // The point must lie inside the picture, as the index is used as it is.
        int column = static_cast<int>(x), row = picture_.getHeight() - 1 - static_cast<int>(y);
        const unsigned char* p = &picture_.getData()[(static_cast<std::size_t>(row) * picture_.getWidth() + column) * 4];
        return {p[0], p[1], p[2]};
    }

    template <typename Test>
    Box find(int x0, int y0, int x1, int y1, Test test) const {
        // The upper bounds x1 and y1 are excluded, but the sides of the result are matching pixels
        // themselves, so a single match gives equal minimum and maximum.
        Box box;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!test(at(x, y))) continue;
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
            }
        }
        return box;
    }

    engine::Image picture_;
};

}  // namespace

TEST_F(RendererTest, ColourLayersAreDrawnInZThenArrivalOrderAndInvisibleOnesWithTheirChildrenAreNot) {
    engine::Scene* scene = boot();
    box(scene, Color4B(255, 0, 0, 255), 0, 0, 100, 100, 1);
    box(scene, Color4B(0, 255, 0, 255), 50, 0, 100, 100, 1);   // same z, later: on top
    // Added last yet drawn first, which shows that z counts before arrival; arrival only decides
    // between equal z.
    box(scene, Color4B(0, 0, 255, 255), 0, 0, 200, 200, 0);    // lower z: below both
    engine::LayerColor* hidden = box(scene, Color4B(255, 255, 255, 255), 300, 300, 100, 100, 2);
    hidden->setVisible(false);
    // Opaque and visible itself, at 310..330 both ways, so only the hidden parent can keep it off
    // the picture.
    box(hidden, Color4B(255, 0, 0, 255), 10, 10, 20, 20);
    // A child below z 0 is drawn before its parent; one at 0 or above after it.
    engine::LayerColor* parent = box(scene, Color4B(255, 255, 255, 255), 300, 0, 100, 100, 3);
    // Reaches from x 300 to 500 while the parent ends at 400, so x 350 tests the covered part and
    // x 450 the free one.
    box(parent, Color4B(255, 0, 0, 255), 0, 0, 200, 50, -1);
    box(parent, Color4B(0, 0, 255, 255), 0, 60, 20, 20, 0);
    render();

    EXPECT_EQ(at(25, 50), kRed);
    EXPECT_EQ(at(75, 50), kGreen);
    EXPECT_EQ(at(175, 50), kBlue);
    EXPECT_EQ(at(175, 150), kBlue);
    EXPECT_EQ(at(250, 250), kBlack);
    EXPECT_EQ(at(350, 350), kBlack) << "an invisible layer is not drawn";
    EXPECT_EQ(at(315, 315), kBlack) << "nor are its children";
    EXPECT_EQ(at(350, 25), kWhite) << "the parent covers its child of negative z";
    EXPECT_EQ(at(450, 25), kRed) << "the child shows where the parent does not reach";
    EXPECT_EQ(at(310, 70), kBlue) << "a child of z 0 is drawn over its parent";
}

TEST_F(RendererTest, OpacityAtHalfBlendsAndCascadesToChildrenWhileTheParentCascades) {
    engine::Scene* scene = boot();
    // A white ground makes the blends measurable: 128 of 255 leaves 255 - 128 = 127 of the white
    // in the channels that the upper colour lacks.
    box(scene, Color4B(255, 255, 255, 255), 0, 0, 480, 800);
    box(scene, Color4B(0, 0, 255, 128), 0, 0, 100, 100);
    engine::Node* fading = engine::Node::create();
    fading->setOpacity(128);
    scene->addChild(fading);
    box(fading, Color4B(0, 0, 0, 255), 200, 0, 100, 100);
    engine::Node* opaqueParent = engine::Node::create();
    // With cascading on, an opacity of 0 would make the red child vanish; with it off, the child
    // must come out fully red.
    opaqueParent->setOpacity(0);
    opaqueParent->setCascadeOpacityEnabled(false);
    scene->addChild(opaqueParent);
    box(opaqueParent, Color4B(255, 0, 0, 255), 0, 200, 100, 100);
    render();

    Rgb halfBlue = at(50, 50);
    EXPECT_NEAR(halfBlue[0], 127, 1);
    EXPECT_NEAR(halfBlue[1], 127, 1);
    EXPECT_EQ(halfBlue[2], 255);
    Rgb halfBlack = at(250, 50);
    EXPECT_NEAR(halfBlack[0], 127, 1);
    EXPECT_EQ(at(50, 250), kRed) << "a parent that does not cascade leaves its children's opacity alone";
    EXPECT_EQ(at(150, 50), kWhite);
}

TEST_F(RendererTest, ScaleRotationAndAnchorPlaceALayerAndAZeroScaleDrawsNothing) {
    engine::Scene* scene = boot();
    // 100 x 20, turned a quarter clockwise about its centre at (240, 400): 20 wide, 100 high.
    engine::LayerColor* bar = box(scene, Color4B(0, 255, 0, 255), 0, 0, 100, 20);
    // Layers are placed by their lower-left corner unless this is switched off; after that the
    // position is where the anchor, here the centre, goes.
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    bar->setPosition(240, 400);
    bar->setRotation(90);
    engine::LayerColor* squashed = box(scene, Color4B(255, 0, 0, 255), 0, 600, 100, 100);
    // A height of 0 must swallow the child as well; unscaled, both would cover the point (50, 650)
    // checked below.
    squashed->setScaleY(0);
    box(squashed, Color4B(255, 0, 0, 255), 0, 0, 100, 100);
    engine::LayerColor* doubled = box(scene, Color4B(0, 0, 255, 255), 300, 100, 50, 50);
    // The centre is (325, 125), so doubling 50 x 50 gives 275..375 by 75..175. The points below
    // lie 3 units inside two corners and 5 outside the edges.
    doubled->setScale(2);  // about its centre: a layer's anchor is its middle, even when placed by its corner
    render();

    EXPECT_EQ(at(240, 445), kGreen);
    EXPECT_EQ(at(240, 355), kGreen);
    EXPECT_EQ(at(280, 400), kBlack) << "what was the bar's length is now its height";
    EXPECT_EQ(at(240, 455), kBlack);
    EXPECT_EQ(at(50, 650), kBlack);
    EXPECT_EQ(at(278, 78), kBlue);
    EXPECT_EQ(at(372, 172), kBlue);
    EXPECT_EQ(at(380, 180), kBlack);
    EXPECT_EQ(at(270, 125), kBlack);
}

TEST_F(RendererTest, AFadeTransitionShowsTheOldSceneThenTheNewOneThroughTheColour) {
    engine::Scene* first = boot();
    box(first, Color4B(255, 0, 0, 255), 0, 0, 480, 800);
    engine::Scene* second = engine::Scene::create();
    box(second, Color4B(0, 0, 255, 255), 0, 0, 480, 800);
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(1.0f, second, engine::Color3B::WHITE));
    // A quarter into a fade of 1 s the old scene is halfway to white. Red stays at 255 in both
    // colours, so green tells how far the fade has come.
    torvi_test::advance(0.25);
    render();
    Rgb early = at(240, 400);
    EXPECT_EQ(early[0], 255);
    EXPECT_GT(early[1], 60) << "the old scene is fading to white";
    EXPECT_LT(early[1], 200);
    // The clock is now at 0.75 s, halfway out of white; the last step takes it to 1.25 s, past the
    // end, where the new scene must show unmixed.
    torvi_test::advance(0.5);
    render();
    Rgb late = at(240, 400);
    EXPECT_EQ(late[2], 255);
    EXPECT_GT(late[0], 60) << "the new scene comes out of the white";
    torvi_test::advance(0.5);
    render();
    EXPECT_EQ(at(240, 400), kBlue);
}

TEST_F(RendererTest, SpritesShowTheirPictureAtTheirAnchorScaledTurnedMirroredAndFaded) {
    engine::Scene* scene = boot();
    std::string file = redBluePicture("halves.png", 40, 20);
    engine::Sprite* plain = engine::Sprite::create(file);
    plain->setPosition(100, 100);  // anchored at its centre: 80..120 x 90..110
    scene->addChild(plain);
    engine::Sprite* turned = engine::Sprite::create(file);
    turned->setPosition(300, 100);
    turned->setRotation(90);  // clockwise: the left (red) half goes up
    scene->addChild(turned);
    engine::Sprite* wide = engine::Sprite::create(file);
    wide->setPosition(100, 300);
    wide->setScaleX(2);
    wide->setFlippedX(true);  // blue on the left now, 60..140
    scene->addChild(wide);
    engine::Sprite* faded = engine::Sprite::create(file);
    faded->setPosition(300, 300);
    faded->setOpacity(128);
    // The tint multiplies channel by channel: red (255, 0, 0) keeps its value, while blue (0, 0,
    // 255) loses its only channel. At opacity 128 over black, the red half comes out near 128.
    faded->setColor(engine::Color3B(255, 255, 0));  // red stays red, blue turns black
    scene->addChild(faded);
    render();

    EXPECT_EQ(at(85, 100), kRed);
    EXPECT_EQ(at(115, 100), kBlue);
    EXPECT_EQ(at(125, 100), kBlack);
    EXPECT_EQ(at(100, 112), kBlack);
    EXPECT_EQ(at(300, 115), kRed);
    EXPECT_EQ(at(300, 85), kBlue);
    // Before the turn the sprite would reach x 320 and cover this point; turned, it spans only
    // 290..310.
    EXPECT_EQ(at(315, 100), kBlack);
    EXPECT_EQ(at(65, 300), kBlue);
    EXPECT_EQ(at(135, 300), kRed);
    EXPECT_EQ(at(145, 300), kBlack);
    Rgb halfRed = at(285, 300);
    EXPECT_NEAR(halfRed[0], 128, 1);
    EXPECT_EQ(halfRed[2], 0);
    EXPECT_EQ(at(315, 300), kBlack);
}

TEST_F(RendererTest, SheetFramesShowTheirPartOfTheSheetUprightAndInTheirUntrimmedBox) {
    engine::Scene* scene = boot();
    // A 40 x 40 sheet: a 20 x 20 red frame at the top-left, and at x 20..40 a 40 x 20 frame
    // (red left, blue right) stored turned a quarter clockwise: 20 wide, 40 high, its left (red)
    // half in the top rows.
    std::string sheet = writePicture("sheet.png", 40, 40, [](int x, int y) {
        // The lower left quarter of the sheet is transparent, and y counts from the top here.
        if (x < 20) return y < 20 ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 0, 0};
        return y < 20 ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 255, 255};
    });
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(sheet);
    ASSERT_NE(texture, nullptr);
    // The red square, trimmed out of a 40 x 40 picture and sitting at its right-top.
    engine::Sprite* trimmed = engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create(
        texture, engine::Rect(0, 0, 20, 20), false, engine::Vec2(10, 10), engine::Size(40, 40)));
    // The offset (10, 10) moves the red part's centre from (100, 100) to (110, 110); the rest of
    // the 40 x 40 box is trimmed space and must stay black.
    trimmed->setPosition(100, 100);  // box 80..120 x 80..120, red part 100..120 x 100..120
    scene->addChild(trimmed);
    engine::Sprite* turned = engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create(
        texture, engine::Rect(20, 0, 40, 20), true, engine::Vec2::ZERO, engine::Size(40, 20)));
    turned->setPosition(300, 100);  // upright 280..320 x 90..110
    scene->addChild(turned);
    render();

    EXPECT_EQ(at(110, 110), kRed);
    EXPECT_EQ(at(90, 90), kBlack);
    EXPECT_EQ(at(90, 110), kBlack);
    // Red on the left proves that the stored quarter turn is undone: in the sheet the red half
    // lies on top.
    EXPECT_EQ(at(285, 100), kRed);
    EXPECT_EQ(at(315, 100), kBlue);
    EXPECT_EQ(at(300, 115), kBlack);
}

TEST_F(RendererTest, ALabelDrawsItsMeasuredLayoutAlignedInItsBoxWithItsShadowOffsetDownRight) {
    engine::Scene* scene = boot();
    // The ground is dark green so that neither colour test below matches it; on the bare black
    // background the shadow could not be told apart.
    box(scene, Color4B(0, 128, 0, 255), 0, 0, 480, 800);
    engine::Label* label = engine::Label::createWithSystemFont("HHH", "RobotoCondensed-Bold.ttf", 60,
                                                               engine::Size(400, 150), engine::TextHAlignment::RIGHT,
                                                               engine::TextVAlignment::BOTTOM);
    label->setTextColor(Color4B(255, 255, 0, 255));
    // No blur keeps the shadow's edges hard enough for the threshold to find, and the negative
    // height points down because y grows upwards.
    label->enableShadow(Color4B::BLACK, engine::Size(2, -2), 0);
    label->setPosition(240, 500);  // box 40..440 x 425..575
    scene->addChild(label);
    render();

    // The thresholds are loose at the full colours but leave out strongly mixed edge pixels, so
    // the boxes found may be slightly smaller than the letters.
    auto yellow = [](const Rgb& c) { return c[0] > 200 && c[1] > 200 && c[2] < 80; };
    auto black = [](const Rgb& c) { return c[0] < 30 && c[1] < 30 && c[2] < 30; };
    Box text = find(0, 0, 480, 800, yellow);
    Box shadow = find(0, 0, 480, 800, black);
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(shadow.empty());
    // Right and bottom aligned: the letters end near the box's right edge and bottom.
    EXPECT_GT(text.maxX, 420);
    EXPECT_LE(text.maxX, 440);
    EXPECT_GE(text.minY, 425);
    // One line of size 60 fits below the middle of the 150 high box, so letters above 500 would
    // mean the block is not at the bottom.
    EXPECT_LT(text.maxY, 500);
    // The block is as wide as Pango measured it for the label.
    EXPECT_NEAR(text.maxX - text.minX, label->getTextSize().width, 12);
    // The shadow is the same letters two units right and two down.
    EXPECT_NEAR(shadow.maxX, text.maxX + 2, 1);
    // The letters cover most of the shadow, but its lowest two rows and rightmost two columns stay
    // free, and these are enough to find all four sides of its box.
    EXPECT_NEAR(shadow.minX, text.minX + 2, 1);
    EXPECT_NEAR(shadow.minY, text.minY - 2, 1);
    EXPECT_NEAR(shadow.maxY, text.maxY - 2, 1);
}
