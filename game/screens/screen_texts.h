#pragma once
// Texts the screens show beyond the game's own tables: headings, titles and hints added so a
// screen says what happened and how to go on. Kept together for the text table to come.
// (Texts drawn into pictures live with their pictures, in tools/pictures/.)

namespace game::screenTexts {

inline constexpr const char* kInsertBody = "广告结束后可继续游戏";
inline constexpr const char* kTapToGoOn = "点击任意处继续";

}  // namespace game::screenTexts
