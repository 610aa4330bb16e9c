#pragma once
// The text drawable. Its layout is computed from the font's real metrics whenever the text
// or the style changes; with fitting on, the node takes the text's preferred size.
#include <memory>
#include <string>

#include "engine/ui/text_layout.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

class UiText : public ComponentT<UiText, UiGraphic> {
 public:
  UiText();

  const std::string& text() const { return text_; }
  void SetText(const std::string& t);
  const std::shared_ptr<Font>& font() const { return style_.font; }
  void SetFont(std::shared_ptr<Font> f);
  int fontSize() const { return style_.pixelSize; }  // pixels
  void SetFontSize(int px);
  bool bold() const { return style_.bold; }
  void SetBold(bool b);
  TextAnchor alignment() const { return style_.alignment; }
  void SetAlignment(TextAnchor a);
  float lineSpacing() const { return style_.lineSpacing; }
  void SetLineSpacing(float s);
  bool richText() const { return style_.richText; }
  void SetRichText(bool on);

  // Fitting: a fitted axis follows the preferred size; a fixed one keeps the node's size
  // (a fixed width is also the wrap width).
  bool fitWidth() const { return fitWidth_; }
  bool fitHeight() const { return fitHeight_; }
  void SetFitWidth(bool on);
  void SetFitHeight(bool on);

  // Outline, drawn under the text at the given offset in pixels.
  bool outline = false;
  Vec3 outlineColor{0, 0, 0};
  Vec2 outlineDistance{1, -1};

  // The layout for the node's current box (recomputed when stale).
  const TextLayout& layout();
  float preferredWidth();
  float preferredHeight();

  void Awake() override;
  const char* TypeName() const override { return "UiText"; }

 private:
  void Refresh();
  std::string text_;
  TextStyle style_;
  bool fitWidth_ = true;
  bool fitHeight_ = true;
  TextLayout layout_;
  Vec2 layoutBox_{-1, -1};
  Vec3 layoutColor_{-1, -1, -1};
  bool dirty_ = true;
};

}  // namespace engine
