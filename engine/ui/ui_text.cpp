/*
 * Lays out the text and, on fitted axes, resizes the node to the result. Setters store their value
 * and go through Refresh at once. Colour and node size can change without a setter, so layout()
 * compares both with those of the last pass before returning the result.
 */
#include "engine/ui/ui_text.h"

#include "engine/assets/font.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_node.h"

namespace engine {

UiText::UiText() { hitTest = false; }

void UiText::Awake() { Refresh(); }

void UiText::SetText(const std::string& t) {
  // dirty_ starts true, so a first call lays out even when the text is still empty.
  if (t == text_ && !dirty_) return;
  text_ = t;
  Refresh();
}
void UiText::SetFont(std::shared_ptr<Font> f) {
  style_.font = std::move(f);
  Refresh();
}
void UiText::SetFontSize(int px) {
  style_.pixelSize = px < 0 ? 0 : px;
  Refresh();
}
void UiText::SetBold(bool b) {
  style_.bold = b;
  Refresh();
}
void UiText::SetAlignment(TextAnchor a) {
  style_.alignment = a;
  Refresh();
}
void UiText::SetLineSpacing(float s) {
  style_.lineSpacing = s;
  Refresh();
}
void UiText::SetRichText(bool on) {
  style_.richText = on;
  Refresh();
}
// Asked again with every change of a 2D text; unchanged, the layout stands (layout() still
// lays out again when the box or the colour moved since).
void UiText::SetFitWidth(bool on) {
  if (on == fitWidth_ && !dirty_) return;
  fitWidth_ = on;
  Refresh();
}
void UiText::SetFitHeight(bool on) {
  if (on == fitHeight_ && !dirty_) return;
  fitHeight_ = on;
  Refresh();
}

void UiText::Refresh() {
  UiNode* n = node();
  Vec2 size = n ? n->size : Vec2(0, 0);
  TextStyle s = style_;
  s.color = color;
  s.wrapWidth = fitWidth_ ? 0 : size.x;
  // A fitted axis passes 0, since the node's size there is only the previous fit's result.
  Vec2 box(fitWidth_ ? 0 : size.x, fitHeight_ ? 0 : size.y);
  layout_ = LayoutText(text_, s, box);
  if (n) {
    if (fitWidth_) n->size.x = layout_.preferredWidth;
    if (fitHeight_) n->size.y = layout_.preferredHeight;
    // Recorded after fitting, so layout() doesn't take the size written here for an outside
    // change.
    layoutBox_ = n->size;
  }
  layoutColor_ = color;
  dirty_ = false;
}

const TextLayout& UiText::layout() {
  UiNode* n = node();
  // If a width fitted to 80 is set to 200 from outside, this mismatch refits it to 80.
  if (dirty_ || color != layoutColor_ || (n && n->size != layoutBox_)) Refresh();
  return layout_;
}

float UiText::preferredWidth() { return layout().preferredWidth; }
float UiText::preferredHeight() { return layout().preferredHeight; }

}  // namespace engine
