// The hit-point bars of enemies: a small bar over an ordinary enemy that follows its
// "BurnPoint", or the wide bar fixed at the top of the screen for an elite or a boss. Both
// have a trailing bar that shrinks behind the real one after each hit.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"

#include "framework/ease_fun.h"
#include "framework/sprite.h"
#include "framework/stage.h"
#include "framework/timer.h"
#include "framework/tween.h"
#include "game/enemy/enemy_base.h"
#include "game/level/enemy_data_mgr.h"
#include "game/enemy/enemy_run.h"
#include "game/common/hp_bar.h"
#include "game/level/run_context.h"

namespace game {

namespace {

pexa::Image2D* Picture(pexa::Sprite2D* parent, const std::string& name) {
  pexa::Image2D* img = pexa::Image2D::Create();
  parent->AddChild(img);
  img->loadImage("inGameView/" + name);
  return img;
}

// The wide bars of elites and bosses fighting at once stack down from the first one's place, each
// in the first free row, so that none covers another. The run keeps the list.
struct WideBarList {
  std::vector<engine::Ref<pexa::Image2D>> bars;
};

std::vector<engine::Ref<pexa::Image2D>>& WideBars() { return RunContext::Get().Part<WideBarList>().bars; }

float WideBarY(float rowHeight) {
  constexpr float kFirstY = 160;
  auto& bars = WideBars();
  std::erase_if(bars, [](const engine::Ref<pexa::Image2D>& b) { return !b.Get(); });
  for (int row = 0;; ++row) {
    const float y = kFirstY + row * rowHeight;
    bool free = true;
    for (const auto& b : bars) free = free && std::fabs(b.Get()->y() - y) > 1;
    if (free) return y;
  }
}

// The small bars of a crowd would cover one another: each shown bar is nudged up in small steps
// until the bars shown before it cover no more than a small share of it. A bar keeps its lift
// while that still fits and lowering gains little, so the bars do not jitter as enemies sway.
// Only shown bars are listed (in the order they were shown), so a bar's scan is over the few on
// screen, never over every enemy alive.
struct ShownBar {
  engine::Ref<pexa::Image2D> back;
  float lift = 0;
};
struct ShownBarList {
  std::vector<ShownBar> bars;
};

float CoveredArea(float x, float y, float w, float h, const pexa::Image2D* other) {
  const float ow = std::min(x + w * 0.5f, other->x() + other->width() * 0.5f) -
                   std::max(x - w * 0.5f, other->x() - other->width() * 0.5f);
  const float oh = std::min(y + h * 0.5f, other->y() + other->height() * 0.5f) -
                   std::max(y - h * 0.5f, other->y() - other->height() * 0.5f);
  return ow > 0 && oh > 0 ? ow * oh : 0;
}

void PlaceOrdinaryBar(pexa::Image2D* back, float x, float y) {
  constexpr float kStep = 4;
  constexpr int kMaxSteps = 40;
  constexpr float kShare = 0.1f;
  auto& bars = RunContext::Get().Part<ShownBarList>().bars;
  std::erase_if(bars, [](const ShownBar& b) { return !b.back.Get(); });
  auto mine = std::find_if(bars.begin(), bars.end(), [&](const ShownBar& b) { return b.back.Get() == back; });
  if (!back->visible()) {
    if (mine != bars.end()) bars.erase(mine);
    back->pos(x, y);
    return;
  }
  if (mine == bars.end()) mine = bars.insert(bars.end(), ShownBar{engine::Ref<pexa::Image2D>(back), 0});
  const float w = back->width(), h = back->height();
  auto fits = [&](float lift) {
    for (auto b = bars.begin(); b != mine; ++b) {
      const pexa::Image2D* other = b->back.Get();
      if (other->visible() && CoveredArea(x, y - lift, w, h, other) > kShare * w * h) return false;
    }
    return true;
  };
  float lowest = kMaxSteps * kStep;
  for (int k = 0; k < kMaxSteps; ++k)
    if (fits(k * kStep)) {
      lowest = k * kStep;
      break;
    }
  if (!fits(mine->lift) || lowest <= mine->lift - 2 * kStep) mine->lift = lowest;
  back->pos(x, y - mine->lift);
}

}  // namespace

void EnemyBase::CreateHpBar() {
  if (barCreated_) return;
  pexa::Image2D* root = EnemyRun::Get().BarRoot();
  if (!root) return;
  barCreated_ = true;
  pexa::Image2D* back = HpBar::Frame(root, IsNormalEnemy ? "inGameView/hpBack" : "inGameView/eliteBack");
  hpBack = back;
  if (IsNormalEnemy) {
    hpTween = HpBar::Fill(back, "inGameView/hpTween");
    hpBar = HpBar::Fill(back, "inGameView/enemyBar");
    engine::Vec2 at = pexa::Stage::WorldPosToStage(Pos());
    back->pos(at.x, at.y - hpUiUpY);
  } else {
    back->pos(pexa::Stage::width() * 0.5f, WideBarY(back->height() * 1.5f + 8));
    WideBars().emplace_back(back);
    bool boss = EnemyDataMgr::IsBoss(gameObject()->name());
    pexa::Image2D* tag = Picture(back, boss ? "bossTag" : "eliteTag");
    tag->RatioSetHeight(back->height() * 1.5f, true);
    tag->pos(-20 - tag->width() * 0.5f, back->height() * 0.5f);
    hpTween = HpBar::Fill(back, "inGameView/eliteTween");
    hpBar = HpBar::Fill(back, "inGameView/eliteBar");
    pexa::Text2D* num = pexa::Text2D::Create();
    back->AddChild(num);
    num->fontSize(27);
    num->isBold(false);
    num->color("#FFFFFF");
    num->stroke(2);
    num->strokeColor("#000000");
    num->text("100%");
    num->pivot(1, 0.5f);
    num->pos(back->width() * hpTween->scaleX(), back->height() * 0.5f);
    hpNum = num;
  }
  back->visible(false);
}

void EnemyBase::RefreshHpBar() {
  pexa::Image2D* back = hpBack.Get();
  if (!back) return;
  float r = HpBar::Ratio(hp, maxHp);
  if (pexa::Image2D* bar = hpBar.Get()) bar->scaleX(r);
  if (IsNormalEnemy) {
    engine::GameObject* point = burnPoint.Get();
    engine::Vec2 at = pexa::Stage::WorldPosToStage(point ? point->transform().position() : Pos());
    PlaceOrdinaryBar(back, at.x, at.y - hpUiUpY);
    return;
  }
  if (pexa::Text2D* num = hpNum.Get()) {
    num->text(std::to_string(static_cast<int32_t>(std::floor(r * 100))) + "%");
    num->x(std::max(r, 0.15f) * back->width());
  }
}

void EnemyBase::TweenHpBar() {
  pexa::Image2D* trail = hpTween.Get();
  if (!trail) return;
  pexa::Timer::ClearByObj(trail->gameobject());
  hpDic.Clear();
  hpDic.Add("scaleX", HpBar::Ratio(hp, maxHp));
  pexa::Tween::To<pexa::Sprite2D>(trail->gameobject(), trail, hpDic, hpTweenTime, pexa::EaseFun::linearIn);
}

// Runs twice for a killed enemy, from Die and again from OnDestroy; the reset references make the
// second call do nothing. The trail's timers go before its picture does, so no tween is left
// working on a destroyed node.
void EnemyBase::DestroyHpBar() {
  if (pexa::Image2D* trail = hpTween.Get()) pexa::Timer::ClearByObj(trail->gameobject());
  if (pexa::Image2D* back = hpBack.Get()) back->Destroy();
  hpBack.Reset();
  hpTween.Reset();
  hpBar.Reset();
  hpNum.Reset();
}

}  // namespace game
