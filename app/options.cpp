/*
 * Turns the command line into an Options value, or into one message about the first thing wrong
 * with it. ParseOptions walks the arguments once, checks each name and value as it meets them, and
 * only then checks which options may go together, so their order on the command line does not
 * matter. A new option needs an entry in the known and available sets, in takesValue if it has a
 * value, a branch that stores it and a line in the usage text.
 */
#include "app/options.h"

#include <charconv>
#include <set>

#include "engine/core/clock.h"

namespace app {
namespace {
// A function-local static is built on first use, so a call from another file's static initialiser
// also finds the set ready.
std::set<std::string>& Available() {
  static std::set<std::string> s{"--ads", "--data-dir", "--headless", "--clock", "--seed", "--frames", "--verbose", "--help",
                                 "--window", "--screenshot", "--gallery", "--script",
                                 "--autoplay", "--autoplay-spend", "--record", "--replay", "--frame-log", "--lang"};
  return s;
}

// Succeeds only when the whole text is a number that fits T: "20" passes, while "20x", " 20",
// "+20" and the empty text fail. An unsigned T also refuses "-1". After a failure *out may already
// hold the leading digits, so callers must not use it.
template <class T>
bool ParseNumber(const std::string& s, T* out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, *out);
  return r.ec == std::errc() && r.ptr == e;
}
}  // namespace

bool IsOptionAvailable(const std::string& name) { return Available().count(name) > 0; }
void MarkOptionAvailable(const std::string& name) { Available().insert(name); }

std::string UsageText() {
  return "usage: kivaro [options]\n"
         "  --data-dir DIR        the persistent data folder (default: the per-user folder)\n"
         "  --window WxH          window size in pixels (default: 9:16, fitting the display)\n"
         "  --headless            no window, no GPU, no sound device; virtual clock\n"
         "  --clock MS            with --headless: the virtual clock's start, ms since 1970 UTC\n"
         "  --seed N              the random seed (default: from the clock)\n"
         "  --frames N            run N rendered frames, then exit\n"
         "  --verbose             debug lines on standard error\n"
         "  --gallery             a debug scene showing every model of the catalog\n"
         "  --script FILE|-       drive the game with a script, then exit\n"
         "  --screenshot FILE     after the script or --frames N, write a PNG of the screen\n"
         "  --ads instant|demo|none   publishing services behaviour (default instant)\n"
         "  --autoplay LEVEL      a built-in player plays the level (with --headless: as fast as\n"
         "                        possible, progress on standard error, a JSON summary line)\n"
         "  --autoplay-spend      with --autoplay: before the level and after it, the bot spends\n"
         "                        the save's coins, diamonds, keys, scrolls and idle pile\n"
         "  --record FILE         write the run (seed, save, frame times, input) to FILE\n"
         "  --replay FILE         play a recorded run back (on a copy of its save)\n"
         "  --frame-log FILE      a line per shown frame: the time of its buffer swap, the run's\n"
         "                        phase, the physics steps so far and the time scale\n"
         "  --lang zh|en          the language of the texts and pictures (default: the save's\n"
         "                        choice, else the system's for a player's own run, else zh)\n"
         "  --help                this text\n";
}

