#pragma once
// The text ids of hints several screens share (the texts themselves are in assets/texts.tsv).
// Texts drawn into pictures live with their pictures, in tools/pictures/.

namespace game::screenTexts {

inline constexpr const char* kInsertBody = "ad.insert.body";
inline constexpr const char* kTapToGoOn = "screen.taptogoon";

}  // namespace game::screenTexts
