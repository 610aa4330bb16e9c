#include "app/web_hook.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/script_driver.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/level/json_cfg.h"

namespace app {
namespace {

engine::Engine* gEngine = nullptr;
engine::IPlatform* gPlatform = nullptr;

// The built-in player in the live loop: at the end of each frame it reads the world and queues
// its input for the next one, as --autoplay does before each frame in the window.
class HookAutoplay : public engine::EngineSystem {
 public:
  void Start(int level) {
    bot_ = std::make_unique<game::AutoplayBot>(level);
    summary_.clear();
    steps_ = gEngine->fixedStepCount();
    started_ = Seconds();
  }
  void Stop() {
    if (!bot_) return;
    // Keys the bot holds must not stay down for the person who takes over.
    for (engine::Key k : {engine::Key::left, engine::Key::right})
      gEngine->input().Push(engine::InputEvent{engine::InputEventType::KeyUp, {0, 0}, k});
    bot_.reset();
  }
  bool active() const { return bot_ != nullptr; }
  const std::string& summary() const { return summary_; }

  void OnEndFrame() override {
    if (!bot_) return;
    for (const engine::InputEvent& e : bot_->Decide()) gEngine->input().Push(e);
    if (bot_->TakeStartRequest()) BeginLevel(bot_->result().level);
    if (bot_->Done()) {
      summary_ = AutoplaySummary(bot_->result(), engine::Random::CurrentSeed(), gEngine->fixedStepCount() - steps_,
                                  Seconds() - started_);
      std::printf("%s\n", summary_.c_str());
      std::fflush(stdout);
      bot_.reset();
    }
  }

 private:
  std::unique_ptr<game::AutoplayBot> bot_;
  std::string summary_;
  uint64_t steps_ = 0;
  double started_ = 0;

  static double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

HookAutoplay* gAutoplay = nullptr;  // owned by the engine

// The hook's own commands; nullopt for a line the script driver runs.
std::optional<bool> HookOwnCommand(const std::vector<std::string>& words, std::ostream& out, std::string* error) {
  if (words.empty()) return std::nullopt;
  if (words[0] == "autoplay-result") {
    if (words.size() != 1) {
      *error = "autoplay-result takes no arguments";
      return false;
    }
    if (gAutoplay && !gAutoplay->summary().empty()) out << gAutoplay->summary() << "\n";
    return true;
  }
  if (words[0] != "autoplay") return std::nullopt;
  if (words.size() == 2 && words[1] == "stop") {
    if (gAutoplay) gAutoplay->Stop();
    return true;
  }
  int level = 0;
  if (words.size() == 2) {
    const char* b = words[1].data();
    const char* e = b + words[1].size();
    auto r = std::from_chars(b, e, level);
    if (r.ec != std::errc() || r.ptr != e) level = 0;
  }
  if (words.size() != 2 || level < 1 || level > game::JsonCfg::LevelCount()) {
    *error = "expects a level from 1 to " + std::to_string(game::JsonCfg::LevelCount()) + " or 'stop'";
    return false;
  }
  if (!gAutoplay) gAutoplay = static_cast<HookAutoplay*>(gEngine->AdoptSystem(std::make_unique<HookAutoplay>()));
  gAutoplay->Start(level);
  out << "autoplay: level " << level << " started\n";
  return true;
}

// Commands that only read the game.
bool ReadsOnly(const std::vector<std::string>& words) {
  static const char* const kReaders[] = {"dump-run", "dump-save", "dump-ui", "autoplay-result"};
  if (words.empty()) return true;
  for (const char* r : kReaders)
    if (words[0] == r) return true;
  return false;
}

// The frames a command runs are 20 ms each, at once. On the system clock the game's own time
// would then run ahead of the wall clock, and everything timed on it (the count-in before a run,
// stamina) would stand still until the wall clock caught up. So the first command that plays
// moves the game onto a virtual clock starting now, which the live loop's frames move by their
// real time from then on, as a recording window does.
void UseVirtualClock() {
  if (!engine::Clock::Manual()) engine::Clock::Install(std::make_shared<engine::ManualClock>(engine::Clock::Now()));
}

}  // namespace

void AttachCommandHook(engine::Engine& engine, engine::IPlatform& platform) {
  gEngine = &engine;
  gPlatform = &platform;
  gAutoplay = nullptr;
}

void DetachCommandHook() {
  gEngine = nullptr;
  gPlatform = nullptr;
  gAutoplay = nullptr;
}

bool HookAutoplayActive() { return gAutoplay && gAutoplay->active(); }

HookReply RunHookCommand(const std::string& lines) {
  HookReply reply;
  if (!gEngine || !gPlatform) {
    reply.error = "the game is not running";
    return reply;
  }
  // Line by line, so the hook's own commands mix with the script's and errors name their line.
  std::istringstream in(lines);
  std::ostringstream out;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    std::string error;
    if (!ReadsOnly(w) && w[0][0] != '#') UseVirtualClock();
    if (std::optional<bool> own = HookOwnCommand(w, out, &error)) {
      if (!*own) {
        reply.error = "script line " + std::to_string(number) + ": " + w[0] + ": " + error;
        break;
      }
      continue;
    }
    std::istringstream one(line);
    std::ostringstream err;
    if (RunScriptStream(*gEngine, *gPlatform, one, out, err) != 0) {
      // The driver numbers from the line it was given: put the caller's number in.
      std::string message = err.str();
      const std::string prefix = "script line 1: ";
      if (message.rfind(prefix, 0) == 0) message = "script line " + std::to_string(number) + ": " + message.substr(prefix.size());
      while (!message.empty() && message.back() == '\n') message.pop_back();
      reply.error = message;
      break;
    }
  }
  reply.out = out.str();
  return reply;
}

std::string CheckOptionsJson(const std::string& argsJson) {
  nlohmann::json j = nlohmann::json::parse(argsJson, nullptr, false);
  if (!j.is_array()) return "the options are not a list of words";
  std::vector<std::string> args;
  for (const nlohmann::json& w : j) {
    if (!w.is_string()) return "the options are not a list of words";
    args.push_back(w.get<std::string>());
  }
  std::string error;
  if (!ParseOptions(args, &error)) return error.empty() ? "bad options" : error;
  return "";
}

}  // namespace app

extern "C" const char* kivaro_check_options(const char* argsJson) {
  static std::string text;
  text = app::CheckOptionsJson(argsJson ? argsJson : "");
  return text.c_str();
}

extern "C" const char* kivaro_command(const char* lines) {
  static std::string text;
  app::HookReply r = app::RunHookCommand(lines ? lines : "");
  text = r.ok() ? r.out : "error: " + r.error;
  return text.c_str();
}
