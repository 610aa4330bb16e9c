#include "game/player/buff_config.h"

namespace game {

const std::array<const char*, kBuffTypeCount> BuffConfig::buffTitle = {
    "攻 击 强 化", "攻 速 强 化", "暴 击 强 化", "生 命 恢 复", "汲 取", "护 盾",
    "复 苏 季 风", "重 生", "连 击 增 幅", "副 武 器 增 幅", "副 武 器 增 幅", "副 武 器 增 幅",
    "副 武 器 增 幅", "影 分 身", "忍 镖", "火 球 术", "闪 电", "激 光",
};

const std::array<std::array<const char*, kWeaponMaxLevel>, kBuffTypeCount> BuffConfig::buffDetail = {{
    {"攻击+50%"},
    {"攻速+50%"},
    {"暴击+40%"},
    {"恢复50%生命"},
    {"杀怪恢复3%生命"},
    {"每10秒生成护盾"},
    {"每5秒回复3%生命"},
    {"阵亡后以30%最大生命复活"},
    {"每次连击+0.1%伤害,最多可增加100%"},
    {"副武器伤害增幅"},
    {"副武器持续时间延长"},
    {"副武器冷却降低"},
    {"副武器数量增加"},
    {"影分身", "火焰影分身", "圣光影分身", "大幅提升影分身伤害", "所有影分身融合成神裁影分身，神裁圣光!"},
    {"忍镖", "忍镖发射数量翻倍", "大幅度降低忍镖攻击间隔", "忍镖伤害翻倍", "螺旋手里剑，影风车!"},
    {"火球术", "火球术额外溅射1个敌人", "连发火球术", "大幅度提升火球术伤害", "焚尽世间万物—镰鼬·曜日灼空!"},
    {"闪电", "闪电数量+1", "闪电数量+1", "提升闪电伤害，大幅度提升持续时间", "雷霆震碎黑暗—神罚·雷霆万钧!"},
    {"激光", "激光数量+1", "激光伤害翻倍", "贯透敌人的激光", "光照之处生死交织—蓄能·破灭死光!"},
}};

namespace {
constexpr std::array<const char*, kBuffTypeCount> kNames = {
    "atk",          "atkSpeed",
    "criticalRate", "hpRecovery",
    "hpDrain",      "shield",
    "recoverMoonson", "reborn",
    "doubleHit",    "secondaryWeaponDamage",
    "secondaryWeaponDuration", "secondayWeaponCoolingReduce",
    "secondayWeaponNumAdd", "shadowReplication",
    "dart",         "fireBall",
    "lightning",    "laser",
};
}  // namespace

const char* BuffTypeName(BuffType type) {
  const int32_t t = static_cast<int32_t>(type);
  return t >= 1 && t <= kBuffTypeCount ? kNames[t - 1] : "";
}

std::optional<BuffType> BuffTypeByName(const std::string& name) {
  for (int32_t i = 0; i < kBuffTypeCount; ++i)
    if (name == kNames[i]) return static_cast<BuffType>(i + 1);
  return std::nullopt;
}

std::optional<BuffType> BuffTypeFromNumber(int32_t number) {
  if (number < 1 || number > kBuffTypeCount) return std::nullopt;
  return static_cast<BuffType>(number);
}

}  // namespace game
