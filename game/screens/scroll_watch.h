#pragma once
// Tells a long list which part of its scrolling content the viewport shows, whenever that
// changes, so the list builds the tiles near it and no others: a save may own 100,000 items.
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

class ScrollWatch : public engine::ComponentT<ScrollWatch> {
 public:
  // Rows of tiles kept built beyond each edge of the viewport: a flick, a wheel turn or a tile
  // press never reaches an unbuilt row, and a page of usual length is built whole.
  static constexpr int kMarginRows = 20;

  engine::Ref<pexa::Image2D> viewport;
  engine::Ref<pexa::Image2D> content;  // the viewport's child that scrolls
  // The shown span of the content, top and bottom, in the content's own units.
  std::function<void(float top, float bottom)> onView;

  // Reports the span now, whether or not it moved (after the list was rebuilt).
  void Report();
  void LateUpdate() override;
  const char* TypeName() const override { return "ScrollWatch"; }

  // The rows [first, last] of a grid to keep built, for rows of `rowH` every `pitch` from
  // `gridTop`, `rows` in all, when the span [top, bottom] is shown (first > last: none).
  static void RowsToKeep(float top, float bottom, float gridTop, float rowH, float pitch, int rows, int* first,
                         int* last);

 private:
  bool reported_ = false;
  float top_ = 0, bottom_ = 0;
};

}  // namespace game
