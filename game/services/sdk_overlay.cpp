/*
 * Draws what the publishing services put on screen: the exit question, red tips and the demo
 * provider's ads. Install builds one full-stage layer and hands out the entry points: hooks to
 * sdk, and a view factory to DemoAdProvider. Later calls arrive through those, look the layer up
 * in gLayer again and hang their pictures on it; without a layer no picture is added. The ads'
 * close buttons only tell the provider, which drives the view in turn.
 */
#include "game/services/sdk_overlay.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "framework/stage.h"
#include "framework/timer.h"
#include "game/services/sdk.h"

namespace game {
namespace {

engine::Ref<pexa::Image2D> gLayer;
engine::Ref<pexa::Image2D> gExitPopup;

// Loads pictures of the services' own folder without disturbing the screens' folder.
pexa::Image2D* Picture(const std::string& name, pexa::Sprite2D* parent) {
  // The image folder is one setting for the whole stage, so it is copied before the change and put
  // back right after the load. A return between the two would leave the screens loading their
  // pictures from "sdk/".
  std::string saved = pexa::Stage::basePath;
  pexa::Stage::SetImgBasePath("sdk/");
  pexa::Image2D* img = pexa::Image2D::Create();
  img->loadImage(name);
  pexa::Stage::SetImgBasePath(saved);
  if (parent) parent->AddChild(img);
  return img;
}

pexa::Text2D* Label(const std::string& text, int size, const std::string& color, pexa::Sprite2D* parent) {
  pexa::Text2D* t = pexa::Text2D::Create();
  if (parent) parent->AddChild(t);
  t->fontSize(size);
  t->color(color);
  t->alignment(4);
  t->text(text);
  t->MiddlePivot();
  return t;
}

// A full-stage dimmed, hit-testable node: nothing beneath takes the pointer.
pexa::Image2D* Mask(pexa::Sprite2D* parent) {
  pexa::Image2D* mask = Picture("mask", parent);
  mask->width(pexa::Stage::width());
  mask->height(pexa::Stage::height());
  mask->mouseEnable(true);
  mask->on(pexa::Event::click, [] {});
  return mask;
}

pexa::Image2D* Button(const std::string& text, pexa::Sprite2D* parent, float x, float y, pexa::EventFun onClick) {
  pexa::Image2D* btn = Picture("btn", parent);
  btn->MiddlePivot();
  btn->pos(x, y);
  pexa::Text2D* label = Label(text, 32, "#FFFFFF", btn);
  // The position is in the button's own coordinates, so half its width and height centres the
  // label, whose pivot is its middle.
  label->pos(btn->width() / 2, btn->height() / 2);
  btn->on(pexa::Event::click, std::move(onClick));
  return btn;
}

// Leaves the reference empty, so calling it again, or for something never shown, does nothing.
void DestroyRef(engine::Ref<pexa::Image2D>& ref) {
  if (pexa::Image2D* n = ref.Get()) n->Destroy();
  ref.Reset();
}

// Holds at most one node of each ad kind, because every show first destroys the one before. The
// destructor takes down what is still up, since the close buttons keep a raw pointer to the
// provider that owns this view.
class OverlayDemoView : public DemoAdView {
 public:
  explicit OverlayDemoView(DemoAdProvider& provider) : provider_(&provider) {}
  ~OverlayDemoView() override {
    DestroyRef(video_);
    DestroyRef(insert_);
    DestroyRef(banner_);
  }

  void ShowVideo(int secondsLeft) override {
    DestroyRef(video_);
    pexa::Image2D* layer = gLayer.Get();
    if (!layer) return;
    const float w = pexa::Stage::width(), h = pexa::Stage::height();
    pexa::Image2D* root = Mask(layer);
    video_ = root;
    Label("广告视频播放中", 40, "#FFFFFF", root)->pos(w / 2, h * 0.4f);
    countDown_ = Label(CountText(secondsLeft), 32, "#FFE08A", root);
    countDown_->pos(w / 2, h * 0.4f + 70);
    // The click handler captures the provider and not the view, so it needs nothing from this
    // object when it runs.
    DemoAdProvider* provider = provider_;
    Button("关闭", root, w - 130, 90, [provider] { provider->CloseVideo(); });
  }
  void SetVideoCountDown(int secondsLeft) override {
    // HideVideo clears video_ but not countDown_, so the label is looked up through its reference
    // and a tick without a label changes nothing.
    if (pexa::Text2D* t = countDown_.Get()) t->text(CountText(secondsLeft));
  }
  void HideVideo() override { DestroyRef(video_); }

  void ShowInsert() override {
    DestroyRef(insert_);
    pexa::Image2D* layer = gLayer.Get();
    if (!layer) return;
    const float w = pexa::Stage::width(), h = pexa::Stage::height();
    pexa::Image2D* root = Mask(layer);
    insert_ = root;
    pexa::Image2D* panel = Picture("panel", root);
    panel->MiddlePivot();
    panel->pos(w / 2, h / 2);
    Label("插屏广告", 40, "#7A4A1E", panel)->pos(panel->width() / 2, 110);
    DemoAdProvider* provider = provider_;
    Button("关闭", panel, panel->width() / 2, panel->height() - 80, [provider] { provider->CloseInsert(); });
  }
  void HideInsert() override { DestroyRef(insert_); }

