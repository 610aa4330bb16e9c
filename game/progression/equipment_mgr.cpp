#include "game/progression/equipment_mgr.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "framework/storage.h"
#include "game/progression/talent_mgr.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/common/counter_math.h"
#include "game/common/text_table.h"
#include "game/common/unshown_texts.h"

namespace game {
namespace {

// Kind key to config row, filled on first use and again after Reset has emptied it. The pointers
// lead into the static table, so emptying the map does not invalidate a row handed out earlier.
std::unordered_map<std::string, const EquipmentCfgRow*>& CfgDic() {
  static std::unordered_map<std::string, const EquipmentCfgRow*> dic;
  if (dic.empty()) {
    for (const auto& row : EquipmentConfig::cfg()) dic[row.equipStr] = &row;
  }
  return dic;
}

// Drops the serial, so an item and its kind give the same key. Building it from the numbers also
// evens out odd spellings: "01-2-0-7" becomes "1-2-0".
std::string KindKeyOf(const EquipmentIdParts& p) {
  return std::to_string(p.q) + "-" + std::to_string(p.t) + "-" + std::to_string(p.v);
}

bool ValidSlot(int32_t t) { return t >= 0 && t < kEquipmentTypeCount; }
bool ValidQuality(int32_t q) { return q >= 0 && q < kEquipmentQualityCount; }

StorageBase& Rec() { return allGlobal::storage; }

// Sum of the first `steps` entries of an array, never past its end.
int32_t SumFirst(const std::vector<int32_t>& arr, int steps) {
  int32_t sum = 0;
  for (int i = 0; i < steps && i < static_cast<int>(arr.size()); ++i) sum += arr[i];
  return sum;
}

// Upgrade steps already taken by an item of this level, within what the kind allows.
int StepsTaken(const EquipmentCfgRow& row, int32_t level) {
  // Level 1 has taken no step. With three scroll entries, level 3 gives 2 steps, and level 4 or
  // above gives 3.
  return std::clamp(level - 1, 0, static_cast<int>(row.upgradeScrollArr.size()));
}

// Index into a cost array for the next upgrade: level - 1, clamped to the last entry.
size_t CostIndex(const std::vector<int32_t>& arr, const EquipmentCfgRow& row, int32_t level) {
  // The coin array is one longer than the scroll array, so the top level lands on a different
  // index in each. With three scroll entries, level 2 gives index 1 in both, while level 4 gives
  // index 2 for scrolls and 3 for coins. The array must not be empty.
  if (level > static_cast<int32_t>(row.upgradeScrollArr.size())) return arr.size() - 1;
  return static_cast<size_t>(std::max(level, 1) - 1);
}

// For each place of the list, the first place of the same id: an item's level is the one
// there, as GetEquipmentLevel reads it. Sorted hashes find the repeats without a node per id.
std::vector<size_t> FirstPlaces(const std::vector<std::string>& list) {
  std::vector<size_t> first(list.size());
  std::vector<std::pair<size_t, size_t>> hashed(list.size());  // (hash, place)
  const std::hash<std::string> hash;
  for (size_t i = 0; i < list.size(); ++i) {
    first[i] = i;
    hashed[i] = {hash(list[i]), i};
  }
  std::sort(hashed.begin(), hashed.end());
  for (size_t a = 0; a < hashed.size();) {
    size_t b = a + 1;
    while (b < hashed.size() && hashed[b].first == hashed[a].first) ++b;
    // Places of one hash in ascending order: each takes the earliest place with its text.
    for (size_t i = a + 1; i < b; ++i)
      for (size_t j = a; j < i; ++j)
        if (list[hashed[j].second] == list[hashed[i].second]) {
          first[hashed[i].second] = first[hashed[j].second];
          break;
        }
    a = b;
  }
  return first;
}

// The table row of a kind, -1 for none; the same answer as looking up its key text.
int KindRow(const EquipmentIdParts& p) {
  static const auto rows = [] {
    std::array<int, kEquipmentQualityCount * kEquipmentTypeCount * 4> r;
    r.fill(-1);
    const auto& table = EquipmentConfig::cfg();
    for (size_t i = 0; i < table.size(); ++i) {
      EquipmentIdParts k;
      if (EquipmentMgr::ParseId(table[i].equipStr, &k) && k.q < kEquipmentQualityCount && k.t < kEquipmentTypeCount &&
          k.v < 4)
        r[(k.q * kEquipmentTypeCount + k.t) * 4 + k.v] = static_cast<int>(i);
    }
    return r;
  }();
  if (p.q < 0 || p.q >= kEquipmentQualityCount || p.t < 0 || p.t >= kEquipmentTypeCount || p.v < 0 || p.v >= 4)
    return -1;
  return rows[(p.q * kEquipmentTypeCount + p.t) * 4 + p.v];
}

// The next upgrade's price for an item of this kind at this level.
int32_t NeedScrollAt(const EquipmentCfgRow& row, int32_t level) {
  const auto& a = row.upgradeScrollArr;
  return a[CostIndex(a, row, level)];
}

int32_t NeedCoinAt(const EquipmentCfgRow& row, int32_t level) {
  const auto& c = EquipmentConfig::CoinArrFor(row);
  return c[CostIndex(c, row, level)];
}

}  // namespace

const std::array<std::string, kEquipmentTypeCount>& EquipmentMgr::equipmentNameArr() {
  static const std::array<std::string, kEquipmentTypeCount> a{"weapon", "ring", "clothes", "necklace", "trousers",
                                                              "shoes"};
  return a;
}

const std::array<std::string, kEquipmentTypeCount>& EquipmentMgr::equipmentChNameArr() {
  static const std::array<std::string, kEquipmentTypeCount> a = [] {
    std::array<std::string, kEquipmentTypeCount> names;
    for (int i = 0; i < kEquipmentTypeCount; ++i) names[i] = unshown::kSlotNames[i];
    return names;
  }();
  return a;
}

const std::array<std::string, kEquipmentQualityCount>& EquipmentMgr::equipmentQualityArr() {
  static const std::array<std::string, kEquipmentQualityCount> a{"normal", "excellent", "rare",
                                                                 "epic",   "legend",    "myth"};
  return a;
}

const std::array<std::string, kEquipmentQualityCount>& EquipmentMgr::equipmentChQualityArr() {
  static const std::array<std::string, kEquipmentQualityCount> a = [] {
    std::array<std::string, kEquipmentQualityCount> names;
    for (int i = 0; i < kEquipmentQualityCount; ++i) names[i] = unshown::kQualityNames[i];
    return names;
  }();
  return a;
}

// Reads one number per pass and expects "-" or the end of the text after it. Accepts a kind key
// (three numbers, n stays 0) as well as an item id (four). `out` is written only on success and
// may be null.
bool EquipmentMgr::ParseId(const std::string& equipmentStr, EquipmentIdParts* out) {
  int32_t parts[4] = {0, 0, 0, 0};
  int count = 0;
  const char* p = equipmentStr.data();
  const char* end = p + equipmentStr.size();
  while (true) {
    // Reached with four numbers only when another "-" followed them, so a fifth part is refused
    // before it could be written past the array.
    if (count == 4) return false;
    // An empty text, a doubled "-" and a trailing "-" all end here, since each leaves no digit at
    // this point.
    if (p == end || *p < '0' || *p > '9') return false;  // no signs, no blanks
    int32_t value = 0;
    auto [next, ec] = std::from_chars(p, end, value);
    // A number too large for int32_t is refused, not cut down.
    if (ec != std::errc()) return false;
    parts[count++] = value;
    if (next == end) break;
    if (*next != '-') return false;
    p = next + 1;
  }
  if (count < 3) return false;
  if (out) *out = EquipmentIdParts{parts[0], parts[1], parts[2], parts[3]};
  return true;
}

// Takes an item id or a kind key, because the serial plays no part in the lookup. HasEquipment
// asks the same question without writing to the log.
const EquipmentCfgRow* EquipmentMgr::GetEquipmentCfgData(const std::string& equipmentStr) {
  EquipmentIdParts p;
  if (ParseId(equipmentStr, &p)) {
    auto& dic = CfgDic();
    auto it = dic.find(KindKeyOf(p));
    if (it != dic.end()) return it->second;
  }
  engine::Log("equipment: no kind for \"" + equipmentStr + "\"");
  return nullptr;
}

bool EquipmentMgr::HasEquipment(const std::string& equipStr) {
  EquipmentIdParts p;
  return ParseId(equipStr, &p) && CfgDic().count(KindKeyOf(p)) > 0;
}

// The range check lets callers use any result other than -1 directly as an index into the slot
// names, worn slots and scroll counters.
int32_t EquipmentMgr::GetEquipmentTypeId(const std::string& equipmentStr) {
  EquipmentIdParts p;
  return ParseId(equipmentStr, &p) && ValidSlot(p.t) ? p.t : -1;
}

// Quality is checked on its own, so an id with a valid quality but no row in the table still gets
// its text.
std::string EquipmentMgr::GetEquipmentQua(const std::string& equipmentStr) {
  EquipmentIdParts p;
  return ParseId(equipmentStr, &p) && ValidQuality(p.q) ? equipmentQualityArr()[p.q] : std::string();
}

std::string EquipmentMgr::GetEquipmentChQua(const std::string& equipmentStr) {
  EquipmentIdParts p;
  return ParseId(equipmentStr, &p) && ValidQuality(p.q) ? equipmentChQualityArr()[p.q] : std::string();
}

std::string EquipmentMgr::GetEquipmentType(const std::string& equipmentStr) {
  const int32_t t = GetEquipmentTypeId(equipmentStr);
  return t >= 0 ? equipmentNameArr()[t] : std::string();
}

std::string EquipmentMgr::GetEquipmentChType(const std::string& equipmentStr) {
  const int32_t t = GetEquipmentTypeId(equipmentStr);
  return t >= 0 ? equipmentChNameArr()[t] : std::string();
}

std::string EquipmentMgr::SlotName(int32_t slot) {
  static constexpr std::array<const char*, kEquipmentTypeCount> ids{"slot.weapon",   "slot.ring",     "slot.clothes",
                                                                    "slot.necklace", "slot.trousers", "slot.shoes"};
  return slot >= 0 && slot < kEquipmentTypeCount ? Text(ids[slot]) : std::string();
}

std::string EquipmentMgr::QualityName(const std::string& equipmentStr) {
  EquipmentIdParts p;
  if (!ParseId(equipmentStr, &p) || !ValidQuality(p.q)) return std::string();
  return Text("quality." + equipmentQualityArr()[p.q]);
}

// Only the form of the id is checked here, so a key can come back for a kind that is not in the
// table. ComposeEquipment compares these keys to tell whether materials match.
std::string EquipmentMgr::GetEquipmentIcon(const std::string& equipmentStr) {
  EquipmentIdParts p;
  return ParseId(equipmentStr, &p) ? KindKeyOf(p) : std::string();
}

std::string EquipmentMgr::GetEquipmentQuaIcon(const std::string& equipmentStr) {
  EquipmentIdParts p;
  return ParseId(equipmentStr, &p) ? std::to_string(p.q) + "-" + std::to_string(p.t) : std::string();
}

// Compares the whole text, serial included, and gives the first match. An empty text is never an
// item, even if the record holds an empty entry.
int EquipmentMgr::IndexOf(const std::string& equipmentStr) {
  const auto& list = Rec().equipmentStrList;
  auto it = std::find(list.begin(), list.end(), equipmentStr);
  if (it == list.end() || equipmentStr.empty()) return -1;
  const int i = static_cast<int>(it - list.begin());
  // The two lists change together; a record that lost a level has no item here.
  return i < static_cast<int>(Rec().equipmentLevelList.size()) ? i : -1;
}

bool EquipmentMgr::IsOwned(const std::string& equipmentStr) { return IndexOf(equipmentStr) >= 0; }

// An item that is not owned reads as level 1, which gives the first step's price and a refund of
// 0. The clamp's upper bound is at least 1, because GetMaxLevel returns 1 for an unknown kind.
int32_t EquipmentMgr::GetEquipmentLevel(const std::string& equipmentStr) {
  const int i = IndexOf(equipmentStr);
  if (i < 0) {
    engine::Log("index==-1");
    return 1;
  }
  // A level past the kind's table (an edited save) counts as the top level: costs and bonuses
  // are only defined up to there.
  return std::clamp(Rec().equipmentLevelList[i], 1, GetMaxLevel(equipmentStr));
}

// Stores the id as given, with no check of its kind or of duplicates; GetEqupmentByEquipStr checks
// the kind beforehand. With three ids and two levels on record, the third item gets level 1 and
// the new one takes index 3 in both lists.
void EquipmentMgr::AddEquipmentStorage(const std::string& equipmentStr) {
  auto& s = Rec();
  // Keep the pair of lists aligned even if an odd record left them apart.
  s.equipmentLevelList.resize(s.equipmentStrList.size(), 1);
  s.equipmentStrList.push_back(equipmentStr);
  s.equipmentLevelList.push_back(1);
  pexa::StorageMgr::Save();
}

// Erases the same index from both lists, or every later item would take its neighbour's level. The
// worn slot is not touched here: ResolveEquipment clears it, and ComposeEquipment refuses worn
// items.
void EquipmentMgr::RemoveEquipmentStorage(const std::string& equipmentStr) {
  const int i = IndexOf(equipmentStr);
  if (i < 0) return;
  auto& s = Rec();
  s.equipmentStrList.erase(s.equipmentStrList.begin() + i);
  s.equipmentLevelList.erase(s.equipmentLevelList.begin() + i);
  pexa::StorageMgr::Save();
}

// Raises the stored level without any upper limit; UpgradeEquipment checks the limit before
// calling.
void EquipmentMgr::EqupmentAddLevel(const std::string& equipmentStr) {
  const int i = IndexOf(equipmentStr);
  if (i < 0) return;
  Rec().equipmentLevelList[i] += 1;
  pexa::StorageMgr::Save();
}

// Tells only whether the slot names this id. Whether the item is still owned is a separate
// question, which GetEquipmentPropAdd asks as well.
bool EquipmentMgr::IsPlayerEquip(const std::string& equipmentStr) {
  const int32_t t = GetEquipmentTypeId(equipmentStr);
  return t >= 0 && Rec().equipDic[t] == equipmentStr;
}

std::vector<std::string> EquipmentMgr::GetAllUnEquipment() {
  std::vector<OwnedItem> items = GetAllUnEquipmentItems();
  std::vector<std::string> out;
  out.reserve(items.size());
  for (auto& it : items) out.push_back(std::move(it.id));
  return out;
}

std::vector<OwnedItem> EquipmentMgr::GetAllUnEquipmentItems() {
  const auto& list = Rec().equipmentStrList;
  const auto& levels = Rec().equipmentLevelList;
  const auto& worn = Rec().equipDic;
  const std::vector<size_t> first = FirstPlaces(list);
  // Rare first, then by slot, then by variant; items of one kind keep the order they came in.
  // Only kinds of the table are listed, so a bucket per table row sorts them in one pass.
  const auto& table = EquipmentConfig::cfg();
  std::vector<std::vector<OwnedItem>> byKind(table.size());
  size_t listed = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string& id = list[i];
    EquipmentIdParts p;
    const bool parsed = ParseId(id, &p);
    if (parsed && ValidSlot(p.t) && worn[p.t] == id) continue;  // IsPlayerEquip
    const int row = parsed ? KindRow(p) : -1;
    // An item whose kind or level is unknown cannot be shown or used; leave it out of the list.
    if (row < 0 || first[i] >= levels.size()) {
      engine::Log("equipment: skipping unknown item \"" + id + "\"");
      continue;
    }
    const int32_t maxLevel = static_cast<int32_t>(table[row].upgradeScrollArr.size()) + 1;
    byKind[row].push_back({id, std::clamp(levels[first[i]], 1, maxLevel), p});
    ++listed;
  }
  std::vector<int> rows(table.size());
  for (size_t r = 0; r < rows.size(); ++r) rows[r] = static_cast<int>(r);
  std::sort(rows.begin(), rows.end(), [&](int a, int b) {
    const EquipmentIdParts &x = byKind[a].empty() ? EquipmentIdParts{} : byKind[a][0].parts;
    const EquipmentIdParts &y = byKind[b].empty() ? EquipmentIdParts{} : byKind[b][0].parts;
    if (x.q != y.q) return x.q > y.q;
    if (x.t != y.t) return x.t < y.t;
    return x.v < y.v;
  });
  std::vector<OwnedItem> out;
  out.reserve(listed);
  for (int r : rows)
    for (auto& item : byKind[r]) out.push_back(std::move(item));
  return out;
}

