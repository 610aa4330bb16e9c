#include "game/screens/loading_view.h"

#include "engine/core/game_object.h"
#include "framework/stage.h"
#include "framework/timer.h"
#include "game/services/sdk.h"
#include "game/shell/all_global.h"
#include "game/shell/resource_mgr.h"
#include "game/shell/stage_sc.h"

namespace game {

std::string LoadingView::registrationLine = "软件著作权登记号：待定";

std::string LoadingView::NoticeText() {
  const char* sep = "\r\n";
  return std::string() + sep + registrationLine + sep + "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。" + sep +
         "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。" + sep + "    ";
}

void LoadingView::Start() {
  pexa::Image2D* root = pr();
  if (!root) return;
  const float w = pexa::Stage::width();
  const float h = pexa::Stage::height();
  pexa::Stage::SetImgBasePath("loadingView/");

  pexa::Image2D* bg = pexa::Image2D::Create();
  bg->loadImage("bg");
  root->AddChild(bg);
  bg->width(w);
  bg->height(h);

  pexa::Image2D* logo = pexa::Image2D::Create();
  logo->loadImage("logo");
  root->AddChild(logo);
  logo->MiddlePivot();
  logo->pos(w / 2, logo->height() / 2 + 50);

  pexa::Image2D* progress = pexa::Image2D::Create();
  progress->loadImage("progress");
  root->AddChild(progress);
  progress->MiddlePivot();
  progress->pos(w / 2, h * 0.6f);

  // Anchored at its top-left corner so the horizontal scale grows it from the left edge.
  pexa::Image2D* bar = pexa::Image2D::Create();
  bar->loadImage("bar");
  progress->AddChild(bar);
  bar->pivot(0, 0);
  bar->pos((progress->width() - bar->width()) / 2, (progress->height() - bar->height()) / 2);
  bar->scaleX(0);
  bar_ = bar;

  pexa::Text2D* notice = pexa::Text2D::Create();
  root->AddChild(notice);
  notice->fontSize(20);
  notice->isBold(false);
  notice->color("#FFFFFF");
  notice->alignment(4);  // middle centre
  notice->lineSpacing(1.5f);
  notice->text(NoticeText());
  notice->MiddlePivot();
  notice->pos(w / 2, h - 10 - notice->height() / 2);

  sdk::SendEvent("开始加载");
  pexa::Timer::FrameOnce(10, nullptr, [](const pexa::TimerData&) { sdk::Login(); });
  engine::Ref<LoadingView> self(this);
  pexa::Timer::FrameLoop(1, root->gameobject(), [self](const pexa::TimerData&) {
    if (LoadingView* v = self.Get()) v->OnLoadPass();
  });
}

void LoadingView::OnLoadPass() {
  if (count_ < kLoadFrames) {
    ++count_;
    if (pexa::Image2D* bar = bar_.Get()) bar->scaleX(static_cast<float>(count_) / kLoadFrames);
    return;
  }
  ResourceMgr::LoadResource();
  if (pexa::Image2D* root = pr()) root->Destroy();
  if (StageSc* shell = allGlobal::stageSc.Get()) shell->EnterMainView();
}

}  // namespace game
