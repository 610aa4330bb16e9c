// 10. Aimed laser ("Gloom"): an aiming line follows the player for 90 frames and narrows, then
// one fast bullet flies along it.
#include "framework/object_util.h"
#include "game/common/resource_mgr.h"
#include "game/enemy/enemy_behavior_registry.h"
#include "game/enemy/enemy_run.h"

namespace game {

namespace {
constexpr int32_t kAimFrames = 90;
// Must not be 0, which would select the bullet's default speed.
constexpr float kAimedSpeed = 1;
}  // namespace

class EnemyBehavior_10 : public engine::ComponentT<EnemyBehavior_10, EnemyBase> {
 public:
  BulletRef bulletPref;
  // Kept as a member so that the aiming callback can stop its own timer.
  int32_t laserTimerId = -1;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_10"; }

 private:
  void Loop();
};

void EnemyBehavior_10::Awake() { bulletPref = BulletModel("bullet5"); }

void EnemyBehavior_10::Start() {
  // Comes first, as it loads the damage the bullets will carry.
  EnemyBase::Start();
  EnemyBorn([this] { Loop(); });
}

void EnemyBehavior_10::Loop() {
  engine::GameObject* line = InstantiateModel(ResourceMgr::laserPref, gameObject());
  if (line) {
    line->transform().SetLocalPosition(engine::Vec3(0, 0.1f, 0));
    line->transform().SetLocalScale(engine::Vec3(3, 1, 1));
  }
  engine::Ref<engine::GameObject> lineRef(line);
  // Runs even when no line could be made; the shot then leaves along the enemy's own forward.
  laserTimerId = EveryFrame([this, lineRef](int32_t frame) {
    engine::GameObject* l = lineRef.Get();
    if (l && !l->IsDestroyed()) {
      engine::Transform& t = l->transform();
      if (engine::GameObject* player = EnemyRun::Get().Player()) t.LookAt(player->transform().position());
      engine::Vec3 s = t.localScale();
      // The width shrinks from 3 to 1.65 at frame 45 and 0.3 at frame 90, while the length is held
      // at 80.
      t.SetLocalScale(engine::Vec3(3 - 2.7f * static_cast<float>(frame) / kAimFrames, s.y, 80));
    }
    if (frame < kAimFrames) return;
    Stop(laserTimerId);
    // Read before the line is destroyed below. Frame 90 has already turned the line once more, so
    // the bullet follows the latest aim, not the first.
    engine::Vec3 dir = l ? l->transform().forward() : transform().forward();
    FireDir(bulletPref, Pos(), dir, kAimedSpeed);
    if (l) pexa::GameObject3D::DestroyObj(l);
    // The next aim begins only after the wander and its pause, so two lines never overlap.
    EnemyMoveBehavior([this] { Loop(); });
  });
}

const EnemyBehaviorRegistrar kRegistered10(10, "aimed laser", &EnemyBehaviorRegistrar::Add<EnemyBehavior_10>);

}  // namespace game
