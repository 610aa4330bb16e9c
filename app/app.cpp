#include "app/app.h"

#include <algorithm>

#include "app/gallery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/run_record.h"
#include "game/level/json_cfg.h"

#include "engine/core/clock.h"
#include "engine/core/screen.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/data_folder.h"

namespace app {
namespace {
constexpr int64_t kScreenshotOnlyFrames = 10;
}

namespace {
// Ctrl-C or a kill while recording: end at the next frame, so the record is closed whole.
volatile std::sig_atomic_t interrupted = 0;
// Does nothing but set the flag, because a signal can land in the middle of other code where file
// work is not allowed. StepFrame turns the flag into a quit request.
void OnInterrupt(int) { interrupted = 1; }
}  // namespace

namespace {
void ReportRecordFailure(RunRecorder& rec);
}  // namespace

void StepFrame(engine::Engine& engine, engine::IPlatform& platform, int ms) {
  if (interrupted) engine.RequestQuit();
  if (engine::ManualClock* clock = engine::Clock::Manual()) clock->Advance(ms);
  platform.PollEvents(engine.input());
  engine.RunFrame(ms / 1000.0);
  platform.Present();
  if (RunRecorder* rec = ActiveRecorder()) {
    rec->Frame(ms, engine.input().frameEvents());
    ReportRecordFailure(*rec);
  }
}

namespace {

// A file that cannot be opened gives nullopt, while an empty file gives an empty string, so a
// record can tell no save from an empty save.
std::optional<std::string> ReadWhole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh folder holding a copy of the recorded save: a replay never touches the player's own.
// Empty with a message when the temporary folder cannot hold it: a replay on a blank save would
// end in another state and look like a good one.
std::filesystem::path ReplayFolder(const RecordHeader& h, std::string* error) {
  namespace fs = std::filesystem;
  static int n = 0;
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec) {
    *error = "no temporary folder for the replay's save (" + ec.message() + ")";
    return {};
  }
  fs::path dir = tmp / ("kivaro-replay-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
  fs::remove_all(dir, ec);
  if (!fs::create_directories(dir, ec) || ec) {
    *error = "cannot make the folder '" + dir.string() + "' for the replay's save (" +
             (ec ? ec.message() : std::string("it is in the way")) + ")";
    return {};
  }
  if (h.save && !WriteWholeFile(dir / "save", *h.save, error)) {
    fs::remove_all(dir, ec);
    return {};
  }
  return dir;
}

}  // namespace

bool WriteWholeFile(const std::filesystem::path& file, const std::string& bytes, std::string* error) {
  auto fail = [&](const std::string& why) {
    *error = "cannot write '" + file.string() + "' (" + why + ")";
    return false;
  };
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail(std::strerror(errno));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return fail(std::strerror(err));
    }
    done += static_cast<size_t>(n);
  }
  // A file system that takes the bytes lazily says it is full only here.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: a device, nothing to sync
  const int syncErr = errno;
  if (::close(fd) != 0 || !synced) return fail(std::strerror(synced ? errno : syncErr));
  std::optional<std::string> back = ReadWhole(file);
  if (!back || *back != bytes) return fail("it reads back different");
  return true;
}

namespace {
// A record write that failed is said at once; the run plays on.
void ReportRecordFailure(RunRecorder& rec) {
  std::string why;
  if (rec.TakeFailure(&why)) std::fprintf(stderr, "kivaro: %s\n", why.c_str());
}
}  // namespace

