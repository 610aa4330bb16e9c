#pragma once
// What every secondary weapon and clone reads and does: its buff level and the four weapon
// modifiers, the player's damage, the run's enemy lists, copies of catalog models at the spawn
// point, hits through the player's combat, and the contact counter of the area weapons.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/player/buff_config.h"
#include "game/player/player_combat_module.h"

namespace engine {
class Collider;
}

namespace game {

class PlayerSc;

namespace weapon {

using EnemyRefs = std::vector<engine::Ref<engine::GameObject>>;

// The live player, or null outside a run.
PlayerSc* Player();
int32_t Level(BuffType type);
bool Owns(BuffType type);
bool DamageMod();    // secondaryWeaponDamage: m x 1.5
bool DurationMod();  // secondaryWeaponDuration
bool CoolingMod();   // secondayWeaponCoolingReduce
bool NumMod();       // secondayWeaponNumAdd
// truncate(m x D), m x 1.5 with the damage modifier, D the player's damage now.
int32_t Damage(float m);
// A talent value ("secondSpeed", "shadowSpeed").
float Talent(const char* key);

// The run's enemies alive, and those whose birth has finished; empty outside a run.
const EnemyRefs& EnemyList();
const EnemyRefs& BornEnemyList();
bool InEnemyList(const engine::GameObject* enemy);
// The enemy object behind a collider (its own or a parent's), or null.
engine::GameObject* EnemyOf(engine::Collider* other);
// A live enemy of `list` picked uniformly, or null.
engine::GameObject* RandomOf(const EnemyRefs& list);

// The run drift along +x for one physics step.
float Drift();
// Player x + 1.5, the bullet height, player z.
engine::Vec3 SpawnPoint();
engine::Vec3 PlayerPos();
// A copy of a catalog model or effect; null when the catalog lacks it.
engine::GameObject* Copy(const std::string& key, engine::GameObject* parent = nullptr);
// Copies the run in progress made of each key, for checks.
int32_t CopyCount(const std::string& key);
// Turns an object so that its forward axis points horizontally along `dir` (default +x).
void FaceAlong(engine::GameObject* obj, const engine::Vec3& dir = engine::Vec3(1, 0, 0));
// One element hit through the player's combat, with its strike spark at `at` (or at the
// enemy); true on a kill.
bool HitAt(engine::GameObject* enemy, int32_t damage, WeaponType type, const engine::Vec3& at);
bool Hit(engine::GameObject* enemy, int32_t damage, WeaponType type, bool spark = true);
// "attack" on the player's animator.
void PlayerAttackAni();
void Sound(const char* name);

// Area weapons: every step an enemy of the run stays inside the trigger its count rises;
// at the threshold it takes a hit and the count starts again.
class ContactCounter {
 public:
  explicit ContactCounter(int32_t threshold) : threshold_(threshold) {}
  // For OnTriggerEnter and OnTriggerStay; `hit` gets the enemy when its count is reached.
  void Count(engine::Collider* other, const std::function<void(engine::GameObject*)>& hit);
  void Clear() { counts_.clear(); }
  int32_t threshold() const { return threshold_; }

 private:
  struct Entry {
    int32_t count = 0;
    uint64_t step = 0;  // the physics step last counted: an enemy with two colliders counts once
  };
  int32_t threshold_;
  std::unordered_map<uint64_t, Entry> counts_;
};

// Counts the weapon objects alive (blades, balls, splashes, burns, tornados, bolts): a
// member of each of their components.
class LiveTally {
 public:
  LiveTally() { ++live_; }
  LiveTally(const LiveTally&) { ++live_; }
  LiveTally& operator=(const LiveTally&) = default;
  ~LiveTally() { --live_; }
  static int32_t Count() { return live_; }

 private:
  static inline int32_t live_ = 0;
};

}  // namespace weapon
}  // namespace game
