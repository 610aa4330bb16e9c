#pragma once
// A kept copy of the last 3D picture, for frames that would draw the same scene again (a
// paused run under a popup, a still menu backdrop). The renderer writes down what went into
// a frame's scene as bytes; a frame whose bytes equal the frame before it draws the scene into
// the copy (and shows it), and every later frame with the same bytes shows the copy with one
// blit instead of drawing the scene. Any change to what is written down draws afresh.
// Renderer-internal: holds GL types.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/gl.h"

namespace engine {

class SceneKeep {
 public:
  enum class Use { kDraw, kDrawAndKeep, kShowKept };

  SceneKeep() = default;
  ~SceneKeep();
  SceneKeep(const SceneKeep&) = delete;
  SceneKeep& operator=(const SceneKeep&) = delete;

  // Starts writing down this frame's scene.
  void Begin() { next_.clear(); }
  void Add(const void* bytes, size_t size) {
    const auto* b = static_cast<const uint8_t*>(bytes);
    next_.insert(next_.end(), b, b + size);
  }
  template <class T>
  void Add(const T& value) {
    Add(&value, sizeof(T));
  }

  // What to do with this frame, whose scene is written down; `meshesSame`: no mesh's kept draw
  // changed since the last frame. kDrawAndKeep binds the copy's framebuffer, cleared.
  Use Decide(bool meshesSame, int width, int height);
  // Puts the copy on `target` (a framebuffer, 0: the window's) and leaves `target` bound. A GL
  // that refuses the blit (said once in the log) leaves keeping off from then on: false.
  bool Show(uint32_t target);
  // Forgets the copy and frees it (the next frames draw afresh).
  void Drop();

 private:
  bool Ensure(int width, int height);

  std::vector<uint8_t> last_, next_;
  bool kept_ = false;  // the copy holds the picture of last_
  bool refused_ = false;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
