/*
 * Creates the pictures of a hit-point bar and works out the share they show; Frame comes first,
 * because Fill places its bar by the frame's size.
 */
#include "game/common/hp_bar.h"

#include <utility>

#include "framework/stage.h"

namespace game {

namespace {

// Pictures by their whole path, whatever the current folder is.
pexa::Image2D* Picture(pexa::Sprite2D* parent, const std::string& path) {
  pexa::Image2D* img = pexa::Image2D::Create();
  parent->AddChild(img);
  // The base path is shared, so it is set aside for this one load and then put back for later
  // loads.
  std::string saved = std::move(pexa::Stage::basePath);
  pexa::Stage::basePath.clear();
  img->loadImage(path);
  pexa::Stage::basePath = std::move(saved);
  return img;
}

}  // namespace

pexa::Image2D* HpBar::Frame(pexa::Sprite2D* parent, const std::string& path) {
  pexa::Image2D* frame = Picture(parent, path);
  frame->MiddlePivot();
  return frame;
}

pexa::Image2D* HpBar::Fill(pexa::Image2D* frame, const std::string& path) {
  pexa::Image2D* bar = Picture(frame, path);
  bar->pivot(0, 0.5f);
  // A bar 180 wide in a frame 200 wide gets its left end at x = 10.
  bar->pos((frame->width() - bar->width()) * 0.5f, frame->height() * 0.5f);
  return bar;
}

// The result is not clamped: hp above maxHp gives more than 1.
float HpBar::Ratio(int32_t hp, int32_t maxHp) {
  return maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
}

}  // namespace game
