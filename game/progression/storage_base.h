#pragma once
// The save record: every piece of the player's progress, written whole to the file "save"
// after each change. Field order is the order of the keys in the file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct StorageBase {
  // Sizes of the fixed arrays; code indexes them without checking, so loading keeps them exact.
  static constexpr int kLevelCount = 15;
  static constexpr int kHangUpHours = 16;
  static constexpr int kSlotCount = 6;
  static constexpr int kPreferCount = 7;
  static constexpr int kDailyCount = 3;
  static constexpr int kDailyRowCount = 7;
  static constexpr int kNormalTalentCount = 150;
  static constexpr int kRareTalentCount = 19;
  static constexpr int kMaxCoinGetTime = 5;
  static constexpr int kMaxDiamondGetTime = 3;
  static constexpr int32_t kChestGuarantee = 10;  // a chest counter past this is already due
  // Bounds that keep any mended record well inside the loader's 16 MiB: items beyond these
  // could not have been made by the game, and are dropped when a file is read.
  static constexpr int32_t kMaxSerial = 1000000000;  // equipment serial numbers run 0 to this
  static constexpr size_t kMaxItems = 100000;        // equipment items owned
  static constexpr size_t kMaxIdBytes = 64;          // an item id or kind, a date, a remark
  static constexpr size_t kMaxOpenListEntries = 1000;  // each list the game only stores
  static constexpr size_t kMaxOpenTextBytes = 1000;    // each text of those lists

  int32_t level = 1;
  int32_t playerLevel = 1;
  int32_t playerExp = 0;
  int32_t coinNum = 0;
  int32_t diamondNum = 0;
  int32_t keyNum = 0;
  int32_t phyNum = 30;
  int32_t normalChestContinueNum = 0;
  int32_t niceChestContinueNum = 0;
  int64_t lastRecoverPhyTime = 0;  // set to the creation moment by the constructor
  int64_t hangUpBeginTime = 0;     // likewise
  std::array<bool, 3> noviceGiftGet{};
  std::array<int32_t, kHangUpHours> hangUpScrollList;
  int32_t coinGetTime = 0;
  int32_t diamondGetTime = 0;
  int32_t normalTalentIndex = 0;
  int32_t specialTalentIndex = 0;
  std::array<int32_t, kSlotCount> scrollNumArr{};
  std::vector<std::string> equipmentStrList;
  std::vector<int32_t> equipmentLevelList;
  std::array<std::string, kSlotCount> equipDic;
  std::array<int32_t, kPreferCount> perferVideoTime{};
  std::string dailyRewardFreshDate;
  std::array<int32_t, kDailyCount> dailyRewardArr{};
  std::array<bool, kDailyCount> dailyHasGetArr{};
  std::array<std::string, kDailyCount> dailyRewardRemark;
  std::array<bool, kPreferCount> perferRewardHasGet{};
  int32_t equipmentId = 0;
  bool soundEnable = true;
  bool musicEnable = true;
  bool hasShowNovice = false;
  std::vector<std::string> noviceList;
  std::vector<std::string> shareBuffList;
  std::vector<std::string> shareWinList;
  std::vector<std::string> shareFailList;
  bool isMigrate = false;
  // The language the player chose: "zh", "en", or "" to choose at each start from the
  // system's language; any other text is mended to "".
  std::string lang;

  // Defaults; both moments are taken from engine::Clock now.
  StorageBase();

  bool operator==(const StorageBase&) const = default;

  // Keys in field order.
  nlohmann::ordered_json ToJson() const;
  // One line of compact JSON, exactly as written to the file (without the byte-order mark).
  std::string ToJsonText() const;
  // Overrides every field whose key is present with a value of the right type; others keep
  // their value. Afterwards the record is mended (see Mend).
  void MergeJson(const nlohmann::json& obj);
  // Brings a record read from outside back into the shape the game relies on: fixed array
  // lengths are already exact; this clamps values that index tables, pairs the two equipment
  // lists, drops items with a bad serial and bounds every list and text (kMax...).
  void Mend();
  // A stored moment later than `now` (a clock set forward, then back) would hold back stamina
  // and the idle pile until that moment comes again: both moments are brought back to `now`.
  // Returns whether one moved (the caller saves).
  bool BringMomentsToNow(int64_t now);

  // The serial number of an item id ("q-t-v-n"): what follows the third "-" read as a number
  // in 0 to kMaxSerial, -1 when that is anything else, kNoSerial when there is no third "-"
  // (an id that names nothing, which the lookups tolerate).
  static constexpr int64_t kNoSerial = -2;
  static int64_t SerialOf(const std::string& equipmentStr);
};

}  // namespace game
