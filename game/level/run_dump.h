#pragma once
// The dump-run line: the state of the run as one compact JSON object, keys in a fixed order:
// level, stage, step, theme, segment, camera, player {x, y, z, hp, maxHp, airborne}, coins,
// diamonds, exp, scrolls, enemies, enemyBullets, playerBullets, buffs [{type, level}],
// clones, falls. With no run in progress: {"level":null}.
//
// Each key group is written by one function. The groups whose state lives in other folders
// read it through a hook that the owner sets when it registers its components (the player's
// hit points, the bullets, the buffs, the clones); until then they print 0 or [].
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class LevelMgr;

struct RunDump {
  using Json = nlohmann::ordered_json;

  // "player": the hit points and the airborne flag ({"hp", "maxHp", "airborne"}); the
  // position is the level's. Default: 0, 0, false.
  static std::function<void(Json& player)> playerStats;
  // Live enemy bullets, live player projectiles, live shadow clones. Default: 0.
  static std::function<int32_t()> enemyBullets;
  static std::function<int32_t()> playerBullets;
  static std::function<int32_t()> clones;
  // Owned buffs in the order taken: [{"type": name, "level": n}]. Default: [].
  static std::function<Json()> buffs;

  // The whole line (no newline).
  static std::string Line();
  static void ResetHooks();

  // The groups, in line order.
  static void Head(const LevelMgr& level, Json& out);      // level, stage, step, theme, segment, camera
  static void Player(Json& out);                           // player
  static void Rewards(const LevelMgr& level, Json& out);   // coins, diamonds, exp, scrolls
  static void Combat(const LevelMgr& level, Json& out);    // enemies, enemyBullets, playerBullets
  static void Upgrades(Json& out);                         // buffs, clones
  static void Falls(const LevelMgr& level, Json& out);     // falls
};

}  // namespace game