namespace {

// The sum from what is worn, owned and upgraded; `complete` is false when a worn item names a
// kind the tables lack (that lookup logs a line each time, as it always did).
EquipmentPropAdd SumWorn(bool* complete) {
  *complete = true;
  int32_t hp = 0, atk = 0;
  for (int t = 0; t < kEquipmentTypeCount; ++t) {
    const std::string& id = Rec().equipDic[t];
    if (id.empty()) continue;
    // Only items the player owns count; an odd record may name one that is gone.
    if (!EquipmentMgr::IsOwned(id)) continue;
    const EquipmentCfgRow* row = EquipmentMgr::GetEquipmentCfgData(id);
    if (!row) {
      *complete = false;
      continue;
    }
    const int32_t grow = row->levelAdd * (EquipmentMgr::GetEquipmentLevel(id) - 1);
    if (row->atk > 0) {
      atk += row->atk + grow;
    } else {
      hp += row->hp + grow;
    }
  }
  if (TalentMgr::IsGetRareTalent(RareTalentType::addEquipmentProp)) {
    hp = static_cast<int32_t>(static_cast<float>(hp) * 1.05f);
    atk = static_cast<int32_t>(static_cast<float>(atk) * 1.05f);
  }
  return {hp, atk};
}

// What the last complete sum was made from, compared whole: hit points and damage read the sum
// every step, and it only changes when the record's equipment lists or rare talents do.
struct WornMemo {
  bool valid = false;
  decltype(StorageBase::equipDic) worn;
  std::vector<std::string> owned;
  std::vector<int32_t> levels;
  int32_t rareTalents = 0;
  EquipmentPropAdd value;
};

WornMemo& Memo() {
  static WornMemo memo;
  return memo;
}

}  // namespace

