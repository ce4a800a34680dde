// How long drawing one frame takes. A frame lasts 16.7 ms on the phone; drawing must take a
// small part of it.
#include <benchmark/benchmark.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/Renderer.h"

namespace {

void BM_RenderEmptyScreen(benchmark::State& state) {
    engine::Canvas canvas;
    for (auto _ : state) {
        engine::Renderer::getInstance().renderRunningScene(canvas);
        benchmark::DoNotOptimize(canvas.surface());
    }
}
BENCHMARK(BM_RenderEmptyScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
