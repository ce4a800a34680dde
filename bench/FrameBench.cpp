// The frame: drawing a busy screen, and one turn of the frame loop with many actions and
// timers. Both are timed alone (there is no floor to set them beside) and watched against the
// figures measured before; a frame lasts 16.7 ms on the phone.
#include <functional>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/TextureCache.h"
#include "platform/engine/actions/Move.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Rotate.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/io/FileUtils.h"
#include "platform/engine/io/Image.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/LayerColor.h"
#include "platform/engine/scene/Scene.h"

namespace {

engine::Texture2D* tileTexture() {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            bool border = x < 3 || y < 3 || x >= 45 || y >= 45;
            rgba.insert(rgba.end(), {static_cast<unsigned char>(border ? 40 : 230), 200, 90, 255});
        }
    }
    engine::Image image;
    image.initWithRawData(rgba, 48, 48);
    return engine::TextureCache::getInstance().addImage(&image, "bench-tile");
}

// A board-like screen of 300 nodes: a background, 200 letter tiles (every fifth faded, every
// `turnEvery`-th turned), 50 labels with shadows and 49 half-transparent colour layers.
engine::Scene* busyScene(int turnEvery) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(30, 60, 120, 255)));
    engine::Texture2D* tile = tileTexture();
    for (int i = 0; i < 200; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(tile);
        sprite->setPosition(24 + (i % 10) * 48, 24 + (i / 10) * 38);
        if (i % turnEvery == 0) sprite->setRotation(15);
        if (i % 5 == 0) sprite->setOpacity(160);
        scene->addChild(sprite, 1);
    }
    for (int i = 0; i < 50; ++i) {
        engine::Label* label =
            engine::Label::createWithSystemFont("Palabra " + std::to_string(i), "RobotoCondensed-Regular.ttf", 26);
        label->enableShadow();
        label->setPosition(80 + (i % 4) * 110, 20 + (i / 4) * 60);
        scene->addChild(label, 2);
    }
    for (int i = 0; i < 49; ++i) {
        auto* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), 60, 30);
        layer->setPosition((i % 7) * 68, (i / 7) * 110);
        scene->addChild(layer, 3);
    }
    return scene;
}

// 300 nodes that move back and forth or turn for ever, and 20 timers, on one scene.
engine::Scene* movingScene() {
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < 300; ++i) {
        engine::Node* node = engine::Node::create();
        node->setPosition(static_cast<float>(i % 20) * 24, static_cast<float>(i / 20) * 50);
        if (i % 2 == 0) {
            node->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(12, 0)),
                                         engine::MoveBy::create(0.5f, engine::Vec2(-12, 0)))));
        } else {
            node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90)));
        }
        scene->addChild(node);
    }
    static int ticks[20];
    for (int i = 0; i < 20; ++i) {
        scene->getChildren()[static_cast<std::size_t>(i)]->schedule([i](float) { ++ticks[i]; }, 0.05f,
                                                                    "tick" + std::to_string(i));
    }
    return scene;
}

engine::Canvas& canvas() {
    static engine::Canvas c;
    return c;
}

// Shows a new scene on a fresh director: the cases run one after another.
void show(const std::function<engine::Scene*()>& make) {
    auto& director = engine::Director::getInstance();
    director.resetForTests();
    engine::FileUtils::getInstance().setAssetRoot(TORVI_ASSET_DIR);
    director.runWithScene(make());
    director.mainLoop(1.0f / 60);
}

const bench::Registrar registrar([] {
    // One tile in so many is turned (turned pictures are the slow case of cairo: 40 gives 5 of
    // them, as many as a busy screen shows; 7 gives 29).
    for (int turnEvery : {40, 7}) {
        bench::Case c;
        c.name = "render: a screen of 300 nodes, " + std::to_string(turnEvery == 40 ? 5 : 29) + " turned tiles";
        c.setUp = [turnEvery] { show([turnEvery] { return busyScene(turnEvery); }); };
        c.ours = [] {
            engine::Renderer::getInstance().renderRunningScene(canvas());
            bench::keep(canvas().surface());
        };
        c.reference = turnEvery == 40 ? "before: 1.1-2.1 ms" : "before: 4.2 ms";
        bench::add(c);
    }

    bench::Case loop;
    loop.name = "frame loop: 300 running actions and 20 timers, one frame";
    loop.setUp = [] { show(movingScene); };
    loop.ours = [] { engine::Director::getInstance().mainLoop(1.0f / 60); };
    loop.reference = "before: 9 us";
    bench::add(loop);
});

}  // namespace
