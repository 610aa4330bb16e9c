/*
 * Decides for each frame whether its scene has to be drawn, and keeps a copy of a picture that
 * repeats. The bytes gathered through Begin and Add must be complete before Decide runs. With a
 * steady scene, the first frame gets kDraw, the second kDrawAndKeep and later ones kShowKept, with
 * Show putting the copy on the target.
 */
#include "engine/render/scene_keep.h"

#include "engine/core/log.h"

namespace engine {

SceneKeep::~SceneKeep() { Drop(); }

SceneKeep::Use SceneKeep::Decide(bool meshesSame, int width, int height) {
  // An empty record never counts as a repeat, and once refused_ is set nothing does, so Decide
  // then answers kDraw for good.
  const bool same = !refused_ && meshesSame && !last_.empty() && next_ == last_;
  // Swapped even when the scene changed, so the next frame is compared with this one. next_ now
  // holds older bytes until Begin clears them.
  last_.swap(next_);
  if (!same) {
    kept_ = false;
    return Use::kDraw;
  }
  if (kept_) return Use::kShowKept;
  if (!Ensure(width, height)) return Use::kDraw;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  kept_ = true;
  return Use::kDrawAndKeep;
}

bool SceneKeep::Show(uint32_t target) {
  // The result is dropped: an error left from earlier calls must not be blamed on the blit.
  gl::TakeError();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  std::string error = gl::TakeError();
  if (error.empty()) return true;
  Log("render: the kept scene cannot be shown (" + error + "): every frame draws its scene");
  // Drop leaves this flag alone, so the refusal outlives the copy.
  refused_ = true;
  Drop();
  return false;
}

bool SceneKeep::Ensure(int width, int height) {
  if (fbo_ && width == width_ && height == height_) return true;
  // Frees the old size's objects before their names are overwritten below.
  Drop();
  if (width <= 0 || height <= 0) return false;
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Drop();
    return false;
  }
  // Recorded only for a complete framebuffer, since the early return above trusts these values.
  width_ = width, height_ = height;
  return true;
}

void SceneKeep::Drop() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  kept_ = false;
}

}  // namespace engine
