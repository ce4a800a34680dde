/*
 * Checks what a running scene looks like once drawn, by reading single pixels of the finished
 * picture. A test boots a scene, hangs coloured boxes, sprites, labels or widgets on it, calls
 * render and compares colours at points chosen just inside or outside the expected edges. The
 * capture test differs: it lets a frame write the screen to a file and loads that file as the
 * picture. All sampling goes through the fixture's one stored picture, so a change to the scene
 * shows up only after a new render. Coordinates are design units with the origin at the
 * bottom-left, while image rows run from the top.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/ParticleSystemQuad.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/SpriteFrame.h"
#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/Image.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransitionFade.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/EditBox.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/Widget.h"
#include "support/Frames.h"

using engine::Color4B;

namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

// Writes a w x h PNG into the writable folder, coloured by a function of the pixel (x, y from
// the top-left), and returns its path.
template <typename F>
std::string writePicture(const std::string& name, int w, int h, F colourAt) {
    // Pixels are appended row by row from the top, four bytes each, so the buffer ends at w * h *
    // 4 bytes and a 40 x 20 picture takes 3200.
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
    // EXPECT is used because ASSERT can only stand in a function returning void. After a failed
    // save the path is still returned, and the test goes on to use it.
    EXPECT_TRUE(image.saveToFile(path));
    return path;
}

// Red on the left half, blue on the right half.
std::string redBluePicture(const std::string& name, int w, int h) {
    // The integer division puts the split at column w / 2: for a width of 40, columns 0 to 19 are
    // red and 20 to 39 blue.
    return writePicture(name, w, h, [w](int x, int) {
        return x < w / 2 ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 255, 255};
    });
}

// Tests of a pixel's colour, for the letters of a text and its shadow (smoothed at their edges).
bool yellow(const Rgb& c) {
    // Mostly covered pixels pass and blended edges fail. Yellow at half over the green (0, 128, 0)
    // gives about (128, 192, 0), whose red is too low, so a box found with this test hugs the
    // solid part of the letters.
    return c[0] > 200 && c[1] > 200 && c[2] < 80;
}
// The limit of 30 keeps out the backgrounds the shadows lie on, (0, 128, 0) and (100, 100, 100),
// as well as the half-blended rim of the shadow.
bool black(const Rgb& c) {
    return c[0] < 30 && c[1] < 30 && c[2] < 30;
}
// All three channels must be high, so neither the red frame nor the blue centre of the edit box
// can pass for text.
bool white(const Rgb& c) {
    return c[0] > 200 && c[1] > 200 && c[2] > 200;
}

// The bounding box, in design space, of the pixels of a region that satisfy a test.
struct Box {
    // The minimums start above and the maximums below any pixel scanned, so the first match sets
    // all four. Both ends are inclusive, and maxX still at -1 means that nothing matched.
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};

// Holds the steps shared by the tests: boot gives the scene, box and row fill it, render stores
// the picture, and at and find read it.
class RendererTest : public ::testing::Test {
protected:
    // The director and the texture cache are shared across the process, so both are reset before
    // and after a test. Two tests write halves.png under the same path at different sizes, and a
    // texture kept from one could otherwise stand in for the other's file.
    void SetUp() override {
        engine::Director::getInstance().resetForTests();
        engine::TextureCache::getInstance().resetForTests();
    }
    void TearDown() override {
        engine::Director::getInstance().resetForTests();
        engine::TextureCache::getInstance().resetForTests();
    }

    // Runs one frame before returning, so the director has had its turn to start the scene before
    // a test adds nodes or draws.
    engine::Scene* boot() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        torvi_test::frames(1);
        return scene;
    }

    // The position is the layer's bottom-left corner in its parent's space, so offsets add up: a
    // box at (50, 50) in a window at (100, 100) starts at (150, 150). The layer is returned so
    // that a test can nest others in it or change it before rendering.
    engine::LayerColor* box(engine::Node* parent, Color4B color, float x, float y, float w, float h, int z = 0) {
        engine::LayerColor* layer = engine::LayerColor::create(color, w, h);
        layer->setPosition(x, y);
        parent->addChild(layer, z);
        return layer;
    }

    // Draws the scene as it stands, on a new canvas, without running a frame. Time moves only
    // through the frame helpers, so an animation must be advanced before this call.
    void render() {
        engine::Canvas canvas;
        engine::Renderer::getInstance().renderRunningScene(canvas);
        picture_ = canvas.toImage();
    }

    // A list row: a widget of the size holding a colour layer of the same size.
    engine::ui::Widget* row(Color4B color, float w, float h) {
        // The row is autoreleased and not deleted here, so the caller should give it to a parent
        // straight away, as the list tests do.
        auto* widget = new engine::ui::Widget();
        widget->autorelease();
        widget->setContentSize(engine::Size(w, h));
        widget->addChild(engine::LayerColor::create(color, w, h));
        return widget;
    }

    // The colour at a point of design space (origin bottom-left).
    Rgb at(float x, float y) const {
        // Flips the vertical axis: in a picture 800 high, y 0 reads row 799 and y 799 reads row 0.
        // Fractions are cut off, and nothing checks the range, so the point must lie inside the
        // picture.
        int column = static_cast<int>(x), row = picture_.getHeight() - 1 - static_cast<int>(y);
        // The row is widened before the multiplication, and the factor 4 is the bytes of a pixel.
        // In a 480 x 800 picture the point (25, 50) is row 749, column 25, at byte (749 * 480 +
        // 25) * 4 = 1438180.
        const unsigned char* p =
            &picture_.getData()[(static_cast<std::size_t>(row) * picture_.getWidth() + column) * 4];
        // The alpha byte is left out, so comparisons see only the colour that resulted from
        // blending.
        return {p[0], p[1], p[2]};
    }

    // Scans x0 up to but not including x1, and likewise for y, so 0, 0, 480, 800 covers a whole
    // screen of that size. The box returned has inclusive ends.
    template <typename Test>
    Box find(int x0, int y0, int x1, int y1, Test test) const {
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

    // Filled by render, or loaded from a file by the capture test. It must be set before at or
    // find is called, and it keeps the old picture until it is replaced.
    engine::Image picture_;
};

}  // namespace

// The point (75, 50) lies under the red, green and blue boxes at once. Blue is added last but has
// the lower z, and red and green share a z, so green there needs both rules to hold.
TEST_F(RendererTest, ColourLayersAreDrawnInZThenArrivalOrderAndInvisibleOnesWithTheirChildrenAreNot) {
    engine::Scene* scene = boot();
    box(scene, Color4B(255, 0, 0, 255), 0, 0, 100, 100, 1);
    box(scene, Color4B(0, 255, 0, 255), 50, 0, 100, 100, 1);  // same z, later: on top
    box(scene, Color4B(0, 0, 255, 255), 0, 0, 200, 200, 0);   // lower z: below both
    engine::LayerColor* hidden = box(scene, Color4B(255, 255, 255, 255), 300, 300, 100, 100, 2);
    // Only the layer is hidden; its red child keeps its own visible flag. The child spans 310 to
    // 330 both ways, so the sample at (315, 315) would turn red if the renderer still went down
    // into it.
    hidden->setVisible(false);
    box(hidden, Color4B(255, 0, 0, 255), 10, 10, 20, 20);
    // A child below z 0 is drawn before its parent; one at 0 or above after it.
    engine::LayerColor* parent = box(scene, Color4B(255, 255, 255, 255), 300, 0, 100, 100, 3);
    // On screen this child spans x 300 to 500 and y 0 to 50, while its parent ends at x 400. At y
    // 25 the parent therefore wins at x 350 and the child is seen at x 450.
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

// Half opacity is 128 of 255, so white underneath keeps 255 * 127 / 255 = 127 in the channels the
// upper colour lacks. The tolerance of 1 allows for rounding.
TEST_F(RendererTest, OpacityAtHalfBlendsAndCascadesToChildrenWhileTheParentCascades) {
    engine::Scene* scene = boot();
    box(scene, Color4B(255, 255, 255, 255), 0, 0, 480, 800);
    box(scene, Color4B(0, 0, 255, 128), 0, 0, 100, 100);
    engine::Node* fading = engine::Node::create();
    // A plain node has no colour of its own to draw, so the grey at (250, 50) can only come from
    // its opaque black child taking on the 128.
    fading->setOpacity(128);
    scene->addChild(fading);
    box(fading, Color4B(0, 0, 0, 255), 200, 0, 100, 100);
    engine::Node* opaqueParent = engine::Node::create();
    // With cascading on, an opacity of 0 would make the child vanish, so the full red read at (50,
    // 250) depends on the switch on the next line.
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

// Here the transparency comes from the alpha of the layer's colour, not from an opacity set on a
// parent. If it were passed down, the window would blend with the dimmed white behind it and not
// read pure red.
TEST_F(RendererTest, AColourLayersAlphaDimsWhatIsUnderItButNotWhatItHolds) {
    engine::Scene* scene = boot();
    box(scene, Color4B(255, 255, 255, 255), 0, 0, 480, 800);
    // A popup: a half-dark overlay holding an opaque window, which holds its text in turn.
    engine::LayerColor* overlay = box(scene, Color4B(0, 0, 0, 128), 0, 0, 480, 800);
    engine::LayerColor* window = box(overlay, Color4B(255, 0, 0, 255), 100, 100, 200, 200);
    box(window, Color4B(0, 0, 255, 255), 50, 50, 20, 20);
    render();

    Rgb dimmed = at(20, 20);
    EXPECT_NEAR(dimmed[0], 127, 1);
    EXPECT_NEAR(dimmed[2], 127, 1);
    EXPECT_EQ(at(200, 200), kRed) << "the window keeps its own opacity";
    EXPECT_EQ(at(160, 160), kBlue);
    EXPECT_EQ(window->getDisplayedOpacity(), 255);
}

// The green box is added last and covers the same area. A cairo context given an invalid matrix
// stays in an error state and ignores later drawing, so one bad node let through could blank
// whatever follows it.
TEST_F(RendererTest, ANodeWithoutANumberForItsSizeOrPlaceIsSkippedAndTheRestIsStillDrawn) {
    engine::Scene* scene = boot();
    box(scene, Color4B(255, 0, 0, 255), 0, 0, std::nanf(""), 100);
    box(scene, Color4B(255, 0, 0, 255), std::nanf(""), 0, 100, 100);
    box(scene, Color4B(0, 255, 0, 255), 0, 0, 100, 100);
    render();
    EXPECT_EQ(at(50, 50), kGreen);
}

// After the quarter turn the bar covers x 230 to 250 and y 350 to 450, so the samples at y 445 and
// 355 are just inside its ends and the one at 455 just outside.
TEST_F(RendererTest, ScaleRotationAndAnchorPlaceALayerAndAZeroScaleDrawsNothing) {
    engine::Scene* scene = boot();
    // 100 x 20, turned a quarter clockwise about its centre at (240, 400): 20 wide, 100 high.
    engine::LayerColor* bar = box(scene, Color4B(0, 255, 0, 255), 0, 0, 100, 20);
    // A layer is placed by its corner until this is switched off. Without it, (240, 400) would be
    // the bar's corner and not its centre.
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    bar->setPosition(240, 400);
    bar->setRotation(90);
    engine::LayerColor* squashed = box(scene, Color4B(255, 0, 0, 255), 0, 600, 100, 100);
    // A scale of zero gives a matrix that cannot be inverted, which cairo treats as an error. The
    // blue layer added afterwards also has to appear, so the squashed one must not spoil the
    // drawing that follows.
    squashed->setScaleY(0);
    box(squashed, Color4B(255, 0, 0, 255), 0, 0, 100, 100);
    engine::LayerColor* doubled = box(scene, Color4B(0, 0, 255, 255), 300, 100, 50, 50);
    // The box 300..350 x 100..150 has its centre at (325, 125) and grows to 275..375 x 75..175.
    // Scaled from its corner it would reach 400 x 200 and cover the black sample at (380, 180).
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
    // A quarter of a second into a one-second fade is halfway through the first half, when red
    // turns to white, so green should be near 128. The wide limits leave room for frame steps.
    torvi_test::advance(0.25);
    render();
    Rgb early = at(240, 400);
    EXPECT_EQ(early[0], 255);
    EXPECT_GT(early[1], 60) << "the old scene is fading to white";
    EXPECT_LT(early[1], 200);
    // The total is now 0.75 seconds, halfway through the second half, when the white gives way to
    // blue: blue stays full while red falls from 255 towards 0.
    torvi_test::advance(0.5);
    render();
    Rgb late = at(240, 400);
    EXPECT_EQ(late[2], 255);
    EXPECT_GT(late[0], 60) << "the new scene comes out of the white";
    // This passes the one-second mark, so the transition has ended and no white may be left.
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
    // Doubled in width, the 40 x 20 picture covers x 60 to 140 but still only y 290 to 310. The
    // samples at 65 and 135 test the stretch and the mirroring together.
    wide->setPosition(100, 300);
    wide->setScaleX(2);
    wide->setFlippedX(true);  // blue on the left now, 60..140
    scene->addChild(wide);
    engine::Sprite* faded = engine::Sprite::create(file);
    faded->setPosition(300, 300);
    faded->setOpacity(128);
    // The tint multiplies channel by channel: (255, 0, 0) keeps its red and (0, 0, 255) loses its
    // blue. Opacity 128 over black then leaves about 128 of the red.
    faded->setColor(engine::Color3B(255, 255, 0));  // red stays red, blue turns black
    scene->addChild(faded);
    render();

    EXPECT_EQ(at(85, 100), kRed);
    EXPECT_EQ(at(115, 100), kBlue);
    EXPECT_EQ(at(125, 100), kBlack);
    EXPECT_EQ(at(100, 112), kBlack);
    EXPECT_EQ(at(300, 115), kRed);
    EXPECT_EQ(at(300, 85), kBlue);
    EXPECT_EQ(at(315, 100), kBlack);
    EXPECT_EQ(at(65, 300), kBlue);
    EXPECT_EQ(at(135, 300), kRed);
    EXPECT_EQ(at(145, 300), kBlack);
    Rgb halfRed = at(285, 300);
    EXPECT_NEAR(halfRed[0], 128, 1);
    EXPECT_EQ(halfRed[2], 0);
    EXPECT_EQ(at(315, 300), kBlack);
}

// The sheet stores its pictures trimmed or turned, and the sprites must undo both. Samples fall
// inside the visible part and also in the empty part of the untrimmed box.
TEST_F(RendererTest, SheetFramesShowTheirPartOfTheSheetUprightAndInTheirUntrimmedBox) {
    engine::Scene* scene = boot();
    // A 40 x 40 sheet: a 20 x 20 red frame at the top-left, and at x 20..40 a 40 x 20 frame
    // (red left, blue right) stored turned a quarter clockwise: 20 wide, 40 high, its left (red)
    // half in the top rows.
    std::string sheet = writePicture("sheet.png", 40, 40, [](int x, int y) {
        // The area below the red square is transparent, so reading too far down the sheet would
        // let the black background through.
        if (x < 20) return y < 20 ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 0, 0};
        return y < 20 ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 255, 255};
    });
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(sheet);
    ASSERT_NE(texture, nullptr);
    // The red square, trimmed out of a 40 x 40 picture and sitting at its right-top.
    engine::Sprite* trimmed = engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create(
        texture, engine::Rect(0, 0, 20, 20), false, engine::Vec2(10, 10), engine::Size(40, 40)));
    // The offset (10, 10) runs from the centre of the 40 x 40 box to the centre of the trimmed
    // part: 100 + 10 = 110, and half of 20 on either side gives 100 to 120.
    trimmed->setPosition(100, 100);  // box 80..120 x 80..120, red part 100..120 x 100..120
    scene->addChild(trimmed);
    // The rectangle gives the upright size, 40 x 20, although the turned frame takes 20 x 40
    // pixels of the sheet. Read literally, it would run from x 20 to 60, past the sheet's edge at
    // 40.
    engine::Sprite* turned = engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create(
        texture, engine::Rect(20, 0, 40, 20), true, engine::Vec2::ZERO, engine::Size(40, 20)));
    turned->setPosition(300, 100);  // upright 280..320 x 90..110
    scene->addChild(turned);
    render();

    EXPECT_EQ(at(110, 110), kRed);
    EXPECT_EQ(at(90, 90), kBlack);
    EXPECT_EQ(at(90, 110), kBlack);
    EXPECT_EQ(at(285, 100), kRed);
    EXPECT_EQ(at(315, 100), kBlue);
    EXPECT_EQ(at(300, 115), kBlack);
}

TEST_F(RendererTest, ALabelDrawsItsMeasuredLayoutAlignedInItsBoxWithItsShadowOffsetDownRight) {
    engine::Scene* scene = boot();
    // The green backdrop is neither yellow nor black, so the two searches below find only letters
    // and shadow.
    box(scene, Color4B(0, 128, 0, 255), 0, 0, 480, 800);
    engine::Label* label =
        engine::Label::createWithSystemFont("HHH", "RobotoCondensed-Bold.ttf", 60, engine::Size(400, 150),
                                            engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM);
    label->setTextColor(Color4B(255, 255, 0, 255));
    // Y points up here, so the height of -2 moves the shadow down. The blur of 0 keeps its edges
    // sharp enough to measure.
    label->enableShadow(Color4B::BLACK, engine::Size(2, -2), 0);
    label->setPosition(240, 500);  // box 40..440 x 425..575
    scene->addChild(label);
    render();

    Box text = find(0, 0, 480, 800, yellow);
    Box shadow = find(0, 0, 480, 800, black);
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(shadow.empty());
    // Right and bottom aligned: the letters end near the box's right edge and bottom.
    EXPECT_GT(text.maxX, 420);
    EXPECT_LE(text.maxX, 440);
    EXPECT_GE(text.minY, 425);
    // The box runs from y 425 to 575, so staying below its middle at 500 shows that the text sits
    // at the bottom.
    EXPECT_LT(text.maxY, 500);
    // The block is as wide as Pango measured it for the label.
    EXPECT_NEAR(text.maxX - text.minX, label->getTextSize().width, 12);
    // The shadow is the same letters two units right and two down.
    EXPECT_NEAR(shadow.maxX, text.maxX + 2, 1);
    // The letters cover most of the shadow, yet all four of its sides can be measured: the strip
    // showing below the letters gives its left and bottom edges, and the strip to their right its
    // right and top edges.
    EXPECT_NEAR(shadow.minX, text.minX + 2, 1);
    EXPECT_NEAR(shadow.minY, text.minY - 2, 1);
    EXPECT_NEAR(shadow.maxY, text.maxY - 2, 1);
}

namespace {
// Row i takes colour i % 4, so rows 4 to 7 repeat the colours of rows 0 to 3.
const Color4B kRowColours[] = {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255),
                               Color4B(255, 255, 0, 255)};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kGrey{100, 100, 100};
}  // namespace

// The screen of the sprite, the half-transparent layer, the turned sprite, the label with its
// shadow and the list of more rows than fit, captured to the share file and read back.
TEST_F(RendererTest, ACapturedScreenShowsEveryKindWhereItsNodesLayItOut) {
    engine::Scene* scene = boot();
    box(scene, Color4B(100, 100, 100, 255), 0, 0, 480, 800);
    std::string halves = redBluePicture("halves.png", 60, 40);
    engine::Sprite* sprite = engine::Sprite::create(halves);
    sprite->setPosition(80, 720);  // 50..110 x 700..740
    scene->addChild(sprite);
    // Black at 128 over grey 100 leaves 100 * 127 / 255, about 50, which is the value expected
    // inside 180..280 x 680..780.
    box(scene, Color4B(0, 0, 0, 128), 180, 680, 100, 100);
    std::string bar = redBluePicture("bar.png", 100, 20);
    engine::Sprite* turned = engine::Sprite::create(bar);
    turned->setPosition(400, 700);
    turned->setRotation(90);  // red end up: 390..410 x 650..750
    scene->addChild(turned);
    engine::Label* label =
        engine::Label::createWithSystemFont("Torvi", "RobotoCondensed-Bold.ttf", 50, engine::Size(440, 120),
                                            engine::TextHAlignment::RIGHT, engine::TextVAlignment::TOP);
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->enableShadow(Color4B::BLACK, engine::Size(2, -2), 0);
    label->setPosition(240, 560);  // box 20..460 x 500..620
    scene->addChild(label);
    auto* list = engine::ui::ListView::create();
    list->setContentSize(engine::Size(300, 200));  // 90..390 x 150..350
    list->setPosition(90, 150);
    for (int i = 0; i < 8; ++i) list->pushBackCustomItem(row(kRowColours[i % 4], 300, 50));  // 400 high
    scene->addChild(list);

    // Declared before the capture because the callback holds it by reference and is checked after
    // a frame has run, so it must outlive that frame.
    std::vector<std::pair<bool, std::string>> completions;
    engine::captureScreen([&](bool ok, const std::string& path) { completions.emplace_back(ok, path); },
                          "vendalix_screenshot.png");
    torvi_test::frames(1);
    // Stops the test here if the callback ran twice or not at all, since the next lines read the
    // first entry.
    ASSERT_EQ(completions.size(), 1u);
    ASSERT_TRUE(completions[0].first);
    EXPECT_EQ(completions[0].second, engine::FileUtils::getInstance().getWritablePath() + "vendalix_screenshot.png");
    // Replaces the fixture's picture with the saved file, so at and find below check what was
    // written to disk. No render call may come between, or it would overwrite the loaded picture.
    ASSERT_TRUE(picture_.initWithImageFile(completions[0].second));
    ASSERT_EQ(picture_.getWidth(), 480);
    ASSERT_EQ(picture_.getHeight(), 800);

    // The sprite, and around it.
    EXPECT_EQ(at(60, 720), kRed);
    EXPECT_EQ(at(100, 720), kBlue);
    EXPECT_EQ(at(115, 720), kGrey);
    EXPECT_EQ(at(80, 745), kGrey);
    // The layer: black at half over grey.
    EXPECT_EQ(at(230, 730), (Rgb{50, 50, 50}));
    EXPECT_EQ(at(175, 730), kGrey);
    EXPECT_EQ(at(285, 730), kGrey);
    // The turned sprite: its left (red) end up.
    EXPECT_EQ(at(400, 740), kRed);
    EXPECT_EQ(at(400, 660), kBlue);
    EXPECT_EQ(at(420, 700), kGrey);
    EXPECT_EQ(at(400, 755), kGrey);
    // The label: at the top right of its box, its shadow two down and two right.
    Box text = find(20, 500, 460, 620, yellow);
    // The area reaches 5 units further right and down than the one for the letters, because the
    // shadow may leave the label's box by 2 on those sides.
    Box shadow = find(20, 495, 465, 620, black);
    ASSERT_FALSE(text.empty());
    EXPECT_GT(text.maxX, 440);
    EXPECT_GT(text.maxY, 590);
    EXPECT_GT(text.minX, 240) << "right aligned: nothing in the left half of the box";
    EXPECT_GT(text.minY, 540) << "top aligned: nothing in the lower part of the box";
    EXPECT_TRUE(find(0, 360, 480, 500, yellow).empty()) << "nothing below the box";
    EXPECT_NEAR(shadow.maxX, text.maxX + 2, 1);
    EXPECT_NEAR(shadow.minY, text.minY - 2, 1);
    // The list: the first four rows fill its box from the top; the rest is cut off below it.
    EXPECT_EQ(at(240, 325), kRed);
    // Rows are 50 high and start at the top edge, 350, so row 0 covers 300 to 350, row 1 covers
    // 250 to 300, and each sample is at the middle of a row.
    EXPECT_EQ(at(240, 275), kGreen);
    EXPECT_EQ(at(240, 225), kBlue);
    EXPECT_EQ(at(240, 175), kYellow);
    // Unclipped, row 4 would fill y 100 to 150 and paint this point red.
    EXPECT_EQ(at(240, 140), kGrey) << "rows beyond the box are clipped";
    EXPECT_EQ(at(240, 60), kGrey);
    EXPECT_EQ(at(85, 300), kGrey);
    EXPECT_EQ(at(395, 300), kGrey);
}

TEST_F(RendererTest, AListDrawsItsRowsAtItsScrollOffsetInsideItsBoxOnly) {
    engine::Scene* scene = boot();
    auto* list = engine::ui::ListView::create();
    list->setContentSize(engine::Size(300, 200));
    list->setPosition(90, 150);
    for (int i = 0; i < 8; ++i) list->pushBackCustomItem(row(kRowColours[i % 4], 300, 50));
    scene->addChild(list);
    // The content is 400 high in a box of 200, so the end lies 200 units down and row 3 moves to y
    // 350 to 400. That would make (240, 355) yellow without clipping.
    list->jumpToBottom();  // rows 4..7 in the box
    box(scene, Color4B(255, 255, 255, 255), 0, 360, 480, 10);
    render();
    EXPECT_EQ(at(240, 325), kRed);
    EXPECT_EQ(at(240, 175), kYellow);
    EXPECT_EQ(at(240, 355), kBlack) << "the rows scrolled up out of the box are clipped";
    EXPECT_EQ(at(240, 365), kWhite) << "what is drawn after the list is not clipped";

    // Row 1 moves to the top edge, so the box shows rows 1 to 4: green, blue, yellow and, with the
    // colours starting over, red at the bottom.
    list->jumpToItem(1);
    render();
    EXPECT_EQ(at(240, 325), kGreen);
    EXPECT_EQ(at(240, 175), kRed);
}

TEST_F(RendererTest, NineSliceButtonsCheckBoxesAndEditBoxesShowTheirPicturesAndText) {
    engine::Scene* scene = boot();
    // 30 x 30: a red 10-pixel frame around a blue centre.
    std::string framed = writePicture("framed.png", 30, 30, [](int x, int y) {
        bool border = x < 10 || y < 10 || x >= 20 || y >= 20;
        return border ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 255, 255};
    });
    std::string green = writePicture("green.png", 40, 40, [](int, int) { return std::array<int, 4>{0, 255, 0, 255}; });
    std::string cross = writePicture("cross.png", 40, 40, [](int x, int y) {
        return x >= 15 && x < 25 && y >= 15 && y < 25 ? std::array<int, 4>{255, 255, 255, 255}
                                                      : std::array<int, 4>{0, 0, 0, 0};
    });

    // The rectangle marks the stretchable middle of the 30 x 30 picture, leaving 10 on each side.
    // At 200 x 100 the centre spans 10..190 x 10..90. Scaled as a whole, the border would be about
    // 67 wide and (15, 50) would be red.
    auto* nine = engine::ui::Scale9Sprite::create(framed, engine::Rect(10, 10, 10, 10));
    nine->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    nine->setPreferredSize(engine::Size(200, 100));
    nine->setPosition(0, 0);
    scene->addChild(nine);

    auto* button = engine::ui::Button::create(green);
    button->setPosition(engine::Vec2(300, 50));
    scene->addChild(button);

    auto* check = engine::ui::CheckBox::create(green, green, cross, green, cross);
    check->setPosition(engine::Vec2(400, 50));
    // The tick puts the cross picture over the green background. Only its middle 10 x 10 pixels
    // are opaque, so (400, 50) is white while (385, 50) still shows green.
    check->setSelected(true);
    scene->addChild(check);

    auto* field = engine::ui::EditBox::create(engine::Size(480, 70), framed);
    field->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    field->setPosition(engine::Vec2(0, 300));
    field->setFont("RobotoCondensed-Regular.ttf", 26);
    field->setFontColor(engine::Color3B::WHITE);
    field->setPlaceHolder("HHHH");
    // Placeholder and typed text get different colours, so the yellow and white searches tell
    // which of the two was drawn.
    field->setPlaceholderFontColor(engine::Color3B(255, 255, 0));
    scene->addChild(field);
    render();

    EXPECT_EQ(at(5, 50), kRed) << "the corners and edges keep 10 units";
    EXPECT_EQ(at(15, 50), kBlue) << "the centre stretches";
    EXPECT_EQ(at(195, 95), kRed);
    EXPECT_EQ(at(100, 50), kBlue);
    EXPECT_EQ(at(300, 50), kGreen);
    EXPECT_EQ(at(325, 50), kBlack);
    EXPECT_EQ(at(385, 50), kGreen);
    EXPECT_EQ(at(400, 50), kWhite) << "a ticked box shows its cross over its background";

    Box placeholder = find(0, 300, 480, 370, yellow);
    ASSERT_FALSE(placeholder.empty()) << "an empty box shows its placeholder";
    EXPECT_LT(placeholder.minX, 20) << "from the left edge";
    // The field covers y 300 to 370, with its middle at 335. The tolerance of 8 is there because
    // the drawn letters need not be centred within their line.
    EXPECT_NEAR((placeholder.minY + placeholder.maxY) / 2.0, 335, 8) << "centred up and down";

    field->setText("HHHH");
    render();
    EXPECT_TRUE(find(0, 300, 480, 370, yellow).empty());
    EXPECT_FALSE(find(0, 300, 480, 370, white).empty()) << "typed text in the font colour";
    field->setVisible(false);
    render();
    EXPECT_TRUE(find(0, 300, 480, 370, white).empty()) << "a hidden box shows nothing, background included";
}

TEST_F(RendererTest, ParticlesAreDrawnAtTheirWorldPointsInTheirColourAndAddUp) {
    engine::Scene* scene = boot();
    std::string dot = writePicture("dot.png", 8, 8, [](int, int) { return std::array<int, 4>{255, 255, 255, 255}; });
    auto* particles = engine::ParticleSystemQuad::createWithTotalParticles(50);
    particles->setTexture(engine::TextureCache::getInstance().addImage(dot));
    particles->setEmissionRate(1000);
    particles->setLife(10);
    // With no speed the particles stay where they were emitted, so they pile up on one point. The
    // life of 10 seconds keeps them alive through the few frames run here.
    particles->setSpeed(0);
    particles->setStartSize(20);
    particles->setEndSize(engine::ParticleSystemQuad::START_SIZE_EQUAL_TO_END_SIZE);
    particles->setStartColor(engine::Color4F(0.25f, 0, 0, 1));
    particles->setEndColor(engine::Color4F(0.25f, 0, 0, 1));
    particles->setBlendAdditive(true);
    particles->setPosition(240, 400);
    scene->addChild(particles);
    torvi_test::frames(3);
    // Each particle adds about 64 of red, a quarter of 255. Five or more pass 255 even if each is
    // rounded down to 63, so the sum is sure to be cut off at full red.
    ASSERT_GT(particles->getParticleCount(), 4);
    render();
    Rgb centre = at(240, 400);
    EXPECT_EQ(centre[0], 255) << "many additive particles on one point add up to full red";
    EXPECT_EQ(centre[1], 0);
    // A size of 20 centred on y 400 covers 390 to 410, so 409 is inside and 412 outside. The 8 x 8
    // picture is scaled to that size.
    EXPECT_EQ(at(240, 409), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(240, 412), kBlack) << "each particle is its size, centred on its point";
}
