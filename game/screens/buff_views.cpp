/*
 * Runs the two screens on which the player picks buffs. BuildOffer draws a random offer into
 * buffList and its cards; a tap or a finished take-all video ends in Take, which applies the
 * buffs, closes the screen and calls the subclass's Finish. GameBeginBuffView stops time while it
 * is open and passes on to GamePrepareView, while BuffView reports back to the level and can
 * replace its offer. Callbacks hold a Ref and test it, because a view may be gone when a video
 * ends.
 */
#include "game/screens/buff_views.h"

#include "engine/core/engine.h"
#include "framework/sound.h"
#include "framework/stage.h"
#include "game/level/level_mgr.h"
#include "game/player/buff_data.h"
#include "game/player/buff_module.h"
#include "game/player/player_sc.h"
#include "game/progression/talent_mgr.h"
#include "game/screens/buff_card.h"
#include "game/screens/game_prepare_view.h"
#include "game/screens/screen_kit.h"
#include "game/services/sdk.h"
#include "game/level/global_sc.h"
#include "game/common/unshown_texts.h"

namespace game {

namespace {
// Gives null both for a player that is missing and for one already destroyed, so callers need a
// single test.
PlayerSc* LivePlayer() {
  PlayerSc* sc = globalSc::playerSc.Get();
  return sc && !sc->IsDestroyed() ? sc : nullptr;
}
LevelMgr* LiveLevel() {
  LevelMgr* l = globalSc::levelMgr.Get();
  return l && !l->IsDestroyed() ? l : nullptr;
}
}  // namespace

float BuffChoiceView::BuildOffer(pexa::Image2D& root, bool isFreshBuff) {
  Backdrop(root);
  const float W = pexa::Stage::width(), H = pexa::Stage::height();
  PlayerSc* player = LivePlayer();
  buffList.clear();
  if (player) buffList = player->buffData.GetRndBuff(isFreshBuff);
  // With no cards both edges stay at mid-screen, so the title and the buttons below still get a
  // position.
  float top = H / 2, bottom = H / 2;
  engine::Ref<BuffChoiceView> self(this);
  for (int i = 0; i < static_cast<int>(buffList.size()); ++i) {
    pexa::Image2D* card = BuffCard::Create(&root, *player, buffList[i], true);
    // Spreads three cards with four equal gaps: with W 750 and w 200, s is 37.5 and the centres
    // are 137.5, 375 and 612.5. The player is not null here, as buffList is filled only when there
    // is one.
    const float w = card->width(), s = (W - 3 * w) / 4;
    Place(card, Centre(s + w / 2 + i * (s + w), H / 2));
    card->on(pexa::Event::click, [self, i] {
      if (BuffChoiceView* v = self.Get()) v->Choose(i);
    });
    top = H / 2 - card->height() / 2;
    bottom = H / 2 + card->height() / 2;
  }
  pexa::Image2D* title = Img(&root, "buffView/title");
  title->RatioSetWidth(W, true);
  Place(title, Bottom(W / 2, top - 50));
  return bottom;
}

void BuffChoiceView::Choose(int i) {
  if (i < 0 || i >= static_cast<int>(buffList.size())) return;
  Take({buffList[i]});
}

void BuffChoiceView::TakeAll() { Take(buffList); }

void BuffChoiceView::Take(const std::vector<BuffType>& types) {
  // One choice per screen: a card tapped while the take-all video plays, or two answers.
  if (taken_) return;
  PlayerSc* player = LivePlayer();
  if (!player) return;
  // Set only once a player is found, so a failed try leaves the screen usable, and before Close,
  // because GameBeginBuffView::OnDestroy reads it to decide whether to restart time.
  taken_ = true;
  // In card order, so a card that reads another's effect sees the earlier ones.
  for (BuffType t : types) player->buffData.PlayerGetBuff(t);
  Close();
  Finish();
}

namespace {
// The take-all button of either screen: a rewarded video, then all three cards.
void AskTakeAll(BuffChoiceView* view) {
  // Sent when the video is asked for, so it counts requests and not videos watched to the end.
  sdk::SendEvent("reward", unshown::kRewardAllBuffs);
  engine::Ref<BuffChoiceView> self(view);
  sdk::ShowVideo([self] {
    if (BuffChoiceView* v = self.Get(); v && !v->IsDestroyed()) v->TakeAll();
  });
}
}  // namespace

void GameBeginBuffView::Build(pexa::Image2D& root) {
  CatchPointer(root);
  const float bottom = BuildOffer(root, true);
  engine::Ref<GameBeginBuffView> self(this);
  pexa::Image2D* video = Btn(&root, "buffView/videoBtn", {}, [self] {
    if (GameBeginBuffView* v = self.Get()) AskTakeAll(v);
  });
  Place(video, Top(pexa::Stage::width() / 2, bottom + 30));
  pexa::SoundMgr::PlaySound("buff");
  // Nothing on the normal path here sets the scale back: after a choice that is left to the
  // count-in opened by Finish.
  engine::Engine::Get().SetTimeScale(0);
}

void GameBeginBuffView::OnDestroy() {
  // Cleared with the stage before a card was taken: the count-in that would resume the game
  // never comes.
  if (!taken_) engine::Engine::Get().SetTimeScale(1);
}

void GameBeginBuffView::Finish() {
  if (PlayerSc* player = LivePlayer(); player && player->buffModule) player->buffModule->ParkourRemoveShadow();
  pexa::Stage::AddViewCom<GamePrepareView>();
  sdk::SendNoviceEvent(unshown::kFirstBuffChosen);
}

void BuffView::Build(pexa::Image2D& root) {
  pexa::SoundMgr::PlaySound("buff");
  sdk::SendNoviceEvent(unshown::kBuffChoosing);
  BuildContent(root, false);
  CatchPointer(root);
  sdk::ShowInsert();
  sdk::ShowBanner();
}

// Pairs with ShowBanner in Build, so the banner also goes when the screen is destroyed without a
// choice.
void BuffView::OnDestroy() { sdk::HideBanner(); }

void BuffView::BuildContent(pexa::Image2D& root, bool isFreshBuff) {
  const float W = pexa::Stage::width();
  const float bottom = BuildOffer(root, isFreshBuff);
  engine::Ref<BuffView> self(this);
  pexa::Image2D* tips = Img(&root, "buffView/tips", Top(W / 2, bottom + 10));
  pexa::Image2D* videoReroll = Btn(&root, "buffView/freshBtn", {}, [self] {
    if (BuffView* v = self.Get()) v->VideoReroll();
  });
  // The button row starts 10 below the tips: cards ending at 700 and tips 30 high put it at 750.
  const float lineTop = bottom + 10 + tips->height() + 10;
  // The two columns stand 20 either side of the middle. With W 750 and a button 200 wide, the
  // centre is 255 and the right edge 355. The tips are moved to this column once the button's
  // width is known.
  const float rerollX = W / 2 - 20 - videoReroll->width() / 2;
  Place(videoReroll, Top(rerollX, lineTop));
  Place(tips, Top(rerollX, bottom + 10));
  freshBtn = videoReroll;
  pexa::Image2D* free = Btn(&root, "buffView/normalFresh", {}, [self] {
    if (BuffView* v = self.Get()) v->FreeReroll();
  });
  // Same place as the video re-roll button: RefreshRerollButtons shows exactly one of the two.
  Place(free, Top(rerollX, lineTop));
  pexa::Image2D* tag = Img(free, "buffView/numTag", TopLeft(223, -19));
  freshNumTxt = Txt(tag, TextStyle::Outlined(25), "0", Centre(28, 22));
  talentFreshBtn = free;
  pexa::Image2D* video = Btn(&root, "buffView/videoBtn", {}, [self] {
    if (BuffView* v = self.Get()) AskTakeAll(v);
  });
  Place(video, Top(W / 2 + 20 + video->width() / 2, lineTop));
  // Must come last, since it works through the three references set above.
  RefreshRerollButtons();
}

void BuffView::RefreshRerollButtons() {
  LevelMgr* level = LiveLevel();
  // Without a live level no free re-roll is left, so the video button is shown.
  const int32_t left = level ? level->freeFreshBuffTime : 0;
  const bool free = TalentMgr::IsGetRareTalent(RareTalentType::resetSkill) && left > 0;
  SetShown(talentFreshBtn.Get(), free);
  SetShown(freshBtn.Get(), !free);
  SetText(freshNumTxt.Get(), std::to_string(left));
}

void BuffView::Rebuild() {
  pexa::Image2D* root = pr();
  // A video can end after a card was taken, and a closed screen must not get a new offer.
  if (!root || closed()) return;
  // A completely new offer: the old cards and buttons go.
  std::vector<engine::GameObject*> old;
  // The children are copied first, so that destroying them cannot disturb the list being walked.
  for (engine::Transform* ch : root->gameobject()->transform().children()) old.push_back(ch->gameObject());
  for (engine::GameObject* g : old) engine::Destroy(g);
  BuildContent(*root, true);
}

void BuffView::VideoReroll() {
  sdk::SendEvent("reward", unshown::kRewardBuffReroll);
  engine::Ref<BuffView> self(this);
  sdk::ShowVideo([self] {
    if (BuffView* v = self.Get(); v && !v->IsDestroyed()) v->Rebuild();
  });
}

void BuffView::FreeReroll() {
  LevelMgr* level = LiveLevel();
  // Repeats the conditions that show the button, so a call from elsewhere cannot spend a re-roll
  // the player lacks.
  if (!level || level->freeFreshBuffTime <= 0 || !TalentMgr::IsGetRareTalent(RareTalentType::resetSkill)) return;
  // Counted down before Rebuild, which redraws the number: from 1 left it becomes 0 and the video
  // button takes over.
  level->freeFreshBuffTime -= 1;
  Rebuild();
}

void BuffView::Finish() {
  if (LevelMgr* level = LiveLevel()) level->OnBuffGet();
  sdk::SendNoviceEvent(unshown::kBuffChosen);
}

}  // namespace game
