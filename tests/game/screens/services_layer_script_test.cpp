// The services' layers over a screen with a 3D model, through the real executable: the model is
// drawn after the whole canvas, so it is hidden while an interstitial or the quit question is up
// and comes back, where it was, once the layer closes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/support/script_fixture.h"

namespace {

class ServicesLayerScript : public testing_support::ScriptFixture {
 protected:
  ServicesLayerScript() : ScriptFixture("services") {}
  // The model lines of each dump-layout, in order.
  static std::vector<std::vector<nlohmann::json>> Models(const testing_support::KivaroRun& run) {
    std::vector<std::vector<nlohmann::json>> out;
    for (const std::string& l : run.lines) {
      if (l.rfind("{\"kind\":\"image\",\"name\":\"Stage\"", 0) == 0 || l.rfind("{\"kind\":\"node\",\"name\":\"Stage\"", 0) == 0)
        out.emplace_back();
      if (l.rfind("{\"kind\":\"model\"", 0) == 0 && !out.empty()) out.back().push_back(nlohmann::json::parse(l));
    }
    return out;
  }
};

TEST_F(ServicesLayerScript, TheEquipmentModelHidesUnderTheLayersAndComesBack) {
  const std::string toEquipment = testing_support::kScriptToMenu + "tap-image mainView/equip0\nframes 5\n";
  struct Case {
    const char* what;
    const char* ads;
    std::string open, close;
  };
  const Case cases[] = {
      {"interstitial", "demo", "", "tap-text 关闭\nframes 2\n"},
      {"quit question", "instant", "key back\nframes 2\n", "tap-text 取消\nframes 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyDataDir();
    WriteSave({{"hasShowNovice", true}});
    auto run = Launch(toEquipment + (std::string(c.ads) == "demo" ? "dump-layout\n" : "dump-layout\n" + c.open + "dump-layout\n") +
                          c.close + "dump-layout\n",
                      testing_support::kWindows[0], std::string("--ads ") + c.ads);
    auto models = Models(run);
    if (std::string(c.ads) == "demo") {
      ASSERT_EQ(models.size(), 2u);
      EXPECT_TRUE(models[0].empty()) << "hidden under the interstitial shown as the page opens";
      ASSERT_EQ(models[1].size(), 1u) << "back once it closes";
      EXPECT_EQ(models[1][0]["name"], "EquipmentPlayer");
    } else {
      ASSERT_EQ(models.size(), 3u);
      ASSERT_EQ(models[0].size(), 1u) << "shown on the page";
      EXPECT_TRUE(models[1].empty()) << "hidden under the question";
      ASSERT_EQ(models[2].size(), 1u) << "back where it was";
      // Its idle animation moves its bounds a little.
      EXPECT_NEAR(models[2][0]["x"].get<double>(), models[0][0]["x"].get<double>(), 5);
      EXPECT_NEAR(models[2][0]["y"].get<double>(), models[0][0]["y"].get<double>(), 5);
    }
  }
}

}  // namespace
