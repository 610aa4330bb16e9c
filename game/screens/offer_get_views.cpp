/*
 * Shows a reward popup whose subclass supplies the pictures through Look and the payment through
 * Pay. Both buttons ask the ad service for a video and get the answer in a callback, which holds a
 * Ref and leaves the popup alone if it is gone by then. The paying answers meet in PayAndClose,
 * which pays, saves and closes.
 */
#include "game/screens/offer_get_views.h"

#include "framework/storage.h"
#include "game/screens/screen_kit.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/progression/offer_rules.h"
#include "game/screens/screen_flow.h"
#include "game/common/unshown_texts.h"

namespace game {

void OfferGetView::Build(pexa::Image2D& root) {
  const OfferLook look = Look();
  engine::Ref<OfferGetView> self(this);
  const std::string dir = "propGetView/";
  pexa::Image2D* zone = Img(&root, dir + look.zone, StageCentre());
  Img(zone, dir + "shine", TopLeft(77, 38));
  Img(zone, dir + look.stack, TopLeft(157, 116));
  // The amount is a picture whose name is built from the number, such as x5000, so a change to the
  // offer amounts needs matching pictures.
  Img(zone, dir + look.amount, Centre(227, 286));
  if (look.tip) Img(zone, dir + look.tip, TopLeft(19, 319));
  Btn(zone, dir + "cancel", TopLeft(35, 355), [self] {
    if (OfferGetView* v = self.Get()) v->OnCancel();
  });
  Btn(zone, dir + "videoBtn", TopLeft(240, 355), [self] {
    if (OfferGetView* v = self.Get()) v->OnVideo();
  });
  sdk::SendEvent("power", look.label);
  sdk::ShowInsert();
  sdk::ShowBigNative();
}

// Counterpart of the ShowBigNative call in Build, placed here so that it does not depend on which
// button closed the popup.
void OfferGetView::OnDestroy() { sdk::HideBigNative(); }

void OfferGetView::OnVideo() {
  engine::Ref<OfferGetView> self(this);
  sdk::ShowVideo([self] {
    if (OfferGetView* v = self.Get()) v->PayAndClose();
  });
  sdk::SendEvent("reward", Look().label);
  if (IsDiamond()) sdk::SendEvent("diamond_lack", int64_t{1});
  // A video that is not watched to the end never calls back: the popup stays open.
}

void OfferGetView::OnCancel() {
  engine::Ref<OfferGetView> self(this);
  // Read now, because the failure callback still reports the diamond event when the popup no
  // longer exists.
  const bool diamond = IsDiamond();
  sdk::ShowHidenVideo(
      [self] {
        if (OfferGetView* v = self.Get()) v->PayAndClose();
      },
      [self, diamond] {
        if (diamond) sdk::SendEvent("diamond_lack", int64_t{0});
        if (OfferGetView* v = self.Get()) v->Close();
      });
}

void OfferGetView::PayAndClose() {
  // Two answers (two presses before the first video answered) still pay once.
  if (paid_) return;
  // Set before Pay, so an answer arriving during the payment is already turned away. Saving comes
  // after Pay so that the reward is part of what is stored.
  paid_ = true;
  Pay();
  pexa::StorageMgr::Save();
  Close();
}

int32_t CoinGetView::OfferCoin() { return OfferRules::OfferCoin(allGlobal::storage); }

OfferLook CoinGetView::Look() const {
  return {"coinZone", "coinStack", "x" + std::to_string(OfferCoin()), "coinTip", unshown::kOfferCoin};
}

void CoinGetView::Pay() const { OfferRules::PayCoinOffer(allGlobal::storage); }

int32_t DiamondGetView::OfferDiamond() { return OfferRules::OfferDiamond(allGlobal::storage); }

OfferLook DiamondGetView::Look() const {
  return {"diamondZone", "diamondStack", "x" + std::to_string(OfferDiamond()), "diamondTip", unshown::kOfferDiamond};
}

void DiamondGetView::Pay() const { OfferRules::PayDiamondOffer(allGlobal::storage); }

OfferLook PhyGetView::Look() const { return {"phyZone", "phyStack", "x30", nullptr, unshown::kOfferStamina}; }

void PhyGetView::Pay() const {
  ScreenFlow* shell = ScreenFlow::Get();
  // Falls back to a cap of 30 without a ScreenFlow, the same value MainView::Refresh uses.
  OfferRules::PayPhyOffer(allGlobal::storage, shell ? shell->maxPhyNum() : 30);
}

}  // namespace game
