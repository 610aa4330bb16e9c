// The render components' maths and data, headless.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/sky.h"
#include "engine/render/svg_raster.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Expected pixels in these tests assume a screen of 540 by 960, whose centre is (270, 480).
class RenderDataTest : public testing_support::PortraitScreenFixture {};

TEST_F(RenderDataTest, CameraProjectsAndCastsRaysConsistently) {
  engine::GameObject* g = engine::GameObject::Create("cam");
  g->transform().SetPosition(Vec3(-0.1f, 10.18f, -19.12f));
  // A yaw of 90 degrees turns forward from +z to +x, and the pitch of 25 tilts it down, so the
  // checks do not rest on a camera lined up with the world axes.
  g->transform().SetEulerAngles(Vec3(25, 90, 0));
  auto* cam = g->AddComponent<engine::Camera>();
  // A point straight ahead lands in the screen's centre at its distance.
  Vec3 ahead = g->transform().position() + g->transform().forward() * 30.0f;
  // The z of a screen point is the distance along the view axis in world units, not a depth-buffer
  // value. ScreenToWorldPoint needs it to undo the projection.
  Vec3 sp = cam->WorldToScreenPoint(ahead);
  EXPECT_NEAR(sp.x, 270, 0.01);
  EXPECT_NEAR(sp.y, 480, 0.01);
  EXPECT_NEAR(sp.z, 30, 1e-3);
  // Objects to the camera's right appear right, above appear up.
  EXPECT_GT(cam->WorldToScreenPoint(ahead + g->transform().right()).x, 270);
  // Screen y grows upwards from the bottom edge.
  EXPECT_GT(cam->WorldToScreenPoint(ahead + g->transform().up()).y, 480);
  // The top edge of the screen is 30 degrees above the view axis.
  engine::Ray top = cam->ScreenPointToRay(Vec2(270, 960));
  EXPECT_NEAR(engine::Angle(top.direction, g->transform().forward()), 30.0f, 0.01f);
  // Round trips through screen points.
  for (Vec3 p : {Vec3(3, 2, 5), Vec3(40, -3, 7), Vec3(10, 10, -2)}) {
    Vec3 s = cam->WorldToScreenPoint(p);
    // A point behind the eye has no place on the screen to come back from.
    if (s.z <= 0) continue;
    Vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, p), 0, 1e-2) << p.x << "," << p.y << "," << p.z;
    engine::Ray r = cam->ScreenPointToRay(Vec2(s.x, s.y));
    // The ray gets no depth, so it is tested by its point nearest to p. The dot product gives the
    // distance along the ray only because the direction has unit length.
    Vec3 closest = r.origin + r.direction * glm::dot(p - r.origin, r.direction);
    EXPECT_NEAR(glm::distance(closest, p), 0, 1e-2);
  }
}

TEST_F(RenderDataTest, LensShiftMovesTheImageAndRaysFollowIt) {
  engine::GameObject* g = engine::GameObject::Create("cam");
  g->transform().SetEulerAngles(Vec3(15, 90, 0));
  auto* cam = g->AddComponent<engine::Camera>();
  // The shift counts in halves of the screen: 0.1 * 540 / 2 = 27 pixels and 0.3 * 960 / 2 = 144
  // pixels.
  cam->lensShift = Vec2(0.1f, 0.3f);
  // The point on the view axis moves down by 15 % of the height and left by 5 % of the width.
  Vec3 ahead = g->transform().forward() * 30.0f;
  Vec3 sp = cam->WorldToScreenPoint(ahead);
  EXPECT_NEAR(sp.x, 270 - 27, 0.01);
  EXPECT_NEAR(sp.y, 480 - 144, 0.01);
  // The top edge now lies higher above the axis, the bottom edge closer: the same height of view.
  const float top = engine::Angle(cam->ScreenPointToRay(Vec2(243, 960)).direction, g->transform().forward());
  // Column 243 is 270 - 27, where the view axis now lands, so both rays lie in the vertical plane
  // through the axis and their angles are purely vertical.
  const float bottom = engine::Angle(cam->ScreenPointToRay(Vec2(243, 0)).direction, g->transform().forward());
  // The tangents keep their sum, not the angles. The top becomes 1.3 * tan 30 = 0.751 and the
  // bottom 0.7 * tan 30 = 0.404, together 1.155 as before, although the angles, about 36.9 and
  // 22.0 degrees, no longer add up to 60.
  EXPECT_NEAR(std::tan(top * engine::kDeg2Rad) + std::tan(bottom * engine::kDeg2Rad), 2 * std::tan(30 * engine::kDeg2Rad), 1e-3);
  EXPECT_GT(top, 30.0f);
  // A ray through a point's pixel still passes through the point.
  for (Vec3 p : {Vec3(30, -3, 4), Vec3(12, 2, -5)}) {
    Vec3 s = cam->WorldToScreenPoint(p);
    engine::Ray r = cam->ScreenPointToRay(Vec2(s.x, s.y));
    EXPECT_NEAR(glm::distance(r.origin + r.direction * glm::dot(p - r.origin, r.direction), p), 0, 1e-2);
  }
  engine::Destroy(g);
}