EquipmentPropAdd EquipmentMgr::GetEquipmentPropAdd() {
  const StorageBase& r = Rec();
  WornMemo& m = Memo();
  if (m.valid && m.rareTalents == r.specialTalentIndex && m.worn == r.equipDic && m.levels == r.equipmentLevelList &&
      m.owned == r.equipmentStrList)
    return m.value;
  bool complete = false;
  const EquipmentPropAdd value = SumWorn(&complete);
  m.valid = complete;
  if (complete) {
    m.worn = r.equipDic;
    m.owned = r.equipmentStrList;
    m.levels = r.equipmentLevelList;
    m.rareTalents = r.specialTalentIndex;
    m.value = value;
  }
  return value;
}

// Scrolls are counted per slot type, so all items of one slot draw on the same counter.
int32_t EquipmentMgr::GetCurrentScrollNum(const std::string& equipmentStr) {
  const int32_t t = GetEquipmentTypeId(equipmentStr);
  return t >= 0 ? Rec().scrollNumArr[t] : 0;
}

int32_t EquipmentMgr::GetUpgradeNeedScrollNum(const std::string& equipmentStr) {
  const EquipmentCfgRow* row = GetEquipmentCfgData(equipmentStr);
  if (!row) return 0;
  return NeedScrollAt(*row, GetEquipmentLevel(equipmentStr));
}

