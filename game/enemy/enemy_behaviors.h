#pragma once
// The enemy behaviours: a birth, then an endless loop of attacks separated by jumps,
// wandering and pauses. One class per behaviour number of the wave tables, plus the enemy
// two merging "Egglet" turn into. Each looks its bullet models up when created.
#include <cstdint>

#include "engine/core/game_object.h"
#include "game/enemy/enemy_base.h"

namespace game {

using BulletRef = engine::Ref<engine::GameObject>;

// The catalog's enemy bullet "bulletN"; empty when the catalog lacks it.
BulletRef BulletModel(const char* key);

// Adds behaviour `behaviorNum` (1 to 17) to a created enemy; null for any other number.
EnemyBase* AddEnemyBehavior(engine::GameObject* enemy, int32_t behaviorNum);

// Makes HitColorSc and the behaviours known to the model loader.
void RegisterEnemyComponents();

// 1. Twin shots: two shots ahead and one or two at each side, then a wander.
class EnemyBehavior_1 : public engine::ComponentT<EnemyBehavior_1, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_1"; }

 private:
  void Loop();
};

// 2. Scattered shots: one ahead, one to a side, sometimes one to the other side, then a wander.
class EnemyBehavior_2 : public engine::ComponentT<EnemyBehavior_2, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_2"; }

 private:
  void Loop();
};

// 3. Ring burst: a ring of 44 at once, then a wander.
class EnemyBehavior_3 : public engine::ComponentT<EnemyBehavior_3, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_3"; }

 private:
  void Loop();
};

// 4. Leaping ring: a jump, a ring of 5 on landing, then a wander.
class EnemyBehavior_4 : public engine::ComponentT<EnemyBehavior_4, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_4"; }

 private:
  void Loop();
};

// 5. Egglet: a third of the hit points; merges with the nearest free Egglet into a "Shade".
class EnemyBehavior_5 : public engine::ComponentT<EnemyBehavior_5, EnemyBase> {
 public:
  bool isBeenCombine = false;
  int32_t combineTimerId = -1;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_5"; }

 private:
  void Loop();
  void Combine(EnemyBehavior_5* partner);
  void Merge(EnemyBehavior_5* partner);
};

// 6. Fan volleys: eight volleys of four shots in a 90-degree fan while it wanders.
class EnemyBehavior_6 : public engine::ComponentT<EnemyBehavior_6, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_6"; }

 private:
  void Loop();
};

// 7. Leaping volleys: a jump, then ten volleys at three of six drawn angles.
class EnemyBehavior_7 : public engine::ComponentT<EnemyBehavior_7, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_7"; }

 private:
  void Loop();
};

// 8. Golem (boss): after each pause six streams, a double burst or a ring of 48.
class EnemyBehavior_8 : public engine::ComponentT<EnemyBehavior_8, EnemyBase> {
 public:
  BulletRef bulletPref, bulletPref1, bulletPref2;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_8"; }

 private:
  void Loop();
  void Behavior1();
  void Behavior2();
  void Behavior3();
};

// 9. Burrower: a jump, sinks and rises, jumps again and fires a ring of 44.
class EnemyBehavior_9 : public engine::ComponentT<EnemyBehavior_9, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_9"; }

 private:
  void Loop();
  void SinkTo(float height, Fun done);
};

// 10. Aimed laser: an aiming line follows the player for 90 frames, then one fast shot along it.
class EnemyBehavior_10 : public engine::ComponentT<EnemyBehavior_10, EnemyBase> {
 public:
  BulletRef bulletPref;
  int32_t laserTimerId = -1;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_10"; }

 private:
  void Loop();
};

// 11. Leaping rings: a jump, three rings of 44 on landing, then a wander.
class EnemyBehavior_11 : public engine::ComponentT<EnemyBehavior_11, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_11"; }

 private:
  void Loop();
};

// 12. Shadow (boss): lobbed bombs that burst into gapped rings, or three leaps of four rings.
class EnemyBehavior_12 : public engine::ComponentT<EnemyBehavior_12, EnemyBase> {
 public:
  BulletRef bulletPref, bulletPref1, bulletPref2;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_12"; }

 private:
  void Loop();
  void Behavior1();
  void Behavior2(int32_t jumpsLeft);
};

// 13. Bomb lobber: lobs one bomb that bursts into a ring of 5 where it lands.
class EnemyBehavior_13 : public engine::ComponentT<EnemyBehavior_13, EnemyBase> {
 public:
  BulletRef bulletPref, bulletPref1;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_13"; }

 private:
  void Loop();
};

// 14. Shell strafer: strafes across the floor firing, or fires a fan of 21.
class EnemyBehavior_14 : public engine::ComponentT<EnemyBehavior_14, EnemyBase> {
 public:
  BulletRef bulletPref, bulletPref1;
  int32_t moveTimerId = -1;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_14"; }

 private:
  void Loop();
};

// 15. Bomb volleys: three pairs of lobbed bombs, each bursting into a ring of 22, while it wanders.
class EnemyBehavior_15 : public engine::ComponentT<EnemyBehavior_15, EnemyBase> {
 public:
  BulletRef bulletPref, bulletPref1;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_15"; }

 private:
  void Loop();
};

// 16. Leaping triple rings: a jump, then 44 directions three shots each.
class EnemyBehavior_16 : public engine::ComponentT<EnemyBehavior_16, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_16"; }

 private:
  void Loop();
};

// 17. Hermit King (boss): a spray of 20 then the Shell's strafe, or a jump and a ring of 44.
class EnemyBehavior_17 : public engine::ComponentT<EnemyBehavior_17, EnemyBase> {
 public:
  BulletRef bulletPref, bulletPref1;
  int32_t moveTimerId = -1;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyBehavior_17"; }

 private:
  void Loop();
};

// The merged "Shade": keeps the hit points it was given, rises without a bar, fires the
// twin shot once, then wanders for good and brings two new Egglets every 600 frames.
class EnemyCombineBehivor : public engine::ComponentT<EnemyCombineBehivor, EnemyBase> {
 public:
  BulletRef bulletPref;

  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "EnemyCombineBehivor"; }

 protected:
  bool RecomputesHp() const override { return false; }

 private:
  void Loop();
};
// Shared pieces of several behaviours.
// Forward, one side at 10 degrees, maybe the other side too (behaviour 2 and the Shade).
void TwinShot(EnemyBase& e, const BulletRef& pref);
// Strafe 90 frames across to z = +7 or -7, one shot every 5th frame (behaviours 14, 17).
int32_t Strafe(EnemyBase& e, const BulletRef& pref, EnemyBase::Fun done);

}  // namespace game