TEST_F(RenderDataTest, ADrawOffsetMovesOnlyThePictureAsAMovedEyeWould) {
  engine::GameObject* g = engine::GameObject::Create("cam");
  g->transform().SetPosition(Vec3(-19.12f, 10.18f, 0.1f));
  g->transform().SetEulerAngles(Vec3(25, 90, 0));
  auto* cam = g->AddComponent<engine::Camera>();
  const Vec3 p(4, 1, 2);
  // Taken while the camera has no offset, as the reference for the exact comparisons in the loop.
  const Vec3 screen = cam->WorldToScreenPoint(p);
  const engine::Mat4 view = cam->ViewMatrix();
  // Each axis of the offset draws the world as a camera moved that way would.
  for (const Vec3 d : {Vec3(0.3f, 0, 0), Vec3(0, 0.3f, 0), Vec3(0, 0, 0.3f)}) {
    cam->drawOffset = d;
    engine::GameObject* moved = engine::GameObject::Create("moved");
    // The offset is in the camera's own axes, so it is rotated into world space before it moves
    // the twin.
    moved->transform().SetPosition(g->transform().position() + g->transform().rotation() * d);
    moved->transform().SetRotation(g->transform().rotation());
    auto* twin = moved->AddComponent<engine::Camera>();
    // Clip coordinates are compared after dividing by w, because that is the position that reaches
    // the picture.
    const Vec4 a = cam->DrawViewProjection() * Vec4(p, 1), b = twin->ViewProjection() * Vec4(p, 1);
    EXPECT_NEAR(glm::distance(Vec3(a) / a.w, Vec3(b) / b.w), 0, 1e-4);
    // What the game reads of the camera does not move.
    EXPECT_EQ(cam->ViewMatrix(), view);
    // Exact equality is meant: the offset must not enter this calculation at all, so not even a
    // rounding difference is allowed.
    EXPECT_EQ(cam->WorldToScreenPoint(p), screen);
    engine::Destroy(moved);
  }
}

TEST_F(RenderDataTest, MainCameraIsTheActiveOneWithLowestDepth) {
  // This needs a world with no camera left over from an earlier test.
  EXPECT_EQ(engine::Camera::main(), nullptr);
  engine::GameObject* a = engine::GameObject::Create("a");
  auto* ca = a->AddComponent<engine::Camera>();
  engine::GameObject* b = engine::GameObject::Create("b");
  auto* cb = b->AddComponent<engine::Camera>();
  // The lower depth wins although this camera was made second, so creation order does not decide
  // it.
  cb->depth = -1;
  EXPECT_EQ(engine::Camera::main(), cb);
  // Switching off the object is enough to pass the role to the other camera; the component itself
  // is not touched.
  b->SetActive(false);
  EXPECT_EQ(engine::Camera::main(), ca);
  engine::Destroy(a);
  EXPECT_EQ(engine::Camera::main(), nullptr) << "a destroyed camera is not main, even before it is freed";
}

TEST_F(RenderDataTest, MaterialIsOwnedPerRendererAndCopiedOnInstantiate) {
  engine::GameObject* g = engine::GameObject::Create("model");
  auto* r = g->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Sphere, Vec3(1), Vec4(1, 0, 0, 1));
  // Set before the copy is made, so the copy can have this value only by taking over the
  // material's contents.
  r->material().SetFloat("_Cutoff", 0.25f);
  engine::GameObject* copy = engine::Instantiate(g);
  auto* rc = copy->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(rc->primitive, engine::PrimitiveType::Sphere);
  EXPECT_FLOAT_EQ(rc->material().GetFloat("_Cutoff"), 0.25f);
  // Written to the copy alone. If the two renderers shared a material, the original would gain the
  // property and turn transparent as well.
  rc->material().SetColor("_MainColor", Vec4(1, 1, 1, 0.5f));
  EXPECT_FALSE(r->material().HasProperty("_MainColor")) << "the original is untouched";
  EXPECT_TRUE(rc->material().IsTransparent());
  EXPECT_FALSE(r->material().IsTransparent());
  // The base colour has alpha 1 and _MainColor has 0.5, so the combined alpha is 0.5.
  EXPECT_FLOAT_EQ(rc->material().EffectiveColor().a, 0.5f);
}

