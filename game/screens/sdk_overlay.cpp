/*
 * Draws the services' exit question, tips and demo ads on a layer of their own. Install makes the
 * layer, gives sdk the hooks that lead to AskExit and ShowTips, and supplies the demo provider
 * with a view. The exit question, the video and the interstitial are dimmed layers opened by Mask
 * and closed by CloseMask, which share one count: the first one up hides the 3D models and the
 * last one down shows them. A dimmed layer must therefore be closed with CloseMask and not with
 * DestroyRef alone, or the count stays too high. Reset takes the layer and the hooked view factory
 * away again.
 */
#include "game/screens/sdk_overlay.h"

#include <string>
#include <vector>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "framework/stage.h"
#include "framework/timer.h"
#include "game/screens/popup_base.h"
#include "game/screens/screen_kit.h"
#include "game/screens/screen_texts.h"
#include "game/services/sdk.h"
#include "game/common/text_table.h"

namespace game {
namespace {

engine::Ref<pexa::Image2D> gLayer;
engine::Ref<pexa::Image2D> gExitPopup;

// The screens' 3D models are drawn after the whole canvas, so they would show through any
// dimmed layer of the services: they are hidden while one is up and shown again after.
int gMasks = 0;
std::vector<engine::Ref<engine::GameObject>> gHiddenModels;

// Only models that are active now are hidden and remembered, so ShowScreenModels does not switch
// on one that a screen had turned off itself. The search covers the scene's root objects, not
// their children.
void HideScreenModels() {
  engine::Engine* eng = engine::Engine::TryGet();
  if (!eng) return;
  for (engine::GameObject* g : eng->scene().roots())
    if (g->layer() == engine::Renderer::kOverlayLayer && g->activeSelf() && !g->IsDestroyed()) {
      g->SetActive(false);
      gHiddenModels.emplace_back(g);
    }
}

void ShowScreenModels() {
  // A model destroyed while it was hidden gives null here and is skipped.
  for (auto& ref : gHiddenModels)
    if (engine::GameObject* g = ref.Get()) g->SetActive(true);
  gHiddenModels.clear();
}

TextStyle Dark(int32_t size) { return TextStyle::PanelBody().Size(size); }

// The services' buttons carry their label as text: the same picture serves every answer.
pexa::Image2D* Button(const std::string& text, pexa::Sprite2D* parent, float x, float y, pexa::EventFun onClick) {
  return LabelBtn(parent, "sdk/btn", Centre(x, y), text, TextStyle::Label().Outline(1, "#B8561D"), std::move(onClick));
}

// A dimmed layer that swallows every click not taken by its buttons.
pexa::Image2D* Mask(pexa::Sprite2D* parent) {
  pexa::Image2D* root = PopupLayer(parent, "sdk/mask");
  if (!root) return nullptr;
  root->on(pexa::Event::click, [] {});
  // Counted because dimmed layers can overlap: with the exit question over a video the count is 2,
  // and closing either leaves the models hidden until the other closes too.
  if (gMasks++ == 0) HideScreenModels();
  return root;
}

void DestroyRef(engine::Ref<pexa::Image2D>& ref) {
  if (pexa::Image2D* n = ref.Get()) n->Destroy();
  ref.Reset();
}

// Closes a layer Mask() made.
void CloseMask(engine::Ref<pexa::Image2D>& ref) {
  // An empty ref returns before the count is touched, so closing the same layer twice lowers it
  // once. Callers rely on this and close without asking whether anything is open.
  if (!ref.Get()) return;
  DestroyRef(ref);
  // Reset sets the count to zero directly, so it is tested before it is lowered and cannot go
  // negative.
  if (gMasks > 0 && --gMasks == 0) ShowScreenModels();
}

class OverlayDemoView : public DemoAdView {
 public:
  explicit OverlayDemoView(DemoAdProvider& provider) : provider_(&provider) {}
  // The two dimmed layers go through CloseMask so that a view dropped in the middle of an ad still
  // brings the models back. The banner never entered the count.
  ~OverlayDemoView() override {
    CloseMask(video_);
    CloseMask(insert_);
    DestroyRef(banner_);
  }

  void ShowVideo(int secondsLeft) override {
    // An earlier video layer has to go first: overwriting its ref would leave it on screen with
    // its share of the count never given back.
    CloseMask(video_);
    pexa::Image2D* layer = gLayer.Get();
    if (!layer) return;
    const float w = pexa::Stage::width(), h = pexa::Stage::height();
    pexa::Image2D* root = Mask(layer);
    video_ = root;
    Txt(root, TextStyle::Label().Size(40), Text("ad.video.playing"), Centre(w / 2, h * 0.4f));
    countDown_ = Txt(root, TextStyle::Label().Color("#FFE08A"), CountText(secondsLeft), Centre(w / 2, h * 0.4f + 70));
    DemoAdProvider* provider = provider_;
    // The button reports to the provider and does not close the layer itself; the layer goes when
    // HideVideo is called. The raw pointer is enough because the provider owns the view.
    Button(Text("ad.close"), root, w - 130, 90, [provider] { provider->CloseVideo(); });
  }
  void SetVideoCountDown(int secondsLeft) override {
    if (pexa::Text2D* t = countDown_.Get()) t->text(CountText(secondsLeft));
  }
  void HideVideo() override { CloseMask(video_); }

