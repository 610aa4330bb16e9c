#pragma once
// The dump-run line: the state of the run as one compact JSON object, keys in a fixed order:
// level, stage, step, theme, segment, camera, player {x, y, z, hp, maxHp, airborne}, coins,
// diamonds, exp, scrolls, enemies, enemyBullets, playerBullets, buffs [{type, level}],
// clones, falls. With no run in progress: {"level":null}.
//
// Each key group is written by one function. The groups whose state lives in other folders
// read it through the run's hooks (RunDumpHooks, held by the run context), which their owners
// set when the run begins or its player is created (the player's hit points, the bullets, the
// buffs, the clones); until then they print 0 or [].
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

class LevelMgr;

struct RunDumpHooks {
  using Json = nlohmann::ordered_json;

  // "player": the hit points and the airborne flag ({"hp", "maxHp", "airborne"}); the
  // position is the level's. Default: 0, 0, false.
  std::function<void(Json& player)> playerStats;
  // Live enemy bullets, live player projectiles, live shadow clones. Default: 0.
  std::function<int32_t()> enemyBullets;
  std::function<int32_t()> playerBullets;
  std::function<int32_t()> clones;
  // Owned buffs in the order taken: [{"type": name, "level": n}]. Default: [].
  std::function<Json()> buffs;
};

struct RunDump {
  using Json = nlohmann::ordered_json;

  // The whole line (no newline).
  static std::string Line();

  // The groups, in line order.
  static void Head(const LevelMgr& level, Json& out);  // level, stage, step, theme, segment, camera
  static void Player(const RunDumpHooks& hooks, Json& out);  // player
  static void Rewards(const LevelMgr& level, Json& out);  // coins, diamonds, exp, scrolls
  static void Combat(const LevelMgr& level, const RunDumpHooks& hooks, Json& out);  // enemies, enemyBullets, playerBullets
  static void Upgrades(const RunDumpHooks& hooks, Json& out);  // buffs, clones
  static void Falls(const LevelMgr& level, Json& out);  // falls
};

}  // namespace game