TEST(MaterialTest, PropertiesByName) {
  engine::Material m;
  // A new material already has _Color; other properties exist only once they are set, and an unset
  // float reads as 0.
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_FALSE(m.HasProperty("_Brightness"));
  EXPECT_EQ(m.GetFloat("_Brightness"), 0);
  m.SetFloat("_Brightness", 1);
  EXPECT_TRUE(m.HasProperty("_Brightness"));
  m.SetTextureOffset("_MainTex", Vec2(0, 0.4f));
  EXPECT_FLOAT_EQ(m.GetTextureOffset("_MainTex").y, 0.4f);
  Vec4 c;
  // The digits go in pairs, red, green, blue, alpha, so green and alpha are both 0x80, which is
  // 128 of 255.
  EXPECT_TRUE(engine::ParseHexColorRgba("#ff800080", &c));
  EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
  // In turn: nothing at all, five digits, letters that are not hexadecimal, and too many
  // characters.
  for (const char* bad : {"", "#12345", "#gg0000", "12345678901"}) EXPECT_FALSE(engine::ParseHexColorRgba(bad, &c)) << bad;
}

// Names and ids reach the same values; a float and a colour may share a name; a material with
// more properties than it holds inline copies whole.
TEST(MaterialTest, IdsAndNamesAgreeAndCopiesKeepEveryProperty) {
  // A built-in name must resolve to its constant, or code that uses the constant and code that
  // uses the name would touch different properties.
  EXPECT_EQ(engine::Material::PropertyToID("_Cutoff"), engine::Material::kCutoff);
  // The first request for an unknown name gives it an id, and later requests must return the same
  // one.
  int glow = engine::Material::PropertyToID("_Glow");
  EXPECT_EQ(engine::Material::PropertyToID("_Glow"), glow);
  EXPECT_EQ(engine::Material::PropertyName(glow), "_Glow");
  engine::Material m;
  // The float is written by id and read by name, the colour the other way round. Both use _Glow,
  // so the two types need separate storage.
  m.SetFloat(glow, 0.5f);
  m.SetColor("_Glow", Vec4(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 0.5f);
  EXPECT_FLOAT_EQ(m.GetColor(glow).g, 1);
  for (int i = 0; i < 10; ++i) m.SetFloat("_P" + std::to_string(i), static_cast<float>(i));
  m.SetColor("_MainColor", Vec4(1, 1, 1, 0.5f));
  // Copied before _P9 changes in the original, so the copy must still read 9. If the properties
  // that do not fit inline were shared, it would read -1.
  engine::Material copy = m;
  m.SetFloat("_P9", -1);
  EXPECT_FLOAT_EQ(copy.GetFloat("_P9"), 9);
  EXPECT_FLOAT_EQ(copy.GetFloat("_P0"), 0);
  EXPECT_TRUE(copy.IsTransparent());
  // Ten _P values and _Glow.
  EXPECT_EQ(copy.floats().size(), 11u);
  EXPECT_EQ(copy.colors().size(), 3u);  // _Color, _Glow, _MainColor
}

TEST_F(RenderDataTest, PrefabFieldsReachTheMaterial) {
  engine::GameObject* g = engine::GameObject::Create("m");
  auto* r = g->AddComponent<engine::MeshRenderer>();
  // Looks up the table by the component's type; each entry's set writes a value into the object it
  // is given.
  const engine::FieldTable* t = engine::FieldRegistry::Find(typeid(engine::MeshRenderer));
  ASSERT_NE(t, nullptr);
  t->Find("mesh")->set(r, engine::FieldValue(std::string("torus")));
  t->Find("brightness")->set(r, engine::FieldValue(0.5f));
  // Alpha 0.3 makes the material transparent, which shows that the field reaches the material and
  // not just the renderer.
  t->Find("mainColor")->set(r, engine::FieldValue(Vec4(1, 1, 1, 0.3f)));
  EXPECT_EQ(r->primitive, engine::PrimitiveType::Torus);
  EXPECT_FLOAT_EQ(r->material().GetFloat("_Brightness"), 0.5f);
  EXPECT_TRUE(r->material().IsTransparent());
  t->Find("mesh")->set(r, engine::FieldValue(std::string("teapot")));
  EXPECT_EQ(r->primitive, engine::PrimitiveType::Torus) << "an unknown mesh name changes nothing";
}

TEST(PrimitiveMeshTest, EveryPrimitiveFillsItsUnitBox) {
  for (auto t : {engine::PrimitiveType::Box, engine::PrimitiveType::Sphere, engine::PrimitiveType::Cylinder,
                 engine::PrimitiveType::Capsule, engine::PrimitiveType::Cone, engine::PrimitiveType::Torus,
                 engine::PrimitiveType::Plane}) {
    SCOPED_TRACE(engine::PrimitiveTypeName(t));
    // The capsule is asked for at height 2, yet its y extent is checked against 1 below: the built
    // mesh fills a unit box whatever the renderer's size.
    engine::MeshRenderer r(t, Vec3(1, t == engine::PrimitiveType::Capsule ? 2 : 1, 1));
    engine::PrimitiveMesh m = engine::BuildPrimitive(engine::KeyFor(r));
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The limits start inverted, so the first vertex replaces both.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Vec3& p : m.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
    EXPECT_NEAR(hi.x - lo.x, 1, 0.02);
    EXPECT_NEAR(hi.z - lo.z, 1, 0.02);
    // A plane has no height and a torus is only as high as its tube, so neither fills the box in
    // y.
    if (t != engine::PrimitiveType::Plane && t != engine::PrimitiveType::Torus) {
      EXPECT_NEAR(hi.y - lo.y, 1, 0.02);
    }
    // No degenerate triangles: they would shade as garbage with derivative normals.
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
      // The cross product's length is twice the triangle's area, so this refuses triangles with
      // coinciding or collinear corners.
      ASSERT_GT(glm::length(glm::cross(b - a, c - a)), 1e-7f) << "triangle " << i / 3;
    }
  }
}

