#include "game/progression/storage_base.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"

namespace game {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Reads one JSON value into a field; a value of the wrong type leaves the field as it is.
template <class Int>
bool ReadInt(const json& v, Int& out) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return false;
      out = static_cast<Int>(u);
      return true;
    }
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) return false;
    out = static_cast<Int>(i);
    return true;
  }
  if (v.is_number_float()) {
    // Some writers put 3.0 for 3; anything that fits truncates toward zero.
    double d = std::trunc(v.get<double>());
    if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<Int>::min()) ||
        d >= -static_cast<double>(std::numeric_limits<Int>::min())) {
      return false;
    }
    out = static_cast<Int>(d);
    return true;
  }
  return false;
}

bool Read(const json& v, int32_t& out) { return ReadInt(v, out); }
bool Read(const json& v, int64_t& out) { return ReadInt(v, out); }

bool Read(const json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

bool Read(const json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get_ref<const std::string&>();
  return true;
}

// Fixed arrays keep their length: missing entries keep their default, extra ones are dropped.
template <class T, size_t N>
bool Read(const json& v, std::array<T, N>& out) {
  if (!v.is_array()) return false;
  std::array<T, N> result = out;
  for (size_t i = 0; i < N && i < v.size(); ++i) Read(v[i], result[i]);
  out = result;
  return true;
}

// Lists take the stored length; an entry of the wrong type becomes the type's zero value.
template <class T>
bool Read(const json& v, std::vector<T>& out) {
  if (!v.is_array()) return false;
  std::vector<T> result(v.size());
  for (size_t i = 0; i < v.size(); ++i) Read(v[i], result[i]);
  out = std::move(result);
  return true;
}

// The one list of fields, in file order; both directions walk it.
template <class Record, class Visitor>
void VisitFields(Record& r, Visitor&& f) {
  f("level", r.level);
  f("playerLevel", r.playerLevel);
  f("playerExp", r.playerExp);
  f("coinNum", r.coinNum);
  f("diamondNum", r.diamondNum);
  f("keyNum", r.keyNum);
  f("phyNum", r.phyNum);
  f("normalChestContinueNum", r.normalChestContinueNum);
  f("niceChestContinueNum", r.niceChestContinueNum);
  f("lastRecoverPhyTime", r.lastRecoverPhyTime);
  f("hangUpBeginTime", r.hangUpBeginTime);
  f("noviceGiftGet", r.noviceGiftGet);
  f("hangUpScrollList", r.hangUpScrollList);
  f("coinGetTime", r.coinGetTime);
  f("diamondGetTime", r.diamondGetTime);
  f("normalTalentIndex", r.normalTalentIndex);
  f("specialTalentIndex", r.specialTalentIndex);
  f("scrollNumArr", r.scrollNumArr);
  f("equipmentStrList", r.equipmentStrList);
  f("equipmentLevelList", r.equipmentLevelList);
  f("equipDic", r.equipDic);
  f("perferVideoTime", r.perferVideoTime);
  f("dailyRewardFreshDate", r.dailyRewardFreshDate);
  f("dailyRewardArr", r.dailyRewardArr);
  f("dailyHasGetArr", r.dailyHasGetArr);
  f("dailyRewardRemark", r.dailyRewardRemark);
  f("perferRewardHasGet", r.perferRewardHasGet);
  f("equipmentId", r.equipmentId);
  f("soundEnable", r.soundEnable);
  f("musicEnable", r.musicEnable);
  f("hasShowNovice", r.hasShowNovice);
  f("noviceList", r.noviceList);
  f("shareBuffList", r.shareBuffList);
  f("shareWinList", r.shareWinList);
  f("shareFailList", r.shareFailList);
  f("isMigrate", r.isMigrate);
  f("lang", r.lang);
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }

// Daily offer rows whose remark is a scroll slot number.
bool IsScrollRow(int32_t row) { return row == 1 || row == 2; }

bool IsSlotText(const std::string& s) { return s.size() == 1 && s[0] >= '0' && s[0] <= '5'; }

}  // namespace

StorageBase::StorageBase() {
  hangUpScrollList.fill(-2);
  int64_t now = engine::Clock::Now();
  lastRecoverPhyTime = now;
  hangUpBeginTime = now;
}

ordered_json StorageBase::ToJson() const {
  ordered_json out = ordered_json::object();
  VisitFields(*this, [&](const char* key, const auto& field) { out[key] = field; });
  return out;
}