int32_t EquipmentMgr::GetUpgradeNeedCoinNum(const std::string& equipmentStr) {
  const EquipmentCfgRow* row = GetEquipmentCfgData(equipmentStr);
  if (!row) return 0;
  return NeedCoinAt(*row, GetEquipmentLevel(equipmentStr));
}

// Returns what the steps taken so far cost. With scroll entries 1, 2, 3, an item at level 3 gives
// back 1 + 2 = 3.
int32_t EquipmentMgr::GetResolveScrollNum(const std::string& equipmentStr) {
  const EquipmentCfgRow* row = GetEquipmentCfgData(equipmentStr);
  if (!row) return 0;
  return SumFirst(row->upgradeScrollArr, StepsTaken(*row, GetEquipmentLevel(equipmentStr)));
}

// The step count is capped by the scroll array, so the coin array's extra last entry is never
// refunded.
int32_t EquipmentMgr::GetResolveCoinNum(const std::string& equipmentStr) {
  const EquipmentCfgRow* row = GetEquipmentCfgData(equipmentStr);
  if (!row) return 0;
  return SumFirst(EquipmentConfig::CoinArrFor(*row), StepsTaken(*row, GetEquipmentLevel(equipmentStr)));
}

int32_t EquipmentMgr::GetMaxLevel(const std::string& equipmentStr) {
  const EquipmentCfgRow* row = GetEquipmentCfgData(equipmentStr);
  return row ? static_cast<int32_t>(row->upgradeScrollArr.size()) + 1 : 1;
}

