/*
 * Builds one JSON line describing the run, read from the level, the camera, the player and the
 * hooks of the run context. Line checks that a level is alive, then lets each group function add
 * its keys to the same object. The JSON type keeps insertion order, so the order of those calls is
 * the order of the keys.
 */
#include "game/level/run_dump.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "game/level/camera_sc.h"
#include "game/level/level_mgr.h"
#include "game/level/run_context.h"
#include "game/level/run_player.h"
#include "game/level/global_sc.h"

namespace game {

std::string RunDump::Line() {
  LevelMgr* level = globalSc::levelMgr.Get();
  Json out;
  // RunContext::Get makes a run when there is none, so it is reached only after this check.
  if (!level || level->IsDestroyed() || level->gameObject()->IsDestroyed()) {
    out["level"] = nullptr;
    return out.dump();
  }
  // A live level is the run's: its context is there.
  const RunDumpHooks& hooks = RunContext::Get().dump;
  Head(*level, out);
  Player(hooks, out);
  Rewards(*level, out);
  Combat(*level, hooks, out);
  Upgrades(hooks, out);
  Falls(*level, out);
  return out.dump();
}

void RunDump::Head(const LevelMgr& level, Json& out) {
  out["level"] = level.curGameLevel;
  // The segment number can run past the last stage; the cap keeps the printed stage within the
  // configured count.
  out["stage"] = std::min(level.curSegNum(), JsonCfg::StageCount());
  out["step"] = SegStepName(level.curStep);
  out["theme"] = SegTypeName(level.curSegType);
  out["segment"] = level.curSegModelNum();
  CameraSc* cam = globalSc::cameraSc.Get();
  out["camera"] = cam && !cam->IsDestroyed() ? Json(CameraStateName(cam->curState)) : Json(nullptr);
}

void RunDump::Player(const RunDumpHooks& hooks, Json& out) {
  Json p;
  engine::Vec3 pos = RunPlayer::Position();
  // Two decimals keep the line short and stable between builds.
  auto r2 = [](float v) { return std::round(v * 100.0) / 100.0; };
  // Rounding in double gives short digits: 12.3456 becomes 1235 / 100 and prints as 12.35.
  p["x"] = r2(pos.x);
  p["y"] = r2(pos.y);
  p["z"] = r2(pos.z);
  // Written before the hook runs, so the keys exist without it and keep their place when it
  // overwrites them.
  p["hp"] = 0;
  p["maxHp"] = 0;
  p["airborne"] = false;
  if (hooks.playerStats) hooks.playerStats(p);
  out["player"] = p;
}

void RunDump::Rewards(const LevelMgr& level, Json& out) {
  out["coins"] = level.gameCoinNum;
  out["diamonds"] = level.gameDiamondNum;
  out["exp"] = level.gameExpNum;
  out["scrolls"] = level.levelScrollNum;
}

void RunDump::Combat(const LevelMgr& level, const RunDumpHooks& hooks, Json& out) {
  int32_t live = 0;
  // The list may still hold references to enemies that are gone, so its size is not the live
  // count.
  for (const auto& e : level.enemyList)
    if (e && !e->IsDestroyed()) ++live;
  out["enemies"] = live;
  out["enemyBullets"] = hooks.enemyBullets ? hooks.enemyBullets() : 0;
  out["playerBullets"] = hooks.playerBullets ? hooks.playerBullets() : 0;
}

void RunDump::Upgrades(const RunDumpHooks& hooks, Json& out) {
  out["buffs"] = hooks.buffs ? hooks.buffs() : Json::array();
  out["clones"] = hooks.clones ? hooks.clones() : 0;
}

void RunDump::Falls(const LevelMgr& level, Json& out) { out["falls"] = level.fallNum; }

}  // namespace game