int Run(const Options& given) {
  Options options = given;
  engine::SetVerbose(options.verbose);
  if (options.autoplay && *options.autoplay > game::JsonCfg::LevelCount()) {
    std::fprintf(stderr, "kivaro: --autoplay: there is no level %d (levels 1 to %d)\n", *options.autoplay,
                 game::JsonCfg::LevelCount());
    return 2;
  }
  RunRecord record;
  std::filesystem::path replayDir;
  if (!options.replay.empty()) {
    std::string why;
    if (!ReadRecord(options.replay, &record, &why)) {
      std::fprintf(stderr, "kivaro: %s\n", why.c_str());
      return 2;
    }
    replayDir = ReplayFolder(record.header, &why);
    if (replayDir.empty()) {
      std::fprintf(stderr, "kivaro: cannot replay '%s': %s\n", options.replay.c_str(), why.c_str());
      return 2;
    }
    options.dataDir = replayDir.string();
    options.seed = record.header.seed;
    options.clockMs = record.header.clockMs;
    options.windowWidth = record.header.width;
    options.windowHeight = record.header.height;
  }
  if (!options.dataDir.empty()) engine::DataFolder::Set(options.dataDir);

  // Scripts, records and replays run on the virtual clock, so they are deterministic; a
  // window that records moves it by each frame's real time.
  const bool virtualClock = options.headless || !options.script.empty() || !options.record.empty() ||
                            !options.replay.empty();
  const int64_t clockStart = options.clockMs ? *options.clockMs : engine::SystemNowMs();
  if (virtualClock) {
    engine::Clock::Install(std::make_shared<engine::ManualClock>(clockStart));
  } else {
    engine::Clock::Install(nullptr);
  }
  const uint64_t seed = options.seed ? *options.seed : static_cast<uint64_t>(engine::Clock::Now());
  engine::Random::Seed(seed);

  std::string error;
  std::unique_ptr<engine::IPlatform> platform = CreatePlatform(options, &error);
  if (!platform) {
    std::fprintf(stderr, "kivaro: %s\n", error.c_str());
    return 2;
  }

  engine::Engine engine;
  if (!platform->Init(engine)) return 2;
  RunRecorder recorder;
  if (!options.record.empty()) {
    RecordHeader h;
    h.build = BuildId();
    h.seed = seed;
    h.clockMs = clockStart;
    h.width = engine::Screen::width;
    h.height = engine::Screen::height;
    h.autoplay = options.autoplay;
    h.spend = options.autoplaySpend;
    h.save = ReadWhole(engine::DataFolder::Path() / "save");
    if (!recorder.Open(options.record, h, &error)) {
      std::fprintf(stderr, "kivaro: %s\n", error.c_str());
      return 2;
    }
    ReportRecordFailure(recorder);
    SetActiveRecorder(&recorder);
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
  }
  if (options.gallery)
    BuildGallery(engine);
  else
    BuildStartScene(engine, options);

  int status = 0;
  auto screenshot = [&] {
    if (options.screenshot.empty() || platform->Screenshot(options.screenshot, &error)) return 0;
    std::fprintf(stderr, "kivaro: screenshot failed: %s\n", error.c_str());
    return 1;
  };
  if (!options.replay.empty()) {
    status = RunReplay(engine, *platform, options, record);
  } else if (options.autoplay) {
    status = RunAutoplay(engine, *platform, options, seed);
  } else if (!options.script.empty()) {
    status = RunScript(engine, *platform, options);
    if (status == 0) status = screenshot();
  } else if (options.frames || !options.screenshot.empty()) {
    // A screenshot alone is taken once the scene has settled for a few frames.
    const int64_t frames = options.frames ? *options.frames : kScreenshotOnlyFrames;
    for (int64_t i = 0; i < frames && !engine.quitRequested(); ++i) StepFrame(engine, *platform, 20);
    status = screenshot();
  } else {
    // Interactive: frames take their real time (vsync paces them), within sane bounds.
    int64_t last = engine::SystemNowMs();
    while (!engine.quitRequested()) {
      int64_t now = engine::SystemNowMs();
      int ms = static_cast<int>(std::clamp<int64_t>(now - last, 1, 100));
      last = now;
      StepFrame(engine, *platform, ms);
    }
  }
  if (recorder.open()) recorder.Close();
  ReportRecordFailure(recorder);
  // The run itself went well, but the record it was asked for is not whole.
  if (recorder.failed() && status == 0) status = 1;
  SetActiveRecorder(nullptr);
  platform->Shutdown();
  if (!replayDir.empty()) std::filesystem::remove_all(replayDir);
  return status;
}

}  // namespace app