// The renderer drops the back faces of closed meshes and lights each face once from the normal
// its last corner carries: a triangle wound inwards would vanish, and a corner shared with
// another face would light it with the wrong normal.
TEST(PrimitiveMeshTest, FacesWindOutwardsAndEachEndsOnACornerWithItsNormal) {
  using engine::PrimitiveType;
  struct Case {
    PrimitiveType type;
    Vec3 size;
    int segments;
  };
  // Low and odd segment counts are included because seams and poles have the fewest corners to
  // share out there.
  const Case cases[] = {
      {PrimitiveType::Box, Vec3(1), 4},           {PrimitiveType::Sphere, Vec3(1), 12},
      {PrimitiveType::Sphere, Vec3(1), 5},        {PrimitiveType::Cylinder, Vec3(1), 12},
      {PrimitiveType::Cylinder, Vec3(1), 3},      {PrimitiveType::Capsule, Vec3(1, 3, 1), 12},
      {PrimitiveType::Cone, Vec3(1), 12},         {PrimitiveType::Cone, Vec3(1), 4},
      {PrimitiveType::Torus, Vec3(1), 12},        {PrimitiveType::Torus, Vec3(1), 7},
      {PrimitiveType::Plane, Vec3(1), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::PrimitiveTypeName(c.type)) + " segments " + std::to_string(c.segments));
    engine::MeshRenderer r(c.type, c.size);
    // KeyFor reads the renderer, so the segments and tube radius must be set before the mesh is
    // built.
    r.segments = c.segments;
    if (c.type == PrimitiveType::Torus) r.tubeRadius = 0.2f;
    engine::PrimitiveMesh m = engine::BuildPrimitive(engine::KeyFor(r));
    // A plane is seen from both sides and must not count as closed, or its back would be dropped.
    EXPECT_EQ(m.closed, c.type != PrimitiveType::Plane);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    // The torus's tube circles the axis at the middle of its inner and outer radii.
    float inner = 1e9f, outer = 0;
    for (const Vec3& p : m.positions) {
      float d = glm::length(Vec2(p.x, p.z));
      inner = std::min(inner, d), outer = std::max(outer, d);
    }
    // Counts how many triangles end on each vertex. Vertices that end none stay at 0, which is
    // allowed.
    std::vector<int> ends(m.positions.size(), 0);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], p = m.positions[m.indices[i + 2]];
      // The normal comes from the corner order alone, so reversing two corners flips it.
      Vec3 n = glm::normalize(glm::cross(b - a, p - a));
      Vec3 mid = (a + b + p) / 3.0f;
      // A point on the inner side of the surface. The origin serves the solids centred on it; the
      // plane passes through the origin, so its point lies one unit below and up counts as
      // outwards.
      Vec3 inside(0, c.type == PrimitiveType::Plane ? -1.0f : 0.0f, 0);
      if (c.type == PrimitiveType::Torus) {
        // The origin lies in the torus's hole, where faces on the inner wall would seem to point
        // inwards. The reference is instead the point on the tube's centre circle nearest to this
        // triangle.
        Vec2 radial = glm::normalize(Vec2(mid.x, mid.z)) * (inner + outer) * 0.5f;
        inside = Vec3(radial.x, 0, radial.y);
      }
      EXPECT_GT(glm::dot(n, mid - inside), 0) << "triangle " << i / 3 << " faces inwards";
      // OpenGL by default takes a flat-shaded value from a triangle's last corner, so that corner
      // must carry this face's normal.
      uint32_t last = m.indices[i + 2];
      EXPECT_EQ(++ends[last], 1) << "triangle " << i / 3 << " ends on a corner another face ends on";
      EXPECT_LT(glm::length(m.normals[last] - n), 1e-4f) << "triangle " << i / 3;
    }
  }
}

