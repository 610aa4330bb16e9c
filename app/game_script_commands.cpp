// Script commands that show the game's own state.
#include "app/script_driver.h"
#include "game/shell/all_global.h"

namespace app {
namespace {
// "dump-save": the save record as one line of compact JSON, keys in field order, as in the file.
[[maybe_unused]] const bool kDumpSave = [] {
  RegisterScriptCommand("dump-save", [](ScriptContext& ctx, const std::vector<std::string>& args, std::string* error) {
    if (!args.empty()) {
      *error = "dump-save takes no arguments";
      return false;
    }
    ctx.out << game::DumpSaveLine() << "\n";
    return true;
  });
  return true;
}();
}  // namespace

// Referenced from the start scene so that the linker keeps this file's registrations.
void RegisterGameScriptCommands() {}

}  // namespace app