  void ShowInsert() override {
    CloseMask(insert_);
    pexa::Image2D* layer = gLayer.Get();
    if (!layer) return;
    const float w = pexa::Stage::width(), h = pexa::Stage::height();
    pexa::Image2D* root = Mask(layer);
    insert_ = root;
    // The panel carries its title ("插屏广告") in its art.
    pexa::Image2D* panel = Img(root, "sdk/panel", Centre(w / 2, h / 2));
    Txt(panel, Dark(30), Text(screenTexts::kInsertBody), Centre(panel->width() / 2, 140));
    DemoAdProvider* provider = provider_;
    Button(Text("ad.close"), panel, panel->width() / 2, panel->height() - 80, [provider] { provider->CloseInsert(); });
  }
  void HideInsert() override { CloseMask(insert_); }

  void SetBannerVisible(bool visible) override {
    // The strip is made afresh on each call, so showing it twice leaves one. It is not a dimmed
    // layer, so the 3D models stay visible beside it.
    DestroyRef(banner_);
    pexa::Image2D* layer = gLayer.Get();
    if (!visible || !layer) return;
    pexa::Image2D* strip = Img(layer, "sdk/banner", BottomLeft(0, pexa::Stage::height()));
    Txt(strip, TextStyle::Label().Size(30), Text("ad.banner"), CentreOf(strip));
    banner_ = strip;
  }

 private:
  static std::string CountText(int s) { return FormatText("ad.countdown", {std::to_string(s)}); }

  DemoAdProvider* provider_;  // owns this view
  engine::Ref<pexa::Image2D> video_, insert_, banner_;
  engine::Ref<pexa::Text2D> countDown_;
};

}  // namespace

void SdkOverlay::Install(engine::GameObject* stageObj) {
  if (!stageObj || !pexa::Stage::stageSp) {
    engine::Log("sdk: no stage to put the overlay on");
    return;
  }
  // A second Install replaces the earlier layer instead of stacking another on it.
  DestroyRef(gLayer);
  // A second parentless full-stage node on the canvas, after the root node: later siblings
  // are drawn on top, and Stage::ClearStage clears only the root node's children.
  pexa::Image2D* layer = pexa::Image2D::Create();
  if (!layer) return;
  engine::GameObject* g = layer->gameobject();
  g->SetName("SdkOverlay");
  g->transform().SetParent(&stageObj->transform(), false);
  layer->width(pexa::Stage::width());
  layer->height(pexa::Stage::height());
  layer->FreshSpritePos();
  // The layer spans the whole stage above the screens, so it must not take the clicks meant for
  // them.
  layer->mouseEnable(false);
  gLayer = layer;

  sdk::SetUiHooks({[](std::function<void(bool)> answer) { AskExit(std::move(answer)); },
                   [](const std::string& s) { ShowTips(s); }});
  DemoAdProvider::SetViewFactory([](DemoAdProvider& p) { return MakeDemoView(p); });
  if (sdk::Mode() == AdsMode::demo) {
    // The cast is not checked at run time; it rests on the mode test just above.
    auto& demo = static_cast<DemoAdProvider&>(sdk::Provider());
    demo.SetView(MakeDemoView(demo));
  }
}

pexa::Image2D* SdkOverlay::layer() { return gLayer.Get(); }

bool SdkOverlay::exitAsked() { return static_cast<bool>(gExitPopup); }

void SdkOverlay::AskExit(std::function<void(bool)> answer) {
  pexa::Image2D* layer = gLayer.Get();
  if (!layer) {
    // With no layer there is nowhere to ask, and the request counts as confirmed.
    answer(true);
    return;
  }
  // While one question is up, a further request is dropped and its answer is never called.
  if (gExitPopup) return;
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  pexa::Image2D* root = Mask(layer);
  gExitPopup = root;
  pexa::Image2D* panel = Img(root, "sdk/quitPanel", Centre(w / 2, h / 2));  // titled in its art
  Txt(panel, Dark(38), Text("quit.question"), Centre(panel->width() / 2, 140));
  // Both buttons need the one answer, so they share it through a pointer instead of each holding a
  // copy.
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
  auto reply = [shared](bool yes) {
    // The popup closes before the answer runs, so exitAsked() is already false inside it and it
    // may ask again.
    CloseMask(gExitPopup);
    if (*shared) (*shared)(yes);
  };
  Button(Text("quit.cancel"), panel, panel->width() / 2 - 130, panel->height() - 80, [reply] { reply(false); });
  Button(Text("quit.confirm"), panel, panel->width() / 2 + 130, panel->height() - 80, [reply] { reply(true); });
}

void SdkOverlay::ShowTips(const std::string& str) {
  pexa::Image2D* layer = gLayer.Get();
  if (!layer) return;
  pexa::Text2D* tip = Txt(layer, TextStyle::Tip(), str, StageCentre());
  // The global scheduler, so a tip shown just before the stage clears still goes away.
  engine::Ref<pexa::Text2D> ref(tip);
  pexa::GlobalTimer::Once(
      kTipsMs, tip->gameobject(),
      [ref](const pexa::TimerData&) {
        if (pexa::Text2D* t = ref.Get()) t->Destroy();
      },
      nullptr, true, false);
}

std::unique_ptr<DemoAdView> SdkOverlay::MakeDemoView(DemoAdProvider& provider) {
  return std::make_unique<OverlayDemoView>(provider);
}

void SdkOverlay::Reset() {
  // Closed while the count and the list are still whole, so the hidden models come back if this
  // was the only dimmed layer up. The two lines after it forget the rest without showing anything.
  CloseMask(gExitPopup);
  gMasks = 0;
  gHiddenModels.clear();
  DestroyRef(gLayer);
  DemoAdProvider::SetViewFactory(nullptr);
}

}  // namespace game