  void SetBannerVisible(bool visible) override {
    // Showing and hiding both begin by removing the old strip, so showing twice does not stack two
    // banners.
    DestroyRef(banner_);
    pexa::Image2D* layer = gLayer.Get();
    if (!visible || !layer) return;
    pexa::Image2D* strip = Picture("banner", layer);
    // With the pivot at the bottom left corner, the strip stands on the stage's lower edge
    // whatever its height: 100 high on a stage of 1334, it covers 1234 to 1334.
    strip->pivot(0, 1);
    strip->pos(0, pexa::Stage::height());
    Label("横幅广告", 30, "#FFFFFF", strip)->pos(strip->width() / 2, strip->height() / 2);
    banner_ = strip;
  }

 private:
  static std::string CountText(int s) { return std::to_string(s) + " 秒后获得奖励"; }

  DemoAdProvider* provider_;  // owns this view
  engine::Ref<pexa::Image2D> video_, insert_, banner_;
  engine::Ref<pexa::Text2D> countDown_;
};

}  // namespace

// Needs a live stage, whose size the layer copies once. May be called again: the earlier layer is
// destroyed first. When it returns early, no hooks or factory are set.
void SdkOverlay::Install(engine::GameObject* stageObj) {
  if (!stageObj || !pexa::Stage::stageSp) {
    engine::Log("sdk: no stage to put the overlay on");
    return;
  }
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
  // The layer spans the whole stage, so taking the pointer itself would block the screens beneath.
  // A Mask turns its own hit test on where a popup has to block them.
  layer->mouseEnable(false);
  gLayer = layer;

  // The hooks capture no layer, so they stay usable after Reset: the exit question is then
  // answered yes at once and tips show nothing.
  sdk::SetUiHooks({[](std::function<void(bool)> answer) { AskExit(std::move(answer)); },
                   [](const std::string& s) { ShowTips(s); }});
  DemoAdProvider::SetViewFactory([](DemoAdProvider& p) { return MakeDemoView(p); });
  // The factory is for providers made later; a demo provider already in place gets its view here.
  // The cast relies on demo mode meaning that the provider is a DemoAdProvider.
  if (sdk::Mode() == AdsMode::demo) {
    auto& demo = static_cast<DemoAdProvider&>(sdk::Provider());
    demo.SetView(MakeDemoView(demo));
  }
}

pexa::Image2D* SdkOverlay::layer() { return gLayer.Get(); }

bool SdkOverlay::exitAsked() { return static_cast<bool>(gExitPopup); }

void SdkOverlay::AskExit(std::function<void(bool)> answer) {
  pexa::Image2D* layer = gLayer.Get();
  if (!layer) {
    answer(true);
    return;
  }
  // One question at a time: a second request while the popup is up is dropped and its answer is
  // not called.
  if (gExitPopup) return;
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  pexa::Image2D* root = Mask(layer);
  gExitPopup = root;
  pexa::Image2D* panel = Picture("panel", root);
  panel->MiddlePivot();
  panel->pos(w / 2, h / 2);
  Label("确定退出游戏吗？", 38, "#7A4A1E", panel)->pos(panel->width() / 2, 120);
  // Both buttons need the one answer, so their copies of reply share it.
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
  auto reply = [shared](bool yes) {
    // The popup goes before the answer runs, so exitAsked is already false inside it and a new
    // question could be opened.
    DestroyRef(gExitPopup);
    if (*shared) (*shared)(yes);
  };
  Button("取消", panel, panel->width() / 2 - 130, panel->height() - 80, [reply] { reply(false); });
  Button("确定", panel, panel->width() / 2 + 130, panel->height() - 80, [reply] { reply(true); });
}

void SdkOverlay::ShowTips(const std::string& str) {
  pexa::Image2D* layer = gLayer.Get();
  if (!layer) return;
  pexa::Text2D* tip = Label(str, 30, "#FF0000", layer);
  tip->isBold(true);
  tip->pos(pexa::Stage::width() / 2, pexa::Stage::height() / 2);
  tip->mouseEnable(false);
  // The global scheduler, so a tip shown just before the stage clears still goes away.
  engine::Ref<pexa::Text2D> ref(tip);
  pexa::GlobalTimer::Once(
      kTipsMs, tip->gameobject(),
      [ref](const pexa::TimerData&) {
        // Install or Reset may have destroyed the layer before the time is up, hence the reference
        // and the check instead of a raw pointer.
        if (pexa::Text2D* t = ref.Get()) t->Destroy();
      },
      nullptr, true, false);
}

std::unique_ptr<DemoAdView> SdkOverlay::MakeDemoView(DemoAdProvider& provider) {
  return std::make_unique<OverlayDemoView>(provider);
}

// A view already given to a provider stays with it, but finds no layer and so draws nothing until
// the next Install.
void SdkOverlay::Reset() {
  DestroyRef(gExitPopup);
  DestroyRef(gLayer);
  DemoAdProvider::SetViewFactory(nullptr);
}

}  // namespace game
