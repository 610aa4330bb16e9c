/*
 * Builds the loading screen and drives it with a repeated pass that counts up to kLoadFrames and
 * widens the bar. The pass after the last count loads the resources, closes the screen and enters
 * the main view, in that order. The bar therefore shows counted passes, not how much has been
 * loaded.
 */
#include "game/screens/loading_view.h"

#include "engine/core/game_object.h"
#include "framework/bound_calls.h"
#include "framework/stage.h"
#include "framework/timer.h"
#include "game/screens/screen_kit.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/common/resource_mgr.h"
#include "game/screens/screen_flow.h"
#include "game/common/unshown_texts.h"
#include "game/common/text_table.h"

namespace game {

std::string LoadingView::NoticeText() {
  const char* sep = "\r\n";
  return std::string() + sep + Text("loading.registration") + sep + Text("loading.notice.piracy") + sep +
         Text("loading.notice.health") + sep + "    ";
}

void LoadingView::Build(pexa::Image2D& root) {
  const float w = pexa::Stage::width();
  const float h = pexa::Stage::height();
  Stretch(Img(&root, "loadingView/bg"));
  pexa::Image2D* logo = Img(&root, "loadingView/logo");
  // The logo is created before it is placed because its own height is needed: half of it plus 50
  // puts the top edge at y 50.
  Place(logo, Centre(w / 2, logo->height() / 2 + 50));
  pexa::Image2D* progress = Img(&root, "loadingView/progress", Centre(w / 2, h * 0.6f));
  // Anchored at its top-left corner so the horizontal scale grows it from the left edge.
  pexa::Image2D* bar = Img(progress, "loadingView/bar");
  Place(bar, TopLeft((progress->width() - bar->width()) / 2, (progress->height() - bar->height()) / 2));
  bar->scaleX(0);
  bar_ = bar;
  pexa::Text2D* notice = Txt(&root, TextStyle::Notice(), NoticeText());
  Place(notice, Centre(w / 2, h - 10 - notice->height() / 2));

  sdk::SendEvent(unshown::kLoadingBegun);
  pexa::Timer::FrameOnce(10, nullptr, [](const pexa::TimerData&) { sdk::Login(); });
  pexa::Bind(this).FrameLoop(1, [](LoadingView& v) { v.OnLoadPass(); });
}

void LoadingView::OnLoadPass() {
  // Passes 1 to 60 move the bar, with pass 30 at half. Pass 61 loads, so the bar has already been
  // set to full one pass earlier.
  if (count_ < kLoadFrames) {
    ++count_;
    if (pexa::Image2D* bar = bar_.Get()) bar->scaleX(static_cast<float>(count_) / kLoadFrames);
    return;
  }
  ResourceMgr::LoadResource();
  Close();
  if (ScreenFlow* shell = ScreenFlow::Get()) shell->EnterMainView();
}

}  // namespace game
