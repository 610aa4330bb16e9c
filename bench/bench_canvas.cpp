// One canvas frame at 1080 x 1920 as a popup over a screen shows it: a full-stage background,
// a full-stage dimming mask and a popup of 150 nodes (pictures and texts). Counters: the
// renderer's own CPU time per frame (rasterising included, GL submission not) and the pictures
// and glyphs rasterised per frame after the first (0: everything stays cached while on screen).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/assets/font.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/offscreen_platform.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_pointer.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace {

constexpr int kW = 1080, kH = 1920;

engine::UiNode* Picture(engine::GameObject* parent, const char* picture, engine::Vec2 pos, engine::Vec2 size) {
  engine::GameObject* g = engine::GameObject::Create(picture, parent);
  auto* node = g->AddComponent<engine::UiNode>();
  node->localPosition = pos;
  node->size = size;
  g->AddComponent<engine::UiImage>()->SetPicture(picture);
  return node;
}

void BuildPopupScreen() {
  engine::GameObject* canvas = engine::GameObject::Create("BenchCanvas");
  canvas->AddComponent<engine::Canvas>();
  Picture(canvas, "loadingView/bg", engine::Vec2(0), engine::Vec2(kW, kH));
  Picture(canvas, "sdk/mask", engine::Vec2(0), engine::Vec2(kW, kH));
  engine::GameObject* popup = Picture(canvas, "sdk/panel", engine::Vec2(0), engine::Vec2(960, 1400))->gameObject();
  std::shared_ptr<engine::Font> font = engine::Font::Load("gameFont");
  const char* pictures[] = {"loadingView/bar", "loadingView/logo", "sdk/btn", "loadingView/progress"};
  const char* texts[] = {"开始游戏", "金币 12345", "第 3 关", "<color=#feb376>传说</color>装备", "攻击+120"};
  for (int i = 0; i < 149; ++i) {
    engine::Vec2 pos((i % 6) * 150 - 375, (i / 6) * 52 - 620);
    if (i % 2 == 0) {
      Picture(popup, pictures[(i / 2) % 4], pos, engine::Vec2(130, 44));
    } else {
      engine::GameObject* g = engine::GameObject::Create("t" + std::to_string(i), popup);
      g->AddComponent<engine::UiNode>()->localPosition = pos;
      auto* t = g->AddComponent<engine::UiText>();
      t->SetFont(font);
      t->SetFontSize(28);
      t->outline = (i % 4) == 1;
      t->SetText(texts[(i / 2) % 5]);
    }
  }
}

void BM_CanvasFrame(benchmark::State& state) {
  engine::Clock::Install(std::make_shared<engine::ManualClock>(1767225600000));
  engine::OffscreenPlatform platform(kW, kH);
  {
    engine::Engine eng;
    if (!platform.Init(eng)) {
      state.SkipWithError(platform.error().c_str());
      return;
    }
    BuildPopupScreen();
    engine::Renderer* r = platform.renderer();
    r->SetSceneKeeping(false);  // every frame draws its scene, as a moving one does
    int before = r->canvas().rasterCount();
    eng.RunFrame(0.02);  // the first frame rasterises everything
    glFinish();
    double firstMs = r->stats().cpuMs;
    int first = r->canvas().rasterCount() - before;
    int start = r->canvas().rasterCount();
    double cpuMs = 0;
    for (auto _ : state) {
      r->OnRender();
      glFinish();
      cpuMs += r->stats().cpuMs;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["rendererCpuMs"] = cpuMs / n;
    state.counters["rasterized_per_frame"] = (r->canvas().rasterCount() - start) / n;
    state.counters["first_frame_rasterized"] = first;
    state.counters["first_frame_cpu_ms"] = firstMs;
    state.counters["canvasQuads"] = r->stats().canvasQuads;
    state.counters["drawCalls"] = r->stats().drawCalls;
    platform.Shutdown();
  }
  engine::Clock::Install(nullptr);
}
BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A steering drag over the popup screen: one pointer move per frame goes through hit-testing
// and the pointer routing. move_us is the cost of one move; tree_walk_us is what walking the
// canvas for the node list alone costs, which every move paid before the list was cached.
void BM_PointerDrag(benchmark::State& state) {
  engine::Clock::Install(std::make_shared<engine::ManualClock>(1767225600000));
  {
    engine::Engine eng;
    BuildPopupScreen();
    engine::GameObject* pad = engine::GameObject::Create("pad", engine::Canvas::main()->gameObject());
    auto* node = pad->AddComponent<engine::UiNode>();
    node->size = engine::Vec2(kW, 600);
    pad->AddComponent<engine::UiImage>();
    int moves = 0;
    pad->AddComponent<engine::UiPointerHandlers>()->Set(engine::PointerKind::Move, [&] { ++moves; });
    engine::UiSystem& ui = engine::UiSystem::Instance();
    ui.Attach(eng);
    ui.HandleEvent({engine::InputEventType::PointerDown, engine::Vec2(kW / 2, kH / 2)});
    float x = 0;
    auto m0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
      x = x > 400 ? 0 : x + 3;
      ui.HandleEvent({engine::InputEventType::PointerMove, engine::Vec2(kW / 2 + x, kH / 2)});
    }
    state.counters["move_us"] = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - m0).count() /
                                static_cast<double>(state.iterations());
    ui.HandleEvent({engine::InputEventType::PointerUp, engine::Vec2(kW / 2, kH / 2)});
    auto t0 = std::chrono::steady_clock::now();
    const int walks = 200;
    for (int i = 0; i < walks; ++i) benchmark::DoNotOptimize(engine::UiSystem::NodesInDrawOrder());
    state.counters["tree_walk_us"] =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / walks;
    state.counters["nodes"] = static_cast<double>(engine::UiSystem::NodesInDrawOrder().size());
    benchmark::DoNotOptimize(moves);
  }
  engine::Clock::Install(nullptr);
}
BENCHMARK(BM_PointerDrag);

}  // namespace
