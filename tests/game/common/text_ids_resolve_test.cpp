// The texts the game's tables name by id (buffs, talents, items, slots, qualities) are in the
// text table in both languages: a mistyped or forgotten id would show as the id itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/common/text_table.h"
#include "game/player/buff_config.h"
#include "game/progression/equipment_config.h"
#include "game/progression/equipment_mgr.h"
#include "game/progression/talent_mgr.h"

namespace {

using game::Lang;

// A missing id is not empty text: the lookup hands back the id itself and logs it. The test
// therefore judges by what reaches the log while Shown() runs, not only by the strings returned.
class TextIdsResolve : public ::testing::Test {
 protected:
  void TearDown() override {
    // Language and log sink are shared by the whole process, and the test's sink writes to a
    // vector local to its body, so neither may carry over into later tests.
    game::TextTable::SetCurrent(Lang::Zh);
    engine::SetLogSink(nullptr);
  }
  // Every text the tables show, in the current language.
  static std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const char* id : game::BuffConfig::buffTitle) out.push_back(game::Text(id));
    // Null entries among the levels hold no id, so they are skipped.
    for (const auto& levels : game::BuffConfig::buffDetail)
      for (const char* id : levels)
        if (id) out.push_back(game::Text(id));
    for (const auto& row : game::EquipmentConfig::cfg()) out.push_back(game::Text(row.name));
    // These rows already hold text in the current language, so they are taken without a lookup and
    // must be fetched after SetCurrent.
    for (const auto& row : game::TalentMgr::rareTalentList()) {
      out.push_back(row.name);
      out.push_back(row.desc);
    }
    for (const auto& [type, info] : game::TalentMgr::infoDic()) {
      out.push_back(info.title);
      out.push_back(info.desc);
    }
    for (int slot = 0; slot < game::kEquipmentTypeCount; ++slot) out.push_back(game::EquipmentMgr::SlotName(slot));
    // The number before the first dash picks the quality, so q = 4 asks with "4-0-0-1".
    for (int q = 0; q < game::kEquipmentQualityCount; ++q)
      out.push_back(game::EquipmentMgr::QualityName(std::to_string(q) + "-0-0-1"));
    return out;
  }
};

TEST_F(TextIdsResolve, EveryTableTextIsThereInBothLanguages) {
  std::vector<std::string> missing;
  engine::SetLogSink([&](const std::string& l) { missing.push_back(l); });
  for (Lang lang : {Lang::Zh, Lang::En}) {
    game::TextTable::SetCurrent(lang);
    for (const std::string& s : Shown()) EXPECT_FALSE(s.empty()) << game::LangCode(lang);
  }
  EXPECT_TRUE(missing.empty()) << missing.front();
  game::TextTable::SetCurrent(Lang::En);
  EXPECT_EQ(game::TalentMgr::rareTalentList()[12].name, "Gold Digger");
  EXPECT_EQ(game::EquipmentMgr::QualityName("4-1-0-2"), "Legendary");
  // Slot 6 and quality 9 lie outside the tables and give an empty name, not an error.
  EXPECT_EQ(game::EquipmentMgr::SlotName(6), "");
  EXPECT_EQ(game::EquipmentMgr::QualityName("9-1-0-2"), "");
  game::TextTable::SetCurrent(Lang::Zh);
  EXPECT_EQ(game::TalentMgr::rareTalentList()[12].name, "淘金者") << "each language keeps its own rows";
}

}  // namespace
