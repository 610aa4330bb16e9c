#pragma once
// An engine fixture with a log that test components write their callbacks into
// ("tag:Awake", "tag:Start", ...), and a count of entries.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace testing_support {

class CallbackLogFixture : public EngineFixture {
 public:
  // The log of the running test, or nullptr between tests.
  static std::vector<std::string>*& Current() {
    static std::vector<std::string>* log = nullptr;
    return log;
  }
  static void Note(const std::string& entry) {
    if (Current()) Current()->push_back(entry);
  }

 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Current() = &log;
  }
  void TearDown() override {
    Current() = nullptr;
    EngineFixture::TearDown();
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
  std::vector<std::string> log;
};

}  // namespace testing_support