// An option given twice keeps its last value. The error pointer may be null, and it is written
// only on failure.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  Options o;
  auto fail = [&](const std::string& msg) -> std::optional<Options> {
    if (error) *error = msg;
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Known names are kept apart from available ones so that a misspelt option and one this build
    // lacks get different messages. A name that passes both checks but has no branch below would
    // be accepted and ignored.
    static const std::set<std::string> known{"--data-dir", "--window", "--headless", "--clock", "--seed",
                                             "--frames", "--verbose", "--gallery", "--script", "--screenshot",
                                             "--ads", "--autoplay", "--autoplay-spend", "--record", "--replay",
                                             "--frame-log", "--lang", "--help", "-h"};
    std::string name = a == "-h" ? "--help" : a;
    if (!known.count(a)) return fail("unknown option '" + a + "' (see --help)");
    if (!IsOptionAvailable(name)) return fail("option '" + a + "' is not available in this build yet");
    static const std::set<std::string> takesValue{"--data-dir", "--window", "--clock", "--seed", "--frames",
                                                  "--script", "--screenshot", "--ads", "--autoplay",
                                                  "--record", "--replay", "--frame-log", "--lang"};
    std::string v;
    if (takesValue.count(name)) {
      if (i + 1 >= args.size()) return fail("option '" + a + "' needs a value");
      // The next argument is taken whatever it looks like, so "--script --headless" reads a script
      // named "--headless". Moving i here keeps the loop from reading the value as an option.
      v = args[++i];
    }
    if (name == "--data-dir") {
      // Run takes an empty folder, script, record or replay name to mean that the option was not
      // given, so an empty value is refused here instead of being silently ignored.
      if (v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (name == "--window") {
      // Split at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
      // is not a whole number. The npos test must come first, since x + 1 would otherwise wrap to
      // 0. Both sides must lie from 16 to 16384.
      size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), &w) || !ParseNumber(v.substr(x + 1), &h) || w < 16 ||
          h < 16 || w > 16384 || h > 16384)
        return fail("--window expects WxH, for example 540x960");
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (name == "--headless") {
      o.headless = true;
    } else if (name == "--clock") {
      int64_t ms = 0;
      if (!ParseNumber(v, &ms) || ms < 0 || ms > engine::Clock::kLatestMs)
        return fail("--clock expects milliseconds since 1970, from 0 to " + std::to_string(engine::Clock::kLatestMs));
      o.clockMs = ms;
    } else if (name == "--seed") {
      uint64_t s = 0;
      if (!ParseNumber(v, &s)) return fail("--seed expects a non-negative integer");
      o.seed = s;
    } else if (name == "--frames") {
      int64_t n = 0;
      // Zero is accepted and still counts as given: Run then plays no frames and does not fall
      // into the interactive loop.
      if (!ParseNumber(v, &n) || n < 0) return fail("--frames expects a non-negative integer");
      o.frames = n;
    } else if (name == "--verbose") {
      o.verbose = true;
    } else if (name == "--gallery") {
      o.gallery = true;
    } else if (name == "--script") {
      if (v.empty()) return fail("--script needs a file or -");
      o.script = v;
    } else if (name == "--screenshot") {
      if (v.empty()) return fail("--screenshot needs a file");
      o.screenshot = v;
    } else if (name == "--ads") {
      if (v != "instant" && v != "demo" && v != "none") return fail("--ads expects instant, demo or none");
      o.ads = v;
    } else if (name == "--autoplay") {
      int lv = 0;
      // Only the lower bound is checked here; Run compares the level with the level count and
      // exits with status 2 when it is too high.
      if (!ParseNumber(v, &lv) || lv < 1) return fail("--autoplay expects a level number");
      o.autoplay = lv;
    } else if (name == "--autoplay-spend") {
      o.autoplaySpend = true;
    } else if (name == "--record") {
      if (v.empty()) return fail("--record needs a file");
      o.record = v;
    } else if (name == "--replay") {
      if (v.empty()) return fail("--replay needs a file");
      o.replay = v;
    } else if (name == "--frame-log") {
      if (v.empty()) return fail("--frame-log needs a file");
      o.frameLog = v;
    } else if (name == "--lang") {
      if (v != "zh" && v != "en") return fail("--lang expects zh or en");
      o.lang = v;
    } else if (name == "--help") {
      // Parsing goes on after --help, so a later mistake is still reported as an error.
      o.help = true;
    }
  }
  // The rules on combinations start here, after the loop, when every option has been read. The
  // first one broken gives the message.
  if (o.clockMs && !o.headless) return fail("--clock needs --headless");
  // Run takes the seed, clock, window size and save from the record, and RunReplay takes the
  // frames and input from it, so another driver would compete with it. The test on frames asks
  // whether the option was given, so "--frames 0" is refused too.
  if (!o.replay.empty() && (!o.script.empty() || o.autoplay || !o.record.empty() || o.gallery || o.frames))
    return fail("--replay plays a record alone; it takes no --script, --autoplay, --record, --gallery or --frames");
  // This also keeps --autoplay-spend away from --replay, which has already refused --autoplay; a
  // replay reads from the record's header whether to spend.
  if (o.autoplaySpend && !o.autoplay) return fail("--autoplay-spend needs --autoplay");
  if (o.autoplay && (!o.script.empty() || o.gallery)) return fail("--autoplay takes no --script or --gallery");
  if (o.headless && !o.frameLog.empty()) return fail("--frame-log times shown frames; it cannot be used with --headless");
  if (o.headless && !o.screenshot.empty()) return fail("--screenshot needs a renderer; it cannot be used with --headless");
  return o;
}

}  // namespace app
