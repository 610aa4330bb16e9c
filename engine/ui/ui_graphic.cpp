/*
 * Finds a drawable's node and button on its own GameObject, derives the drawn colour from them,
 * and sets an image's picture name together with its native size.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/assets/picture_catalog.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_pointer.h"

namespace engine {

UiNode* UiGraphic::node() const { return gameObject() ? gameObject()->GetComponent<UiNode>() : nullptr; }

Vec4 UiGraphic::EffectiveColor() const {
  Vec4 c(color, alpha);
  if (UiButton* b = gameObject() ? gameObject()->GetComponent<UiButton>() : nullptr)
    if (b->pressed()) c = Vec4(color * UiButton::kPressedTint, alpha);
  return c;
}

bool UiImage::SetPicture(const std::string& name) {
  std::optional<Vec2> size = PictureCatalog::NativeSize(name);
  if (!size) {
    // Both fields are reset, so a failed change does not leave the previous picture showing.
    picture.clear();
    nativeSize = Vec2(0, 0);
    return false;
  }
  picture = name;
  nativeSize = *size;
  return true;
}

}  // namespace engine
