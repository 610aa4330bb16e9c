/*
 * Brings up an OpenGL context with no window and gives the engine a renderer that draws into a
 * framebuffer object. Init works through display, context, framebuffer and renderer in that order;
 * a failure at any of these stages records a reason and runs Shutdown, which undoes whatever
 * exists so far. Screenshot draws a fresh frame and hands the file writing to the renderer.
 */
#include "engine/platform/offscreen_platform.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"

namespace engine {

OffscreenPlatform::OffscreenPlatform(int width, int height) : width_(width), height_(height) {}

OffscreenPlatform::~OffscreenPlatform() { Shutdown(); }

bool OffscreenPlatform::Init(Engine& engine) {
  // Shutdown leaves error_ alone, so Screenshot can still report why start-up failed.
  auto fail = [&](const std::string& why) {
    error_ = "offscreen rendering cannot start: " + why;
    Log(error_);
    Shutdown();
    return false;
  };
  auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  EGLDisplay dpy = getDisplay ? getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
  if (dpy == EGL_NO_DISPLAY) return fail("no EGL surfaceless display (is Mesa's libegl-mesa0 installed?)");
  // Stored before eglInitialize so that Shutdown can terminate the display if a later step fails.
  display_ = dpy;
  EGLint major = 0, minor = 0;
  if (!eglInitialize(dpy, &major, &minor)) return fail("eglInitialize failed");
  if (!eglBindAPI(EGL_OPENGL_API)) return fail("no desktop OpenGL through EGL");
  const EGLint ctxAttr[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                            EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext ctx = eglCreateContext(dpy, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, ctxAttr);
  if (ctx == EGL_NO_CONTEXT) return fail("no OpenGL 3.3 core context");
  context_ = ctx;
  // With no surfaces there is no default framebuffer, so drawing needs the framebuffer object
  // built below.
  if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) return fail("eglMakeCurrent failed");

  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return fail("framebuffer incomplete");

  renderer_ = Renderer::Create();
  if (!renderer_) return fail("the renderer could not be set up");
  renderer_->SetTarget(fbo_);
  Screen::Set(width_, height_);
  engine_ = &engine;
  // The engine gets a raw pointer while this object keeps ownership, so Shutdown must deregister
  // the renderer before destroying it.
  engine.AddSystem(renderer_.get());
  // No display usually means no speakers either; the silent device keeps the account.
  AudioDevice::Install(nullptr);
  return true;
}

bool OffscreenPlatform::Screenshot(const std::string& file, std::string* error) {
  if (!renderer_) {
    if (error) *error = error_.empty() ? "no renderer" : error_;
    return false;
  }
  renderer_->OnRender();
  return renderer_->WritePng(file, error);
}

void OffscreenPlatform::Shutdown() {
  if (renderer_) {
    // The engine may already be gone; comparing pointers first avoids a call on a dead object.
    if (engine_ && Engine::TryGet() == engine_) engine_->RemoveSystem(renderer_.get());
    // GL objects can be deleted only while their context lives, so the renderer goes before the
    // context.
    renderer_.reset();
  }
  engine_ = nullptr;
  EGLDisplay dpy = static_cast<EGLDisplay>(display_);
  if (context_) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    GLuint rb[] = {color_, depth_};
    glDeleteRenderbuffers(2, rb);
    fbo_ = color_ = depth_ = 0;
    // A context that is still current would not be destroyed at once, so it is released first.
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(dpy, static_cast<EGLContext>(context_));
    context_ = nullptr;
  }
  if (display_) {
    eglTerminate(dpy);
    // Cleared handles make a second call harmless, as when the destructor follows an explicit
    // Shutdown.
    display_ = nullptr;
  }
}

}  // namespace engine
