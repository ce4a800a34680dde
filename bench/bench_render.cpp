// How long drawing one frame takes. A frame lasts 16.7 ms on the phone; drawing a busy screen
// must take a small part of it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/2d/Label.h"
#include "platform/engine/2d/Sprite.h"
#include "platform/engine/2d/TextureCache.h"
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

void BM_RenderScreenOf300Nodes(benchmark::State& state) {
    engine::FileUtils::getInstance().setAssetRoot(TORVI_ASSET_DIR);
    auto& director = engine::Director::getInstance();
    director.runWithScene(busyScene(static_cast<int>(state.range(0))));
    director.mainLoop(1.0f / 60);
    engine::Canvas canvas;
    for (auto _ : state) {
        engine::Renderer::getInstance().renderRunningScene(canvas);
        benchmark::DoNotOptimize(canvas.surface());
    }
    director.resetForTests();
}
// Argument: one tile in so many is turned (turned pictures are the slow case of cairo: 40 gives
// 5 of them, as many as a busy screen shows; 7 gives 29).
BENCHMARK(BM_RenderScreenOf300Nodes)->Unit(benchmark::kMillisecond)->Arg(40)->Arg(7);

}  // namespace

BENCHMARK_MAIN();
