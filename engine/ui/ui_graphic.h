#pragma once
// The drawables of canvas nodes. A node has at most one, on the same GameObject: an image
// (a picture by name with its native pixel size), a texture, or a text (ui_text.h). Every
// drawable has a colour, an alpha and a hit-test flag. The renderer draws a drawable into
// its node's rectangle; the pressed tint of a button is part of EffectiveColor().
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class UiNode;

class UiGraphic : public Component {
 public:
  Vec3 color{1, 1, 1};  // linear 0..1 RGB
  float alpha = 1;
  bool hitTest = true;  // the pointer can hit this node

  UiNode* node() const;
  // Colour and alpha as drawn: darkened while a button on this node is pressed.
  Vec4 EffectiveColor() const;
};

class UiImage : public ComponentT<UiImage, UiGraphic> {
 public:
  std::string picture;  // picture path under assets/images without ".svg", empty: none
  Vec2 nativeSize{0, 0};  // the picture's native size in pixels at design scale

  // Sets the picture and reads its native size from the picture catalogue; false (and an
  // empty picture) when the name names no picture.
  bool SetPicture(const std::string& name);
  const char* TypeName() const override { return "UiImage"; }
};

// A texture made by the renderer (a render target, for example). The UI only carries it.
struct UiTexture {
  std::string name;
  int width = 0;
  int height = 0;
  uint32_t rendererId = 0;  // the renderer's own handle
};

class UiRawImage : public ComponentT<UiRawImage, UiGraphic> {
 public:
  std::shared_ptr<UiTexture> texture;
  const char* TypeName() const override { return "UiRawImage"; }
};

}  // namespace engine
