// BM_RenderFrame: one frame of the gallery scene (every model, every parkour segment among
// them) with a canvas of 150 nodes (pictures and texts), rendered offscreen at 540 x 960.
// BM_RenderParkour: the heaviest frame of a run: the densest stretch of the densest parkour
// segment seen from the run camera, with the player, the theme's sky and fog, at 1080 x 1920.
// Counters: the renderer's own CPU time per frame (gathering, culling, sorting: without the
// GL calls and without waiting for the rasteriser), the frame with rasterising, the draw calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include <filesystem>

#include "app/gallery.h"
#include "bench/bench_world.h"
#include "engine/assets/prefab_loader.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sky.h"
#include "game/level/game_config.h"
#include "game/level/seg_mgr.h"
#include "game/common/resource_mgr.h"
#include "game/flow/shell_reset.h"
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

// CPU time of every thread of the process (the rasteriser's included), in milliseconds: what a
// frame costs whatever else the machine is running.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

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

// Renders the prepared frame once per iteration and reports per frame: the renderer's own CPU
// time, the frame with the rasteriser's work (glFinish), every thread's CPU time, the draw calls,
// and with `canvas` the canvas's share.
void TimeFrames(benchmark::State& state, engine::Renderer& r, bool canvas) {
  double cpuMs = 0, totalMs = 0, canvasMs = 0, allCpuMs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    double c0 = ProcessCpuMs();
    r.OnRender();
    glFinish();
    allCpuMs += ProcessCpuMs() - c0;
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    cpuMs += r.stats().cpuMs;
    canvasMs += r.stats().canvasCpuMs;
  }
  double n = static_cast<double>(state.iterations());
  state.counters["rendererCpuMs"] = cpuMs / n;
  if (canvas) state.counters["canvasCpuMs"] = canvasMs / n;
  state.counters["frameWithRasterMs"] = totalMs / n;
  state.counters["allThreadsCpuMs"] = allCpuMs / n;
  state.counters["drawCalls"] = r.stats().drawCalls;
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
    glFinish();
    engine::Renderer* r = platform.renderer();
    r->SetSceneKeeping(false);  // every frame draws its scene, as a moving one does
    TimeFrames(state, *r, true);
    state.counters["models"] = models;
    state.counters["meshInstances"] = r->stats().meshInstances;
    state.counters["meshesWorkedOut"] = r->stats().meshesWorkedOut;
    state.counters["canvasQuads"] = r->stats().canvasQuads;
    platform.Shutdown();
  }
  engine::Clock::Install(nullptr);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

size_t ObjectsIn(const engine::GameObject* g) {
  size_t n = 1;
  for (engine::Transform* ch : g->transform().children()) n += ObjectsIn(ch->gameObject());
  return n;
}

// The parkour segment model with the most objects.
std::string DensestSegmentModel() {
  std::string best;
  size_t most = 0;
  std::filesystem::path dir = std::filesystem::path(KIVARO_ASSET_DIR) / "prefabs/segments";
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    if (f.path().extension() != ".json") continue;
    std::string path = "prefabs/segments/" + f.path().stem().string();
    engine::GameObject* seg = engine::PrefabLoader::Load(path);
    if (seg && ObjectsIn(seg) > most) most = ObjectsIn(seg), best = path;
  }
  return best;
}

void BM_RenderParkour(benchmark::State& state) {
  engine::Clock::Install(std::make_shared<engine::ManualClock>(1767225600000));
  engine::SetLogSink([](const std::string&) {});
  game::ResetShellState();
  engine::OffscreenPlatform platform(1080, 1920);
  {
    engine::Engine eng;
    if (!platform.Init(eng)) {
      state.SkipWithError(platform.error().c_str());
      return;
    }
    game::ResourceMgr::LoadResource();
    bench::AddStage();
    engine::GameObject* camObj = bench::AddMainCamera();
    std::string model = DensestSegmentModel();
    engine::GameObject* segModel = model.empty() ? nullptr : engine::PrefabLoader::Load(model);
    engine::GameObject* player = game::InstantiateModel(game::ResourceMgr::kivaroPref);
    if (!segModel || !player) {
      state.SkipWithError("no segment or player model");
      return;
    }
    game::SegMgr seg(engine::Instantiate(segModel), engine::Vec3(0));
    engine::RenderSettings::SetSkybox(engine::SkyMaterial::Load("SkyBox/forest/forestSkyBox"));
    // The run camera behind and above a player facing +x, as the camera component places it.
    const engine::Quat facing = engine::Euler(0, 90, 0);
    auto* cam = camObj->GetComponent<engine::Camera>();
    cam->nearClipPlane = 10;
    camObj->transform().SetRotation(facing * engine::Euler(game::GameConfig::runCameraRot));
    player->transform().SetRotation(facing);
    auto placeAt = [&](float x) {
      player->transform().SetPosition(engine::Vec3(x, 0, 0));
      engine::Vec3 eye = engine::Vec3(x, 0, 0) + facing * game::GameConfig::runCameraVec;
      camObj->transform().SetPosition(engine::Vec3(eye.x, eye.y, 0));
    };
    engine::Renderer* r = platform.renderer();
    r->SetSceneKeeping(false);  // every frame draws its scene, as a moving one does
    // The stretch where the camera sees the most.
    float bestX = seg.beginPos.x;
    int most = -1;
    for (float x = seg.beginPos.x; x <= seg.endPos.x; x += 4) {
      placeAt(x);
      eng.RunFrame(0.02);
      if (r->stats().meshInstances > most) most = r->stats().meshInstances, bestX = x;
    }
    placeAt(bestX);
    eng.RunFrame(0.02);
    glFinish();
    TimeFrames(state, *r, false);
    state.counters["meshInstances"] = r->stats().meshInstances;
    state.SetLabel(model.substr(model.rfind('/') + 1));
    seg.Destroy();
    platform.Shutdown();
  }
  game::ResetShellState();
  engine::SetLogSink(nullptr);
  engine::Clock::Install(nullptr);
}
BENCHMARK(BM_RenderParkour)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
