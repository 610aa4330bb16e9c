/*
 * Finds tap targets by walking the UI nodes in draw order and comparing picture paths. A match
 * must also pass Reachable, which hands back the node's centre in device pixels. Find walks the
 * list backwards so that the topmost match wins; BestBuffCard walks it forwards and keeps the card
 * whose icon gets the lowest BuffRank. Nothing is remembered between calls, so an answer holds
 * only for the UI as it stands.
 */
#include "game/autoplay/autoplay_screens.h"

#include <cctype>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

bool Reachable(engine::UiNode* n, engine::Vec2* centre) {
  engine::UiGraphic* g = n->graphic();
  if (!g || g->alpha <= 0 || !g->hitTest) return false;
  engine::Vec2 c = n->CanvasBounds().center();
  // Only the centre is tested, so a half-masked node still counts while its middle shows.
  if (!engine::UiSystem::InsideMasks(*n, c)) return false;
  *centre = engine::Canvas::CanvasToScreen(c);
  return true;
}

const std::string& PictureOf(engine::UiNode* n) {
  static const std::string none;
  auto* img = dynamic_cast<engine::UiImage*>(n->graphic());
  return img ? img->picture : none;
}

}  // namespace

bool AutoplayScreens::Find(const std::string& picture, engine::Vec2* devicePx) {
  std::vector<engine::UiNode*> nodes = engine::UiSystem::NodesInDrawOrder();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (PictureOf(*it) == picture && Reachable(*it, devicePx)) return true;
  return false;
}

int AutoplayScreens::BuffRank(const std::string& icon) {
  // Shadows and weapons grow the damage most, then attack, rebirth and healing.
  static const int kRank[19] = {99, 2, 4, 8, 6, 7, 9, 10, 5, 11, 12, 13, 14, 15, 0, 1, 1, 3, 3};
  const size_t slash = icon.find('/');
  size_t i = slash == std::string::npos ? 0 : slash + 1;
  int type = 0;
  bool digits = false;
  for (; i < icon.size() && std::isdigit(static_cast<unsigned char>(icon[i])); ++i) {
    type = type * 10 + (icon[i] - '0');
    digits = true;
  }
  // "buffView/14_2" is read from after the slash to the underscore: type 14, rank 0, the best.
  return digits && type >= 1 && type <= 18 ? kRank[type] : 50;
}

bool AutoplayScreens::BestBuffCard(engine::Vec2* devicePx) {
  static const char* kCards[] = {"buffView/golden", "buffView/purple", "buffView/normal"};
  int bestRank = 1000;
  bool found = false;
  for (engine::UiNode* n : engine::UiSystem::NodesInDrawOrder()) {
    const std::string& pic = PictureOf(n);
    bool card = false;
    for (const char* c : kCards) card = card || pic == c;
    engine::Vec2 at;
    if (!card || !Reachable(n, &at)) continue;
    // The card's icon is the first picture inside it that names a buff.
    int rank = 60;
    for (engine::UiImage* img : n->gameObject()->GetComponentsInChildren<engine::UiImage>()) {
      const int r = BuffRank(img->picture);
      // A frame picture such as "buffView/golden" has no digits and ranks 50, so the search goes
      // on past it.
      if (r < 50 && img->picture.rfind("buffView/", 0) == 0) {
        rank = r;
        break;
      }
    }
    // On a tie the card drawn first stays; one without a known icon still competes at 60.
    if (rank < bestRank) {
      bestRank = rank;
      *devicePx = at;
      found = true;
    }
  }
  return found;
}

}  // namespace game
