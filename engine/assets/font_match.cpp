/*
 * Picks a font file by asking fontconfig to sort the known fonts by closeness to a pattern and
 * walking that list until one passes the caller's filters. Its path and face index go to `out`,
 * which is left untouched when nothing fits. Failure to start fontconfig or to parse the pattern
 * also gives false.
 */
#include "engine/assets/font_match.h"

#include <fontconfig/fontconfig.h>

namespace engine {

// The first font fontconfig sorts first for the pattern that has the code point (0: any)
// and, when `family` is given, that family (fontconfig itself substitutes freely).
bool FindFontFile(const std::string& pattern, char32_t mustHave, FontMatch* out, const std::string& family) {
  if (!FcInit()) return false;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) return false;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  // Untrimmed (FcFalse): fonts that add no new characters stay listed, so a wanted family further
  // down is still reached.
  FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
  bool found = false;
  if (set) {
    for (int i = 0; i < set->nfont && !found; ++i) {
      FcPattern* f = set->fonts[i];
      FcChar8* file = nullptr;
      if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch) continue;
      if (mustHave) {
        FcCharSet* cs = nullptr;
        if (FcPatternGetCharSet(f, FC_CHARSET, 0, &cs) != FcResultMatch || !FcCharSetHasChar(cs, mustHave)) continue;
      }
      if (!family.empty()) {
        FcChar8* fam = nullptr;
        if (FcPatternGetString(f, FC_FAMILY, 0, &fam) != FcResultMatch ||
            FcStrCmpIgnoreCase(fam, reinterpret_cast<const FcChar8*>(family.c_str())) != 0)
          continue;
      }
      int index = 0;
      FcPatternGetInteger(f, FC_INDEX, 0, &index);
      // Copied while the set still owns the string.
      out->file = reinterpret_cast<const char*>(file);
      out->index = index;
      found = true;
    }
    FcFontSetDestroy(set);
  }
  FcPatternDestroy(pat);
  return found;
}

}  // namespace engine
