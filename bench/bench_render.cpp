// One frame of the gallery scene with a canvas of 150 nodes (pictures and texts), rendered
// offscreen at 540 x 960. Counters: the renderer's own CPU time per frame (without waiting
// for the rasteriser) and the draw calls.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/gallery.h"
#include "engine/assets/font.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/offscreen_platform.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_text.h"

namespace {

// Lays a canvas grid over the gallery scene and times rendering alone. After one full frame has
// filled the caches, the loop calls the renderer directly, so no updates or physics run between
// draws, and reads its statistics after each one. The manual clock is installed before the engine
// exists and removed after it is gone, and the platform outlives the engine too. Nodes alternate
// by index between picture and text, six to a row: node 8 is a picture at x = -40, y = -404 using
// entry 8 / 2 % 5 = 4.
void AddCanvasNodes(int count) {
  engine::GameObject* canvas = engine::GameObject::Create("BenchCanvas");
  canvas->AddComponent<engine::Canvas>();
  std::shared_ptr<engine::Font> font = engine::Font::Load("gameFont");
  const char* pictures[] = {"loadingView/bar", "loadingView/logo", "sdk/btn", "sdk/panel", "loadingView/progress"};
  const char* texts[] = {"开始游戏", "金币 12345", "第 3 关", "<color=#feb376>传说</color>装备", "攻击+120"};
  for (int i = 0; i < count; ++i) {
    engine::GameObject* g = engine::GameObject::Create("n" + std::to_string(i), canvas);
    auto* node = g->AddComponent<engine::UiNode>();
    node->localPosition = engine::Vec2((i % 6) * 80 - 200, (i / 6) * 36 - 440);
    if (i % 2 == 0) {
      node->size = engine::Vec2(70, 30);
      g->AddComponent<engine::UiImage>()->SetPicture(pictures[(i / 2) % 5]);
    } else {
      auto* t = g->AddComponent<engine::UiText>();
      t->SetFont(font);
      t->SetFontSize(18);
      // Texts have odd indices, so this outlines every second one: 1, 5 and 9, but not 3 or 7.
      t->outline = (i % 4) == 1;
      t->SetText(texts[(i / 2) % 5]);
    }
  }
}

void BM_RenderFrame(benchmark::State& state) {
  engine::Clock::Install(std::make_shared<engine::ManualClock>(1767225600000));
  engine::OffscreenPlatform platform(540, 960);
  {
    engine::Engine eng;
    if (!platform.Init(eng)) {
      state.SkipWithError(platform.error().c_str());
      return;
    }
    int models = app::BuildGallery(eng);
    AddCanvasNodes(150);
    eng.RunFrame(0.02);  // warm caches: meshes, pictures and glyphs are made once
    // Waits out the first frame's GPU work, so it is not charged to the first timed draw.
    glFinish();
    engine::Renderer* r = platform.renderer();
    double cpuMs = 0, totalMs = 0;
    int calls = 0;
    for (auto _ : state) {
      auto t0 = std::chrono::steady_clock::now();
      r->OnRender();
      glFinish();
      totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      cpuMs += r->stats().cpuMs;
      // Overwritten, not summed: the counter reports the last draw's figure.
      calls = r->stats().drawCalls;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["rendererCpuMs"] = cpuMs / n;
    state.counters["frameWithRasterMs"] = totalMs / n;
    state.counters["drawCalls"] = calls;
    state.counters["models"] = models;
    state.counters["meshInstances"] = r->stats().meshInstances;
    state.counters["canvasQuads"] = r->stats().canvasQuads;
    platform.Shutdown();
  }
  engine::Clock::Install(nullptr);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