std::string EquipmentMgr::GetRndEquipStrByQua(const std::string& quaStr) {
  // Buckets by the pool key's first character: "0" normal, "1" excellent, anything else rare.
  std::vector<const std::string*> bucket;
  for (const auto& key : EquipmentConfig::equipmentPoolArr()) {
    const char* qua = key[0] == '0' ? "normal" : key[0] == '1' ? "excellent" : "rare";
    if (quaStr == qua) bucket.push_back(&key);
  }
  if (bucket.empty()) {
    engine::Log("equipment: no random kind of quality \"" + quaStr + "\"");
    return {};
  }
  // The upper bound is exclusive, so each index drawn lies inside the bucket, which is known here
  // not to be empty.
  return *bucket[engine::Random::Range(0, static_cast<int>(bucket.size()))];
}

std::string EquipmentMgr::GetEqupmentByEquipStr(const std::string& equipStr) {
  // A kind from the save file (a daily offer's remark) may be odd; never store an item that
  // no lookup could read back.
  if (!HasEquipment(equipStr)) {
    engine::Log("equipment: cannot grant unknown kind \"" + equipStr + "\"");
    return {};
  }
  auto& s = Rec();
  // Serials stop at the top of their range, and the list at what a load keeps: an item past
  // either would not come back from the file.
  if (s.equipmentId >= StorageBase::kMaxSerial || s.equipmentStrList.size() >= StorageBase::kMaxItems) {
    engine::Log("equipment: no item granted, the serial numbers or the item list are at their limit");
    return {};
  }
  pexa::SaveBatch batch;  // the serial number and the item it names are one change
  s.equipmentId += 1;
  pexa::StorageMgr::Save();
  const std::string id = GetEquipmentIcon(equipStr) + "-" + std::to_string(s.equipmentId);
  AddEquipmentStorage(id);
  return id;
}