std::string StorageBase::ToJsonText() const {
  // Replace rather than throw on a text that is not valid UTF-8.
  return ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void StorageBase::MergeJson(const json& obj) {
  if (!obj.is_object()) return;
  VisitFields(*this, [&](const char* key, auto& field) {
    auto it = obj.find(key);
    if (it != obj.end()) Read(*it, field);
  });
  Mend();
}

int64_t StorageBase::SerialOf(const std::string& equipmentStr) {
  // The serial is whatever follows the third "-"; without one there is no serial to judge.
  size_t at = 0;
  for (int dashes = 0; dashes < 3; ++dashes) {
    at = equipmentStr.find('-', at);
    if (at == std::string::npos) return kNoSerial;
    ++at;
  }
  const size_t digits = equipmentStr.size() - at;
  if (digits == 0 || digits > 10) return -1;
  int64_t n = 0;
  for (size_t i = at; i < equipmentStr.size(); ++i) {
    const char c = equipmentStr[i];
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n <= kMaxSerial ? n : -1;
}

void StorageBase::Mend() {
  level = Clamp(level, 1, kLevelCount);
  playerLevel = std::max(playerLevel, 1);
  normalChestContinueNum = Clamp(normalChestContinueNum, 0, kChestGuarantee);
  niceChestContinueNum = Clamp(niceChestContinueNum, 0, kChestGuarantee);
  normalTalentIndex = Clamp(normalTalentIndex, 0, kNormalTalentCount);
  specialTalentIndex = Clamp(specialTalentIndex, 0, kRareTalentCount);
  coinGetTime = Clamp(coinGetTime, 0, kMaxCoinGetTime);
  diamondGetTime = Clamp(diamondGetTime, 0, kMaxDiamondGetTime);
  // An hour slot names a scroll counter; an unknown value counts as drawn without a scroll.
  for (auto& s : hangUpScrollList) {
    if (s < -2 || s >= kSlotCount) s = -1;
  }
  for (auto& row : dailyRewardArr) row = Clamp(row, 0, kDailyRowCount - 1);
  // Texts that name an item, a kind or a day are short; a longer one names nothing.
  auto dropLong = [](std::string& t) {
    if (t.size() > kMaxIdBytes) t.clear();
  };
  for (auto& worn : equipDic) {
    dropLong(worn);
    if (SerialOf(worn) == -1) worn.clear();
  }
  for (auto& remark : dailyRewardRemark) dropLong(remark);
  dropLong(dailyRewardFreshDate);
  for (int i = 0; i < kDailyCount; ++i) {
    // assign, not = "0": GCC 12 warns of an overlapping copy that cannot happen.
    if (IsScrollRow(dailyRewardArr[i]) && !IsSlotText(dailyRewardRemark[i])) dailyRewardRemark[i].assign(1, '0');
  }
  // Every owned item has a level at the same index; a missing level is a new item's. An item
  // whose serial is out of range, or whose id is longer than any the game makes, is a bad id.
  equipmentLevelList.resize(equipmentStrList.size(), 1);
  size_t kept = 0;
  int64_t highest = 0;
  for (size_t i = 0; i < equipmentStrList.size() && kept < kMaxItems; ++i) {
    const int64_t serial = equipmentStrList[i].size() <= kMaxIdBytes ? SerialOf(equipmentStrList[i]) : -1;
    if (serial == -1) continue;
    highest = std::max(highest, serial);
    if (kept != i) {
      equipmentStrList[kept] = std::move(equipmentStrList[i]);
      equipmentLevelList[kept] = equipmentLevelList[i];
    }
    equipmentLevelList[kept] = std::max(equipmentLevelList[kept], 1);
    ++kept;
  }
  equipmentStrList.resize(kept);
  equipmentLevelList.resize(kept);
  // The next serial must be new to every item held, and stop at the top of the range.
  equipmentId = std::clamp<int32_t>(equipmentId, static_cast<int32_t>(highest), kMaxSerial);
  if (lang != "zh" && lang != "en") lang.clear();
  // Lists the game only stores: entries that were not texts, and overlong ones, are dropped.
  for (auto* list : {&noviceList, &shareBuffList, &shareWinList, &shareFailList}) {
    std::erase_if(*list, [](const std::string& t) { return t.empty() || t.size() > kMaxOpenTextBytes; });
    if (list->size() > kMaxOpenListEntries) list->resize(kMaxOpenListEntries);
  }
}

bool StorageBase::BringMomentsToNow(int64_t now) {
  bool moved = false;
  for (int64_t* moment : {&lastRecoverPhyTime, &hangUpBeginTime}) {
    if (*moment > now) {
      *moment = now;
      moved = true;
    }
  }
  return moved;
}

}  // namespace game
