#pragma once
// A fresh engine per test: manual clock, fixed seed, temporary data folder. Checks at the
// end that every object of the test was freed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/platform/data_folder.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr int64_t kStartMs = 1767225600000;  // 2026-01-01 00:00 UTC

  void SetUp() override {
    liveBefore_ = engine::Object::LiveCount();
    clock_ = std::make_shared<engine::ManualClock>(kStartMs);
    engine::Clock::Install(clock_);
    engine::Random::Seed(12345);
    dataDir_ = std::filesystem::temp_directory_path() /
               ("kivaro-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine::DataFolder::Set(dataDir_);
    engine_ = std::make_unique<engine::Engine>();
  }

  void TearDown() override {
    engine_.reset();
    engine::Clock::Install(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    EXPECT_EQ(engine::Object::LiveCount(), liveBefore_) << "objects leaked by the test";
  }

  // Runs `n` rendered frames of `ms` each, moving the clock with them.
  void Frames(int n, int ms = 20) {
    for (int i = 0; i < n; ++i) {
      clock_->Advance(ms);
      engine_->RunFrame(ms / 1000.0);
    }
  }

  engine::Engine& eng() { return *engine_; }
  engine::ManualClock& clock() { return *clock_; }

  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<engine::ManualClock> clock_;
  std::filesystem::path dataDir_;
  size_t liveBefore_ = 0;
  static inline int counter_ = 0;
};

// The engine with the screen at 540 x 960 for the test, set back to the default after it.
class PortraitScreenFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::Set(540, 960);
  }
  void TearDown() override {
    engine::Screen::Set(750, 1334);
    EngineFixture::TearDown();
  }
};

}  // namespace testing_support
