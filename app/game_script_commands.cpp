// Script commands that show the game's own state.
#include <charconv>

#include "app/app.h"
#include "app/script_driver.h"
#include "framework/storage.h"
#include "game/level/json_cfg.h"
#include "game/level/run_dump.h"
#include "game/player/buff_grant.h"
#include "game/screens/run_end.h"
#include "game/progression/all_global.h"
#include "game/common/resource_mgr.h"
#include "game/flow/stage_sc.h"

namespace app {
namespace {
// The loading screen takes a second or so; a boot that takes far longer is stuck.
constexpr int kBootFrames = 1500;

// "dump-save": the save record as one line of compact JSON, keys in field order, as in the file.
[[maybe_unused]] const bool kDumpSave = [] {
  RegisterScriptCommand("dump-save", [](ScriptContext& ctx, const std::vector<std::string>& args, std::string* error) {
    if (!args.empty()) {
      *error = "dump-save takes no arguments";
      return false;
    }
    // Before the first frame the file is not read yet: the record would be the defaults.
    for (int i = 0; i < kBootFrames && !pexa::StorageMgr::IsBound(); ++i) ctx.Frames(1);
    ctx.out << game::DumpSaveLine() << "\n";
    return true;
  });
  return true;
}();

// "start-level N": begins level N from any screen, as the begin button would, without
// taking stamina.
[[maybe_unused]] const bool kStartLevel = [] {
  RegisterScriptCommand("start-level", [](ScriptContext& ctx, const std::vector<std::string>& args, std::string* error) {
    int n = 0;
    bool whole = false;
    if (args.size() == 1) {
      const char* b = args[0].data();
      const char* e = b + args[0].size();
      auto r = std::from_chars(b, e, n);
      whole = r.ec == std::errc() && r.ptr == e;
    }
    if (!whole || n < 1 || n > game::JsonCfg::LevelCount()) {
      *error = "takes a level from 1 to " + std::to_string(game::JsonCfg::LevelCount());
      return false;
    }
    if (!game::allGlobal::stageSc.Get()) {
      *error = "the game has not started";
      return false;
    }
    // During the loading screen the catalog is still empty, and the loading screen's end would
    // replace the run with the menu: let the boot finish first, as a player waits for the menu.
    for (int i = 0; i < kBootFrames && game::ResourceMgr::AllModels().empty(); ++i) ctx.Frames(1);
    if (game::ResourceMgr::AllModels().empty()) {
      *error = "the game is still loading";
      return false;
    }
    BeginLevel(n);
    return true;
  });
  return true;
}();

// "dump-run": the run's state as one line of compact JSON ({"level":null} outside a run).
[[maybe_unused]] const bool kDumpRun = [] {
  RegisterScriptCommand("dump-run", [](ScriptContext& ctx, const std::vector<std::string>& args, std::string* error) {
    if (!args.empty()) {
      *error = "takes no arguments";
      return false;
    }
    ctx.out << game::RunDump::Line() << "\n";
    return true;
  });
  return true;
}();

// "grant-buff TYPE [TIMES]": the running player takes a buff (by name or number) TIMES times.
// More than this many is no test of anything and would run for minutes.
constexpr int kMaxGrantTimes = 1000;
[[maybe_unused]] const bool kGrantBuff = [] {
  RegisterScriptCommand("grant-buff", [](ScriptContext&, const std::vector<std::string>& args, std::string* error) {
    int times = 1;
    if (args.size() == 2) {
      const char* b = args[1].data();
      const char* e = b + args[1].size();
      auto r = std::from_chars(b, e, times);
      if (r.ec != std::errc() || r.ptr != e) times = 0;
    }
    if (args.empty() || args.size() > 2 || times < 1 || times > kMaxGrantTimes) {
      *error = "takes a buff type and an optional count from 1 to " + std::to_string(kMaxGrantTimes);
      return false;
    }
    *error = game::GrantBuff(args[0], times);
    return error->empty();
  });
  return true;
}();

// "end-run win|lose": ends the running level at once, as the finish line or a death would.
[[maybe_unused]] const bool kEndRun = [] {
  RegisterScriptCommand("end-run", [](ScriptContext&, const std::vector<std::string>& args, std::string* error) {
    *error = args.size() == 1 ? game::EndRunNow(args[0]) : "expects 'win' or 'lose'";
    return error->empty();
  });
  return true;
}();
}  // namespace

// Referenced from the start scene so that the linker keeps this file's registrations.
void RegisterGameScriptCommands() {}

}  // namespace app
