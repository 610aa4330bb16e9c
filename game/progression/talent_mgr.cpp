#include "game/progression/talent_mgr.h"

#include "framework/storage.h"
#include "game/progression/all_global.h"

namespace game {
namespace {

// needCoin of the paired steps from step 30 on; p counts pairs from 0 to 59.
int32_t PairCoin(int p) {
  if (p < 10) return 5000 + 500 * (p + 1);
  if (p < 30) return 10000 + 1000 * (p - 9);
  if (p < 40) return 30000 + 2000 * (p - 29);
  if (p < 50) return 50000 + 5000 * (p - 39);
  return 100000 + 10000 * (p - 49);
}

}  // namespace

const std::array<TalentRow, TalentMgr::kNormalCount>& TalentMgr::talentList() {
  static const std::array<TalentRow, kNormalCount> rows = [] {
    const char* cycle[20] = {talentType::atk,       talentType::maxHp,         talentType::damageSub,
                             talentType::atk,       talentType::maxHp,         talentType::hpRecover,
                             talentType::atk,       talentType::maxHp,         talentType::atkSpeed,
                             talentType::elementDamage, talentType::atk,       talentType::maxHp,
                             talentType::hpRecover, talentType::atk,           talentType::maxHp,
                             talentType::damageSub, talentType::atk,           talentType::maxHp,
                             talentType::secondSpeed, talentType::shadowSpeed};
    std::array<TalentRow, kNormalCount> out;
    for (int i = 0; i < kNormalCount; ++i) {
      TalentRow& r = out[i];
      r.type = cycle[i % 20];
      r.needLevel = i < 30 ? (i + 1) / 3 : 10 + (i - 29) / 2;
      r.needCoin = i < 30 ? 500 * (i / 3 + 1) : PairCoin((i - 30) / 2);
    }
    return out;
  }();
  return rows;
}

const std::array<RareTalentRow, TalentMgr::kRareCount>& TalentMgr::rareTalentList() {
  static const std::array<RareTalentRow, kRareCount> rows{{
      {3, 30, "1%几率造成10倍伤害", "精准打击"},
      {5, 100, "击杀怪物时获得+10连击数", "狂怒"},
      {7, 140, "受到致命伤害时保留1点生命(每场战斗只生效1次)", "神之守护"},
      {10, 200, "可以重置技能3次", "奇迹之手"},
      {12, 300, "生命上限+10%", "生命加护"},
      {14, 400, "攻击+10%", "力量加护"},
      {16, 600, "闪避率+10%", "移形换影"},
      {18, 750, "暴击率+10%", "弱点洞悉"},
      {20, 900, "体力回复的上限提高10点", "幸运四叶草"},
      {25, 1200, "主线章节中，跑酷阶段伤害提升20%", "跑酷"},
      {30, 1300, "生命值每降低10%，攻速提升1.5%", "牺牲"},
      {35, 1400, "主线章节中，跑酷阶段伤受到的第一次伤害会完全免疫", "镜花水月"},
      {40, 1500, "挂机获得金币提升15%", "淘金者"},
      {45, 1600, "有1%的概率直接杀死怪物(对Boss无效)", "背刺"},
      {50, 2000, "3秒内受到的第二次伤害降低50%", "天使庇护"},
      {55, 2250, "撞到障碍物不会死亡，最低保留1点生命", "守护之力"},
      {60, 2500, "从空中跌落不会受伤", "缓冲术"},
      {65, 2750, "能够直接击杀生命值低于10%的怪物(包括Boss)", "死神"},
      {70, 3600, "所有装备基础属性提升5%", "附魔"},
  }};
  return rows;
}

const std::map<std::string, float>& TalentMgr::talentValueDic() {
  static const std::map<std::string, float> dic{
      {talentType::atk, 15.0f},         {talentType::atkSpeed, 0.05f},   {talentType::damageSub, 5.0f},
      {talentType::elementDamage, 50.0f}, {talentType::hpRecover, 20.0f}, {talentType::maxHp, 50.0f},
      {talentType::secondSpeed, 0.05f}, {talentType::shadowSpeed, 0.05f},
  };
  return dic;
}

const std::map<std::string, TalentInfo>& TalentMgr::infoDic() {
  static const std::map<std::string, TalentInfo> dic{
      {talentType::atk, {"攻击", "+15", "攻击"}},
      {talentType::atkSpeed, {"攻击速度", "+5%", "攻速"}},
      {talentType::damageSub, {"来自怪物伤害减免", "-5", "抵抗"}},
      {talentType::elementDamage, {"元素属性伤害提升", "+50", "元素"}},
      {talentType::hpRecover, {"进入战斗关卡时回复血量", "+20", "恢复"}},
      {talentType::maxHp, {"生命上限", "+50", "生命"}},
      {talentType::secondSpeed, {"副武器攻速提升", "+5%", "副武器"}},
      {talentType::shadowSpeed, {"影舞者攻速提升", "+5%", "影武者"}},
  };
  return dic;
}

std::map<std::string, float> TalentMgr::GetTalentProperty() {
  std::map<std::string, float> out;
  const int32_t bought = allGlobal::storage.normalTalentIndex;
  const auto& rows = talentList();
  const auto& values = talentValueDic();
  // Row order matters: the sums are float additions in that order.
  for (int j = 0; j < kNormalCount; ++j) {
    float& v = out[rows[j].type];
    if (j < bought) v += values.at(rows[j].type);
  }
  return out;
}

float TalentMgr::GetTalentValue(std::string_view type) {
  const int32_t bought = allGlobal::storage.normalTalentIndex;
  const auto& rows = talentList();
  // The same float additions, in the same row order, as that entry of GetTalentProperty.
  float v = 0.0f;
  for (int j = 0; j < kNormalCount && j < bought; ++j)
    if (rows[j].type == type) v += talentValueDic().at(rows[j].type);
  return v;
}

bool TalentMgr::IsGetRareTalent(RareTalentType talent) {
  return static_cast<int32_t>(talent) < allGlobal::storage.specialTalentIndex;
}

const TalentRow* TalentMgr::NextNormalRow() {
  const int32_t i = allGlobal::storage.normalTalentIndex;
  return i >= 0 && i < kNormalCount ? &talentList()[i] : nullptr;
}

const RareTalentRow* TalentMgr::NextRareRow() {
  const int32_t i = allGlobal::storage.specialTalentIndex;
  return i >= 0 && i < kRareCount ? &rareTalentList()[i] : nullptr;
}

bool TalentMgr::CanBuyNormal() {
  const TalentRow* r = NextNormalRow();
  const auto& s = allGlobal::storage;
  return r && s.playerLevel >= r->needLevel && s.coinNum >= r->needCoin;
}

bool TalentMgr::CanBuyRare() {
  const RareTalentRow* r = NextRareRow();
  const auto& s = allGlobal::storage;
  return r && s.playerLevel >= r->needLevel && s.diamondNum >= r->needDiamond;
}

bool TalentMgr::HasSomethingToBuy() { return CanBuyNormal() || CanBuyRare(); }

TalentBuyResult TalentMgr::BuyNormal() {
  const TalentRow* r = NextNormalRow();
  if (!r) return TalentBuyResult::allBought;
  auto& s = allGlobal::storage;
  // The screen only enables the button at the required level; the rule holds it too.
  if (s.playerLevel < r->needLevel) return TalentBuyResult::levelTooLow;
  if (s.coinNum < r->needCoin) return TalentBuyResult::needCoin;
  s.coinNum -= r->needCoin;
  s.normalTalentIndex += 1;
  pexa::StorageMgr::Save();
  return TalentBuyResult::bought;
}

TalentBuyResult TalentMgr::BuyRare() {
  const RareTalentRow* r = NextRareRow();
  if (!r) return TalentBuyResult::allBought;
  auto& s = allGlobal::storage;
  if (s.playerLevel < r->needLevel) return TalentBuyResult::levelTooLow;
  if (s.diamondNum < r->needDiamond) return TalentBuyResult::needDiamond;
  s.diamondNum -= r->needDiamond;
  s.specialTalentIndex += 1;
  pexa::StorageMgr::Save();
  return TalentBuyResult::bought;
}

}  // namespace game
