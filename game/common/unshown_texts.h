#pragma once
// The game's Chinese strings that no player ever reads: the names of analytics events and
// tutorial steps handed to the publishing facade, and a debug log line. The facade's reports
// are read in Chinese whatever language the player chose, so these stay as they are and have
// no place in the text table (assets/texts.tsv). Every other Chinese text lives in the table;
// a check in the tests allows Chinese in code only here.
#include <array>

namespace game::unshown {

// Tutorial steps (sdk::SendNoviceEvent).
inline constexpr const char* kFirstGameStart = "第1次开始游戏";
inline constexpr const char* kFirstCombat = "第1次进入战斗";
inline constexpr const char* kFirstStageCleared = "第1阶段过关";
inline constexpr const char* kSecondStageEntered = "进入第2阶段";
inline constexpr const char* kFirstEnemyHit = "第1次击中怪";
inline constexpr const char* kFirstEnemyKilled = "第1次打死怪";
inline constexpr const char* kFirstFall = "第1次掉下去";
inline constexpr const char* kFirstMushroom = "第1次吃蘑菇";
inline constexpr const char* kFirstDeath = "第1次死亡";
inline constexpr const char* kFirstBuffChosen = "第一次选完BUFF";
inline constexpr const char* kBuffChoosing = "选BUFF";
inline constexpr const char* kBuffChosen = "选完BUFF";

// Analytics events and their labels (sdk::SendEvent).
inline constexpr const char* kLoadingBegun = "开始加载";
inline constexpr const char* kMainViewEntered = "进入主界面";
inline constexpr const char* kRewardIdleQuick = "挂机快速收益";
inline constexpr const char* kRewardAllBuffs = "buff全要";
inline constexpr const char* kRewardBuffReroll = "刷新";
inline constexpr const char* kRewardNiceChest = "商店华丽宝箱";
inline constexpr const char* kOfferCoin = "金币";
inline constexpr const char* kOfferDiamond = "钻石";
inline constexpr const char* kOfferStamina = "体力";
inline constexpr const char* kFallInARow = "连续掉落";
inline constexpr const char* kFallAlone = "非连续掉落";
// A weapon's level as reported: its short name, the level, then this.
inline constexpr const char* kWeaponLevelSuffix = "级";
inline constexpr const char* kWeaponShadow = "影分身";
inline constexpr const char* kWeaponDart = "忍镖";
inline constexpr const char* kWeaponFireBall = "火球";
inline constexpr const char* kWeaponLightning = "闪电";
inline constexpr const char* kWeaponLaser = "激光";
// Equipment slots and qualities as the reports name them, by slot and quality number.
inline constexpr std::array<const char*, 6> kSlotNames{"武器", "戒指", "上衣", "项链", "裤子", "鞋子"};
inline constexpr std::array<const char*, 6> kQualityNames{"普通", "精良", "稀有", "史诗", "传说", "神话"};

// A debug log line (--verbose).
inline constexpr const char* kVideoRewarded = "激励视频播放成功,获取奖励";

}  // namespace game::unshown
