#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include "app/config/TextResources.h"
#include "bench/support/RunningGame.h"
#include "platform/render/SceneRenderer.h"
#include "platform/window/GlWindow.h"

namespace render {
namespace {

// The world of the running game drawn at 720 × 1280 into a hidden window, under whatever OpenGL
// the display gives (scripts/with-virtual-display for Mesa's software renderer): the scene walk,
// the draw calls and the wait for the picture. The game's frame runs outside the timing.
void BM_SceneRendererFrameInALevel(benchmark::State& state) {
    bench::RunningGame& game = bench::Game();
    window::GlWindow window({.width = 720, .height = 1280, .visible = false});
    game.host.screen().setSize(window.width(), window.height());
    SceneRenderer renderer(tessera::ResourceDirectory() / "art");
    renderer.Draw(game.host, window.width(), window.height());  // the meshes uploaded
    for (auto _ : state) {
        state.PauseTiming();
        game.host.runFrames(1);
        state.ResumeTiming();
        renderer.Draw(game.host, window.width(), window.height());
        glFinish();
    }
}
BENCHMARK(BM_SceneRendererFrameInALevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace render

BENCHMARK_MAIN();