std::string EquipmentMgr::GetRndEquipmentByQua(const std::string& quaStr) {
  const std::string key = GetRndEquipStrByQua(quaStr);
  return key.empty() ? std::string() : GetEqupmentByEquipStr(key);
}

bool EquipmentMgr::IsUpgradable(const std::string& equipmentStr) {
  if (!GetEquipmentCfgData(equipmentStr) || !IsOwned(equipmentStr)) return false;
  return IsUpgradableAt(equipmentStr, GetEquipmentLevel(equipmentStr));
}

bool EquipmentMgr::IsUpgradableAt(const std::string& equipmentStr, int32_t level) {
  const EquipmentCfgRow* row = GetEquipmentCfgData(equipmentStr);
  if (!row) return false;
  return GetCurrentScrollNum(equipmentStr) >= NeedScrollAt(*row, level) && Rec().coinNum >= NeedCoinAt(*row, level) &&
         level <= static_cast<int32_t>(row->upgradeScrollArr.size());
}

EquipmentRuleResult EquipmentMgr::UpgradeEquipment(const std::string& equipmentStr) {
  EquipmentRuleResult r;
  const EquipmentCfgRow* row = GetEquipmentCfgData(equipmentStr);
  // Paying for an item that is not there would only lose the player's materials.
  if (!row || !IsOwned(equipmentStr)) return r;
  const int32_t t = GetEquipmentTypeId(equipmentStr);
  const int32_t coin = GetUpgradeNeedCoinNum(equipmentStr);
  const int32_t scrolls = GetUpgradeNeedScrollNum(equipmentStr);
  auto& s = Rec();
  if (s.scrollNumArr[t] < scrolls || s.coinNum < coin) {
    r.tip = EquipmentTips::upgradeNoMaterial;
    return r;
  }
  if (static_cast<int32_t>(row->upgradeScrollArr.size()) < GetEquipmentLevel(equipmentStr)) {
    r.tip = EquipmentTips::upgradeMax;
    return r;
  }
  pexa::SaveBatch batch;  // the price and the new level are one change
  s.coinNum -= coin;
  s.scrollNumArr[t] -= scrolls;
  EqupmentAddLevel(equipmentStr);
  pexa::StorageMgr::Save();
  int32_t best = 0;
  const std::vector<size_t> first = FirstPlaces(s.equipmentStrList);
  for (size_t i = 0; i < s.equipmentStrList.size() && i < s.equipmentLevelList.size(); ++i) {
    const std::string& id = s.equipmentStrList[i];
    if (GetEquipmentTypeId(id) != t) continue;
    // GetEquipmentLevel of each, without a search of the list per item.
    best = std::max(best, std::clamp(s.equipmentLevelList[first[i]], 1, GetMaxLevel(id)));
  }
  sdk::SendNoviceEvent("first_enhanced");
  sdk::SendEvent("maxenhanced", equipmentChNameArr()[t] + "-" + std::to_string(best));
  r.ok = true;
  return r;
}

