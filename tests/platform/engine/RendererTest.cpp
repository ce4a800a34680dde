#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/Director.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TransitionFade.h"
#include "support/Frames.h"

using engine::Color4B;

namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance().resetForTests(); }
    void TearDown() override { engine::Director::getInstance().resetForTests(); }

    engine::Scene* boot() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        torvi_test::frames(1);
        return scene;
    }

    engine::LayerColor* box(engine::Node* parent, Color4B color, float x, float y, float w, float h, int z = 0) {
        engine::LayerColor* layer = engine::LayerColor::create(color, w, h);
        layer->setPosition(x, y);
        parent->addChild(layer, z);
        return layer;
    }

    void render() {
        engine::Canvas canvas;
        engine::Renderer::getInstance().renderRunningScene(canvas);
        picture_ = canvas.toImage();
    }

    // The colour at a point of design space (origin bottom-left).
    Rgb at(float x, float y) const {
        int column = static_cast<int>(x), row = picture_.getHeight() - 1 - static_cast<int>(y);
        const unsigned char* p = &picture_.getData()[(static_cast<std::size_t>(row) * picture_.getWidth() + column) * 4];
        return {p[0], p[1], p[2]};
    }

    engine::Image picture_;
};

}  // namespace

TEST_F(RendererTest, ColourLayersAreDrawnInZThenArrivalOrderAndInvisibleOnesWithTheirChildrenAreNot) {
    engine::Scene* scene = boot();
    box(scene, Color4B(255, 0, 0, 255), 0, 0, 100, 100, 1);
    box(scene, Color4B(0, 255, 0, 255), 50, 0, 100, 100, 1);   // same z, later: on top
    box(scene, Color4B(0, 0, 255, 255), 0, 0, 200, 200, 0);    // lower z: below both
    engine::LayerColor* hidden = box(scene, Color4B(255, 255, 255, 255), 300, 300, 100, 100, 2);
    hidden->setVisible(false);
    box(hidden, Color4B(255, 0, 0, 255), 10, 10, 20, 20);
    // A child below z 0 is drawn before its parent; one at 0 or above after it.
    engine::LayerColor* parent = box(scene, Color4B(255, 255, 255, 255), 300, 0, 100, 100, 3);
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
    box(scene, Color4B(255, 255, 255, 255), 0, 0, 480, 800);
    box(scene, Color4B(0, 0, 255, 128), 0, 0, 100, 100);
    engine::Node* fading = engine::Node::create();
    fading->setOpacity(128);
    scene->addChild(fading);
    box(fading, Color4B(0, 0, 0, 255), 200, 0, 100, 100);
    engine::Node* opaqueParent = engine::Node::create();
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
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    bar->setPosition(240, 400);
    bar->setRotation(90);
    engine::LayerColor* squashed = box(scene, Color4B(255, 0, 0, 255), 0, 600, 100, 100);
    squashed->setScaleY(0);
    box(squashed, Color4B(255, 0, 0, 255), 0, 0, 100, 100);
    engine::LayerColor* doubled = box(scene, Color4B(0, 0, 255, 255), 300, 100, 50, 50);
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
    torvi_test::advance(0.25);
    render();
    Rgb early = at(240, 400);
    EXPECT_EQ(early[0], 255);
    EXPECT_GT(early[1], 60) << "the old scene is fading to white";
    EXPECT_LT(early[1], 200);
    torvi_test::advance(0.5);
    render();
    Rgb late = at(240, 400);
    EXPECT_EQ(late[2], 255);
    EXPECT_GT(late[0], 60) << "the new scene comes out of the white";
    torvi_test::advance(0.5);
    render();
    EXPECT_EQ(at(240, 400), kBlue);
}
