#pragma once
// Layout invariants of whatever is on screen, read from dump-ui lines (the script driver's
// dump, or app::DumpUiLines() in process): every node lies on the stage (inside a scroll view,
// the part its mask lets through), the buttons a screen
// must offer are shown and hit-testable, and no hit-testable node is covered by a later one,
// except below a popup's full-stage blocking layer. Used by every screen's tests.
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct UiLine {
  std::string kind, name, picture, text;
  // The part on screen: inside a scroll view, what its mask lets through (see `clipped`).
  float x = 0, y = 0, w = 0, h = 0, alpha = 0;
  bool hit = false;
  bool clipped = false;            // under a scroll view's mask
  float fullX = 0, fullY = 0, fullW = 0, fullH = 0;  // the whole node, clipped or not
  bool OnScreen() const { return !clipped || (w > 0 && h > 0); }
  float cx() const { return x + w / 2; }
  float cy() const { return y + h / 2; }
  bool Contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// The dump-ui lines among `lines` (other output, such as dump-save, is skipped).
inline std::vector<UiLine> ParseDumpUi(const std::vector<std::string>& lines) {
  std::vector<UiLine> out;
  for (const std::string& l : lines) {
    if (l.rfind("{\"kind\":", 0) != 0) continue;
    nlohmann::json j = nlohmann::json::parse(l, nullptr, false);
    if (j.is_discarded()) continue;
    UiLine u;
    u.kind = j.value("kind", "");
    u.name = j.value("name", "");
    if (j["picture"].is_string()) u.picture = j["picture"];
    if (j["text"].is_string()) u.text = j["text"];
    u.x = j.value("x", 0.0f);
    u.y = j.value("y", 0.0f);
    u.w = j.value("w", 0.0f);
    u.h = j.value("h", 0.0f);
    u.alpha = j.value("alpha", 0.0f);
    u.hit = j.value("hit", false);
    u.fullX = u.x, u.fullY = u.y, u.fullW = u.w, u.fullH = u.h;
    if (j.contains("clip") && j["clip"].is_array() && j["clip"].size() == 4) {
      u.clipped = true;
      u.x = j["clip"][0], u.y = j["clip"][1], u.w = j["clip"][2], u.h = j["clip"][3];
    }
    out.push_back(u);
  }
  return out;
}

// The n-th topmost node showing `picture` (0 = topmost), or null.
inline const UiLine* FindPicture(const std::vector<UiLine>& ui, const std::string& picture, int nth = 0) {
  for (auto it = ui.rbegin(); it != ui.rend(); ++it)
    if (it->picture == picture && nth-- == 0) return &*it;
  return nullptr;
}
inline const UiLine* FindText(const std::vector<UiLine>& ui, const std::string& text) {
  for (auto it = ui.rbegin(); it != ui.rend(); ++it)
    if (it->text == text) return &*it;
  return nullptr;
}
inline int CountPicture(const std::vector<UiLine>& ui, const std::string& picture) {
  int n = 0;
  for (const UiLine& u : ui) n += u.picture == picture;
  return n;
}

struct UiInvariantOptions {
  float stageWidth = 750;
  float stageHeight = 1334;
  float tolerance = 1;                  // stage units
  std::vector<std::string> buttons;     // pictures that must be shown, hit-testable and uncovered
};

// The stage height of a window: 750 units across, the height follows the aspect.
inline float StageHeightOf(int windowW, int windowH) { return 750.0f * windowH / windowW; }

// Every broken invariant as one line of text; empty when all hold.
inline std::vector<std::string> CheckUiInvariants(const std::vector<UiLine>& ui, const UiInvariantOptions& o) {
  std::vector<std::string> bad;
  auto describe = [](const UiLine& u) {
    std::ostringstream s;
    s << (u.picture.empty() ? (u.text.empty() ? u.kind + " '" + u.name + "'" : "text '" + u.text + "'")
                            : u.picture)
      << " at (" << u.x << ", " << u.y << ", " << u.w << " x " << u.h << ")";
    return s.str();
  };
  const float t = o.tolerance;
  // The last full-stage hit-testable node blocks everything drawn before it.
  size_t exposedFrom = 0;
  bool blocked = false;
  for (size_t i = 0; i < ui.size(); ++i) {
    const UiLine& u = ui[i];
    if (u.hit && u.x <= t && u.y <= t && u.x + u.w >= o.stageWidth - t && u.y + u.h >= o.stageHeight - t) {
      exposedFrom = i;
      blocked = true;
    }
  }
  for (size_t i = 0; i < ui.size(); ++i) {
    const UiLine& u = ui[i];
    if ((u.w <= 0 && u.h <= 0) || !u.OnScreen()) continue;
    if (u.x < -t || u.y < -t || u.x + u.w > o.stageWidth + t || u.y + u.h > o.stageHeight + t)
      bad.push_back("off the stage: " + describe(u));
  }
  // The blocking layer itself is meant to lie under the popup's buttons.
  for (size_t i = exposedFrom + (blocked ? 1 : 0); i < ui.size(); ++i) {
    const UiLine& u = ui[i];
    if (!u.hit || u.alpha <= 0 || !u.OnScreen()) continue;
    for (size_t j = i + 1; j < ui.size(); ++j)
      if (ui[j].hit && ui[j].OnScreen() && ui[j].Contains(u.cx(), u.cy())) {
        bad.push_back("covered: " + describe(u) + " by " + describe(ui[j]));
        break;
      }
  }
  for (const std::string& b : o.buttons) {
    const UiLine* u = nullptr;
    for (size_t i = exposedFrom; i < ui.size(); ++i)
      if (ui[i].picture == b) u = &ui[i];
    if (!u)
      bad.push_back("button not shown above the blocking layer: " + b);
    else if (!u->hit || u->alpha <= 0)
      bad.push_back("button not hit-testable: " + describe(*u));
  }
  return bad;
}

}  // namespace testing_support
