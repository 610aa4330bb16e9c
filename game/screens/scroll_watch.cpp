#include "game/screens/scroll_watch.h"

#include <algorithm>
#include <cmath>

namespace game {

void ScrollWatch::Report() {
  pexa::Image2D* view = viewport.Get();
  pexa::Image2D* zone = content.Get();
  if (!view || !zone) return;
  // Where the nodes stand now: the scroll view moves the content's node, not its stage place.
  top_ = view->globalLuPos().y - zone->globalLuPos().y;
  bottom_ = top_ + view->height();
  reported_ = true;
  if (onView) onView(top_, bottom_);
}

void ScrollWatch::LateUpdate() {
  pexa::Image2D* view = viewport.Get();
  pexa::Image2D* zone = content.Get();
  if (!view || !zone) return;
  const float top = view->globalLuPos().y - zone->globalLuPos().y;
  if (reported_ && top == top_ && top + view->height() == bottom_) return;
  Report();
}

void ScrollWatch::RowsToKeep(float top, float bottom, float gridTop, float rowH, float pitch, int rows, int* first,
                             int* last) {
  *first = 0;
  *last = -1;
  if (rows <= 0 || pitch <= 0) return;
  // Row r covers [gridTop + r * pitch, gridTop + r * pitch + rowH].
  const float firstSeen = std::floor((top - gridTop - rowH) / pitch) + 1;
  const float lastSeen = std::floor((bottom - gridTop) / pitch);
  const float lo = std::max(0.0f, firstSeen - kMarginRows);
  const float hi = std::min(static_cast<float>(rows - 1), lastSeen + kMarginRows);
  if (!(lo <= hi)) return;
  *first = static_cast<int>(lo);
  *last = static_cast<int>(hi);
}

}  // namespace game
