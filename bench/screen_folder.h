#pragma once
// The start of a benchmark that boots the game's screens: a quiet log, an empty data folder of
// its own, a manual clock at a fixed moment and the seed 1. The caller removes the folder.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/data_folder.h"

namespace bench {

struct ScreenFolder {
  std::filesystem::path dir;
  std::shared_ptr<engine::ManualClock> clock;
};

inline ScreenFolder FreshScreenFolder(const std::string& tag) {
  namespace fs = std::filesystem;
  engine::SetLogSink([](const std::string&) {});
  ScreenFolder f;
  f.dir = fs::temp_directory_path() / ("kivaro-bench-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(f.dir);
  fs::create_directories(f.dir);
  engine::DataFolder::Set(f.dir);
  f.clock = std::make_shared<engine::ManualClock>(1767225600000);
  engine::Clock::Install(f.clock);
  engine::Random::Seed(1);
  return f;
}

}  // namespace bench
