#pragma once
// Stand-in placement helpers for the menu screens until the shared screen toolkit lands;
// same shape as the toolkit's, so switching is a change of include.
// TODO: replace with game/screens/screen_kit.h.
#include <string>
#include <string_view>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "framework/stage.h"

namespace game::menu_kit {

// A pivot point in parent units.
struct At {
  float x, y, px = 0, py = 0;
};
inline At Centre(float x, float y) { return {x, y, .5f, .5f}; }

struct TextStyle {
  int32_t size = 25;
  std::string color = "#FFFFFF";
  int32_t stroke = 2;
  std::string strokeColor = "#000000";
  bool bold = false;
};

inline void Place(pexa::Sprite2D* sp, At at) {
  sp->pivot(at.px, at.py);
  sp->pos(at.x, at.y);
}

// A picture of the current image folder, added to `parent` and placed.
inline pexa::Image2D* Img(pexa::Sprite2D* parent, std::string_view path, At at, std::string_view name = {}) {
  pexa::Image2D* img = pexa::Image2D::Create();
  img->loadImage(std::string(path));
  if (parent) parent->AddChild(img);
  Place(img, at);
  img->gameobject()->SetName(name.empty() ? std::string(path) : std::string(name));
  return img;
}

inline pexa::Text2D* Txt(pexa::Sprite2D* parent, const TextStyle& style, std::string_view text, At at) {
  pexa::Text2D* t = pexa::Text2D::Create();
  if (parent) parent->AddChild(t);
  t->fontSize(style.size);
  t->color(style.color);
  t->isBold(style.bold);
  if (style.stroke) {
    t->stroke(style.stroke);
    t->strokeColor(style.strokeColor);
  }
  t->alignment(4);
  t->text(std::string(text));
  Place(t, at);
  return t;
}

inline pexa::Image2D* Btn(pexa::Sprite2D* parent, std::string_view path, At at, pexa::EventFun onClick,
                          std::string_view name = {}) {
  pexa::Image2D* img = Img(parent, path, at, name);
  img->on(pexa::Event::click, std::move(onClick));
  return img;
}

}  // namespace game::menu_kit
