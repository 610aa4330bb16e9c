#pragma once
// The camera: looks along its forward (+z of its own frame), vertical field of view in
// degrees, near and far clip. The projection maths is pure, so it works headless: screen
// points are device pixels from the bottom-left corner (engine::Screen), z the distance
// along the camera's forward.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/ray.h"

namespace engine {

class Camera : public ComponentT<Camera> {
 public:
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  int depth = 0;                  // the main camera is the one with the lowest depth
  uint32_t cullingMask = 0xffffffffu;  // layers it draws
  // Moves the image across the screen without turning the camera, in halves of the screen's
  // width and height: lensShift.y = 0.2 shows 10 % of the screen's height more above the middle
  // and as much less below. The field of view keeps its size.
  Vec2 lensShift{0, 0};
  // A shake of the picture: an offset in the camera's own axes (right, up, forward) that only
  // drawing applies. The transform, rays and projections ignore it, so whatever follows or
  // aims by the camera is not shaken.
  Vec3 drawOffset{0};

  // The first active, enabled camera of the active scene with the lowest depth; the object
  // tagged "MainCamera" wins a tie. Null when there is none.
  static Camera* main();

  Mat4 ViewMatrix() const;                       // world to camera (right-handed GL view)
  Mat4 ProjectionMatrix(float aspect) const;     // GL clip space
  Mat4 ViewProjection() const;                   // for the current screen
  Mat4 DrawViewMatrix() const;                   // ViewMatrix moved by drawOffset
  Mat4 DrawViewProjection() const;               // what the renderer draws with

  // From the camera's position through the pixel (x, y) from the bottom-left.
  Ray ScreenPointToRay(const Vec3& screenPoint) const;
  Ray ScreenPointToRay(const Vec2& screenPoint) const { return ScreenPointToRay(Vec3(screenPoint, 0)); }
  // x, y in pixels from the bottom-left; z the depth along the camera's forward (negative
  // behind the camera).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;

  const char* TypeName() const override { return "Camera"; }
  TrackedType Tracked() const override { return TrackedType::Camera; }
};

}  // namespace engine