EquipmentRuleResult EquipmentMgr::ResolveEquipment(const std::string& equipmentStr) {
  EquipmentRuleResult r;
  // Both refusals return an empty tip, so there is nothing to show the player.
  if (!IsOwned(equipmentStr) || !GetEquipmentCfgData(equipmentStr)) return r;
  const int32_t t = GetEquipmentTypeId(equipmentStr);
  // Refunds must be worked out before the removal: once gone, the item would read as level 1 and
  // give back nothing.
  r.refundScrollNum = GetResolveScrollNum(equipmentStr);
  r.refundCoinNum = GetResolveCoinNum(equipmentStr);
  pexa::SaveBatch batch;  // the refund and the item's removal are one change
  auto& s = Rec();
  s.scrollNumArr[t] = SaturatedAdd(s.scrollNumArr[t], r.refundScrollNum);
  s.coinNum = SaturatedAdd(s.coinNum, r.refundCoinNum);
  const bool worn = IsPlayerEquip(equipmentStr);
  RemoveEquipmentStorage(equipmentStr);
  // Without this the slot would go on naming an item that is no longer in the lists.
  if (worn) s.equipDic[t].clear();
  pexa::StorageMgr::Save();
  r.ok = true;
  return r;
}

EquipmentRuleResult EquipmentMgr::ComposeEquipment(const std::vector<std::string>& materials) {
  EquipmentRuleResult r;
  // Three distinct, owned, unworn items of one kind; anything else is not enough material
  // (the same item picked twice must not count twice).
  bool valid = materials.size() == 3;
  EquipmentIdParts first;
  if (valid) valid = ParseId(materials[0], &first) && HasEquipment(materials[0]);
  // The first failing item ends the loop. The first material is tested too, since only its form
  // and kind have been checked so far.
  for (size_t i = 0; valid && i < materials.size(); ++i) {
    const std::string& m = materials[i];
    valid = IsOwned(m) && !IsPlayerEquip(m) && GetEquipmentIcon(m) == KindKeyOf(first) &&
            std::count(materials.begin(), materials.end(), m) == 1;
  }
  if (!valid) {
    r.tip = EquipmentTips::composeNoMaterial;
    return r;
  }
  EquipmentIdParts target = first;
  // Slot and variant stay the same: three of "1-2-0" ask for "2-2-0". Where the table has no such
  // row, the quality counts as the highest.
  target.q += 1;
  const std::string targetKey = KindKeyOf(target);
  if (!HasEquipment(targetKey)) {
    r.tip = EquipmentTips::composeMax;
    return r;
  }
  // New item, refund and removal of the materials reach the file in one write, so no
  // interruption can leave the player with both the materials and the result.
  pexa::SaveBatch batch;
  r.newId = GetEqupmentByEquipStr(targetKey);
  r.refundScrollNum = 3 * GetResolveScrollNum(materials[0]);
  r.refundCoinNum = 3 * GetResolveCoinNum(materials[0]);
  auto& s = Rec();
  s.scrollNumArr[first.t] = SaturatedAdd(s.scrollNumArr[first.t], r.refundScrollNum);
  s.coinNum = SaturatedAdd(s.coinNum, r.refundCoinNum);
  // The materials go last because the refund lines above still read a stored level. No worn slot
  // needs clearing, as worn items were refused.
  for (const auto& m : materials) RemoveEquipmentStorage(m);
  pexa::StorageMgr::Save();
  sdk::SendEvent("composed");
  r.ok = true;
  return r;
}

// Replaces whatever the slot held. The displaced item stays in the owned lists, so
// GetAllUnEquipment shows it again.
bool EquipmentMgr::WearEquipment(const std::string& equipmentStr) {
  const int32_t t = GetEquipmentTypeId(equipmentStr);
  if (t < 0 || !IsOwned(equipmentStr) || !HasEquipment(equipmentStr)) return false;
  Rec().equipDic[t] = equipmentStr;
  pexa::StorageMgr::Save();
  sdk::SendEvent("euipped", GetEquipmentChType(equipmentStr) + "-" + GetEquipmentChQua(equipmentStr) + "-" +
                                std::to_string(GetEquipmentLevel(equipmentStr)));
  return true;
}

// Also returns true, and saves, when the slot was already empty; only a slot number out of range
// is refused.
bool EquipmentMgr::TakeOffEquipment(int32_t slotType) {
  if (!ValidSlot(slotType)) return false;
  Rec().equipDic[slotType].clear();
  pexa::StorageMgr::Save();
  return true;
}

// The next lookup finds the map empty and fills it again from the table.
void EquipmentMgr::Reset() { CfgDic().clear(); }

}  // namespace game
