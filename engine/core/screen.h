#pragma once
// The device screen (window or offscreen surface) in pixels. Set by the platform before
// the game starts; read by the stage and the camera maths.
namespace engine {

struct Screen {
  static int width;
  static int height;
  static void Set(int w, int h) {
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
  }
};

}  // namespace engine
