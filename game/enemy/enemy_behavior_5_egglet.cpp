// 5. "Egglet" and the "Shade" two of them merge into. A lone Egglet, or one whose partner died
// on the way, stays where it is and never attacks.
#include <algorithm>

#include "framework/bound_calls.h"
#include "framework/object_util.h"
#include "framework/timer.h"
#include "game/enemy/enemy_behavior_5_egglet.h"
#include "game/enemy/enemy_behavior_pieces.h"
#include "game/enemy/enemy_run.h"
#include "game/common/resource_mgr.h"

namespace game {

namespace {

constexpr int32_t kApproachFrames = 60;
constexpr int32_t kEggletEveryFrames = 600;
// Every Shade lays two Egglets that merge into another Shade, so an unkilled brood doubles
// every dozen seconds; past two enemies for each cell of the birth grid more would only slow
// the game down for a player who is already losing the fight.
constexpr size_t kMaxBrood = 18;

bool Listed(const EnemyList& list, const engine::GameObject* go) {
  engine::Ref<engine::GameObject> r(go);
  return std::find(list.begin(), list.end(), r) != list.end();
}

void Unlist(EnemyList& list, const engine::GameObject* go) {
  engine::Ref<engine::GameObject> r(go);
  list.erase(std::remove(list.begin(), list.end(), r), list.end());
}

}  // namespace

void EnemyBehavior_5::Awake() {}

void EnemyBehavior_5::Start() {
  EnemyBase::Start();
  hp = maxHp = hp / 3;
  EnemyBorn([this] { After(60, [this] { Loop(); }); });
}

// Looks once for a partner; finding none is final.
void EnemyBehavior_5::Loop() {
  EnemyList* list = EnemyRun::Get().Enemies();
  if (isBeenCombine || !list) return;
  std::vector<EnemyBehavior_5*> free;
  for (const auto& ref : *list) {
    engine::GameObject* go = ref.Get();
    if (!go || go == gameObject() || go->IsDestroyed()) continue;
    auto* other = go->GetComponent<EnemyBehavior_5>();
    if (other && !other->isBeenCombine) free.push_back(other);
  }
  if (free.empty()) return;
  EnemyBehavior_5* partner = pexa::GameObject3D::GetNearestObj(Pos(), free);
  Combine(partner);
}

void EnemyBehavior_5::Combine(EnemyBehavior_5* partner) {
  isBeenCombine = partner->isBeenCombine = true;
  ClearAllTimers();
  engine::Vec3 step = (partner->Pos() - Pos()) / static_cast<float>(2 * kApproachFrames);
  engine::Ref<EnemyBehavior_5> other(partner);
  combineTimerId = EveryFrame([this, other, step](int32_t frame) {
    EnemyList* list = EnemyRun::Get().Enemies();
    EnemyBehavior_5* p = other.Get();
    if (!p || p->gameObject()->IsDestroyed() || !list || !Listed(*list, p->gameObject())) {
      Stop(combineTimerId);
      isBeenCombine = false;
      return;
    }
    if (frame <= kApproachFrames) {
      transform().Translate(step);
      p->transform().Translate(-step);
      return;
    }
    Stop(combineTimerId);
    Merge(p);
  });
}

void EnemyBehavior_5::Merge(EnemyBehavior_5* partner) {
  EnemyList* list = EnemyRun::Get().Enemies();
  engine::GameObject* shade = InstantiateModel(ResourceMgr::EnemyPref("Shade"));
  if (!shade || !list) {
    // No model to merge into: both stay as they are, idle.
    if (shade) pexa::GameObject3D::DestroyObj(shade);
    return;
  }
  shade->transform().SetPosition(Pos());
  auto* merged = shade->AddComponent<EnemyCombineBehivor>();
  merged->isBornEnd = true;
  merged->hp = merged->maxHp = hp + partner->hp;
  list->push_back(engine::Ref<engine::GameObject>(shade));
  Unlist(*list, partner->gameObject());
  Unlist(*list, gameObject());
  pexa::GameObject3D::DestroyObj(partner->gameObject());
  pexa::GameObject3D::DestroyObj(gameObject());
}

// ---- The merged Shade ----

void EnemyCombineBehivor::Awake() { bulletPref = BulletModel("bullet2"); }

void EnemyCombineBehivor::Start() {
  EnemyBase::Start();
  RiseBorn(
      [this] {
        TwinShot(*this, bulletPref);
        Loop();
        pexa::Bind(this).FrameLoop(kEggletEveryFrames, [](EnemyCombineBehivor&) {
          EnemyList* list = EnemyRun::Get().Enemies();
          if (!list) return;
          size_t alive = 0;
          for (const auto& e : *list)
            if (e.Get() && !e->IsDestroyed()) ++alive;
          if (alive + 2 > kMaxBrood) return;
          for (int i = 0; i < 2; ++i) {
            engine::GameObject* egg = InstantiateModel(ResourceMgr::EnemyPref("Egglet"));
            if (!egg) return;
            egg->transform().SetPosition(EnemyRun::Get().GetRndEmptyBornPos());
            egg->AddComponent<EnemyBehavior_5>();
            list->push_back(engine::Ref<engine::GameObject>(egg));
          }
        });
      },
      false);
}

void EnemyCombineBehivor::Loop() {
  EnemyMoveBehavior([this] { Loop(); });
}

const EnemyBehaviorRegistrar kRegistered5(5, "egglet", &EnemyBehaviorRegistrar::Add<EnemyBehavior_5>);

}  // namespace game