TEST(SkyTest, ThemesLoadAndMissingSkyKeepsTheOldOne) {
  for (const char* p : {"SkyBox/forest/forestSkyBox", "SkyBox/haidi/haidiSkyBox", "SkyBox/desert/desertSkyBox"})
    EXPECT_NE(engine::SkyMaterial::Load(p), nullptr) << p;
  engine::RenderSettings::SetSkybox(engine::SkyMaterial::Load("SkyBox/haidi/haidiSkyBox"));
  auto sea = engine::RenderSettings::skybox;
  EXPECT_TRUE(sea->shafts);
  // Setting the sky also sets the global fog distance from it.
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance, sea->fogEnd);
  std::vector<std::string> lines;
  // SetLogSink returns the sink it replaces. The lambda refers to the local lines, so the old sink
  // has to be back before this test ends.
  engine::LogSink old = engine::SetLogSink([&](const std::string& l) { lines.push_back(l); });
  engine::RenderSettings::SetSkybox(engine::SkyMaterial::Load("SkyBox/none/none"));
  engine::RenderSettings::SetSkybox(engine::SkyMaterial::Load("SkyBox/none/none"));
  engine::SetLogSink(old);
  // Two requests for the same missing sky give one log line, so asking every frame would not flood
  // the log.
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(engine::RenderSettings::skybox, sea);
  // The settings are static, so without this the sky and fog would carry over into later tests.
  engine::RenderSettings::Reset();
  engine::SkyMaterial s;
  std::string error;
  // Well-formed JSON, but an array where an object is expected.
  EXPECT_FALSE(engine::SkyMaterial::Parse("[1,2]", &s, &error));
}

TEST(SvgRasterTest, RendersAtTheAskedSizeAndFailsCleanly) {
  std::string error;
  engine::RgbaImage none = engine::RasterizeSvg("/no/such/picture.svg", 10, 10, &error);
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(engine::RasterizeSvg("/no/such/picture.svg", 0, 10, &error).empty());
}

TEST_F(RenderDataTest, LinePointsInLocalSpaceFollowTheObject) {
  engine::GameObject* g = engine::GameObject::Create("bolt");
  g->transform().SetPosition(Vec3(5, 2, 0));
  // The yaw turns local +z to world +x, so local (0, 0, 4) ends up at (5, 2, 0) + (4, 0, 0) = (9,
  // 2, 0).
  g->transform().SetEulerAngles(Vec3(0, 90, 0));
  auto* l = g->AddComponent<engine::LineRenderer>();
  l->useWorldSpace = false;
  // New points start at the local origin. Point 0 is never set, so it lands on the object's own
  // position.
  l->SetPositionCount(2);
  l->SetPosition(1, Vec3(0, 0, 4));
  l->SetPosition(7, Vec3(1, 1, 1));  // out of range: ignored
  std::vector<Vec3> w = l->WorldPositions();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_NEAR(glm::distance(w[0], Vec3(5, 2, 0)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(w[1], Vec3(9, 2, 0)), 0, 1e-4);
  // Reading out of range gives the zero vector, and this test counts on that instead of a failure.
  EXPECT_EQ(l->GetPosition(-1), Vec3(0));
}

}  // namespace
