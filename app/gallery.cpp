/*
 * Lays out the loaded models in rows of six and sizes the ground, camera distance and fog from the
 * resulting grid. BuildGallery first collects the objects, then measures and fits each one into
 * its cell, then places the camera, and finally projects the name labels through it. That order
 * matters: labels need both the final model positions and the final camera.
 */
#include "app/gallery.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/assets/font.h"
#include "engine/assets/prefab_loader.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sky.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_text.h"

namespace app {
namespace {
constexpr int kColumns = 6;
constexpr float kCell = 4.0f;   // world units between models
// Smaller than kCell, so fitted neighbours keep at least one unit between them.
constexpr float kFit = 3.0f;    // a model's largest extent after fitting

// World-space box of every mesh under an object; false when it has none.
bool Bounds(engine::GameObject* g, engine::Vec3* lo, engine::Vec3* hi) {
  bool any = false;
  *lo = engine::Vec3(std::numeric_limits<float>::max());
  *hi = engine::Vec3(-std::numeric_limits<float>::max());
  for (engine::MeshRenderer* r : g->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    engine::Mat4 m = r->gameObject()->transform().localToWorldMatrix();
    engine::Vec3 a = r->LocalBoundsMin(), b = r->LocalBoundsMax();
    for (int i = 0; i < 8; ++i) {
      // Each bit of i picks one axis: i = 5 (binary 101) gives b.x, a.y, b.z. All eight corners
      // are transformed because, once rotated, the two extreme corners no longer bound the box.
      engine::Vec3 c((i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z);
      engine::Vec3 w(m * engine::Vec4(c, 1));
      *lo = glm::min(*lo, w);
      *hi = glm::max(*hi, w);
      any = true;
    }
  }
  // When this is false, lo and hi are still inverted (huge and hugely negative), so the caller
  // must not use them.
  return any;
}

// Scales and moves a model so it stands in its cell, its feet on the ground.
void Fit(engine::GameObject* g, const engine::Vec3& cellCentre) {
  engine::Vec3 lo, hi;
  // With no mesh there is nothing to measure, so the object keeps its scale and its origin goes to
  // the cell.
  if (!Bounds(g, &lo, &hi)) {
    g->transform().SetPosition(cellCentre);
    return;
  }
  engine::Vec3 ext = hi - lo;
  // The floor of 0.001 keeps the division below from hitting zero when the box has no size.
  float big = std::max({ext.x, ext.y, ext.z, 1e-3f});
  // An extent of 6 gives a scale of 0.5. An extent of 0.5 would need 6 but is held at 4, so it
  // ends up 2 units large and tiny models still look small.
  float s = std::min(kFit / big, 4.0f);
  g->transform().SetLocalScale(g->transform().localScale() * s);
  // The measured box is scaled by s instead of being measured again. This relies on the object
  // still standing at the world origin, where scaling moves every corner by the same factor.
  engine::Vec3 centre = (lo + hi) * 0.5f * s;
  // Centres x and z but lines up the lowest point in y: with lo.y = -1 and s = 0.5 the object is
  // raised by 0.5.
  engine::Vec3 p = cellCentre - engine::Vec3(centre.x, lo.y * s, centre.z);
  g->transform().SetPosition(p);
}

void Label(engine::GameObject* canvas, const std::shared_ptr<engine::Font>& font, const std::string& text,
           const engine::Vec3& world, engine::Camera* cam) {
  // Projected once, so the label does not follow later camera or model movement.
  engine::Vec3 sp = cam->WorldToScreenPoint(world);
  // A point at or behind the camera has no meaningful screen position, so it gets no label.
  if (sp.z <= 0) return;
  engine::GameObject* g = engine::GameObject::Create(text, canvas);
  auto* node = g->AddComponent<engine::UiNode>();
  node->localPosition = engine::Canvas::ScreenToCanvas(engine::Vec2(sp.x, sp.y));
  auto* t = g->AddComponent<engine::UiText>();
  t->SetFont(font);
  // Text scales with the screen: 1080 pixels wide gives 22, and widths below 432 stay at 9.
  t->SetFontSize(std::max(9, engine::Screen::width / 48));
  t->color = engine::Vec3(1, 1, 1);
  t->outline = true;
  t->outlineColor = engine::Vec3(0.1f, 0.1f, 0.15f);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  t->SetText(text);
}
}  // namespace

std::vector<std::string> GalleryModelPaths() {
  std::vector<std::string> out;
  std::filesystem::path root = std::filesystem::path(engine::PrefabLoader::AssetRoot()) / "prefabs";
  std::error_code ec;
  // A missing folder sets ec and yields an empty list; an error while advancing ends the walk with
  // the paths found so far.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != decltype(it)(); it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::filesystem::path rel = std::filesystem::relative(it->path(), engine::PrefabLoader::AssetRoot(), ec);
    // Drops the extension and uses forward slashes on every platform, which the name lookup in
    // BuildGallery relies on.
    out.push_back(rel.replace_extension().generic_string());
  }
  // Directory order is unspecified; sorting keeps each model in the same cell from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

int BuildGallery(engine::Engine& engine) {
  using engine::Vec3;
  engine::RenderSettings::SetSkybox(engine::SkyMaterial::Load("SkyBox/forest/forestSkyBox"));

  engine::GameObject* lightObj = engine::GameObject::Create("Directional Light");
  lightObj->transform().SetEulerAngles(Vec3(50, -30, 0));
  lightObj->AddComponent<engine::Light>();

  // Models, or the primitives when the catalog is empty.
  struct Entry {
    engine::GameObject* obj;
    std::string name;
  };
  std::vector<Entry> entries;
  for (const std::string& path : GalleryModelPaths()) {
    engine::GameObject* g = engine::InstantiatePrefab(path);
    // A prefab that yields no object is skipped. The name is the part after the last slash:
    // "prefabs/coin" gives "coin".
    if (g) entries.push_back({g, path.substr(path.rfind('/') + 1)});
  }
  // Also reached when paths were found but none of them produced an object.
  if (entries.empty()) {
    const engine::PrimitiveType types[] = {engine::PrimitiveType::Box,     engine::PrimitiveType::Sphere,
                                           engine::PrimitiveType::Cylinder, engine::PrimitiveType::Capsule,
                                           engine::PrimitiveType::Cone,    engine::PrimitiveType::Torus};
    const engine::Vec4 colours[] = {{0.95f, 0.35f, 0.3f, 1}, {0.3f, 0.7f, 0.95f, 1}, {0.98f, 0.8f, 0.25f, 1}};
    // Six types match kColumns, so each colour fills one row: 18 entries in 3 rows.
    for (const engine::Vec4& c : colours)
      for (engine::PrimitiveType t : types) {
        engine::GameObject* g = engine::GameObject::Create(engine::PrimitiveTypeName(t));
        Vec3 size = t == engine::PrimitiveType::Capsule ? Vec3(1, 2, 1) : Vec3(1.6f);
        g->AddComponent<engine::MeshRenderer>(t, size, c);
        entries.push_back({g, engine::PrimitiveTypeName(t)});
      }
  }
  int n = static_cast<int>(entries.size());
  // Rounds up, so 13 entries take 3 rows.
  int rows = (n + kColumns - 1) / kColumns;
  float width = kColumns * kCell, depth = rows * kCell;
  for (int i = 0; i < n; ++i) {
    int col = i % kColumns, row = i / kColumns;
    // Centres the grid on the origin. With 3 rows the first cell is at x = -10, z = 4, and the
    // last row is at z = -4.
    Vec3 cell((col + 0.5f) * kCell - width * 0.5f, 0, depth * 0.5f - (row + 0.5f) * kCell);
    Fit(entries[i].obj, cell);
    entries[i].obj->AddComponent<engine::BlobShadow>()->radius = 1.2f;
  }

  engine::GameObject* ground = engine::GameObject::Create("Ground");
  ground->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Plane, Vec3(width + 8, 1, depth + 8),
                                             engine::Vec4(0.55f, 0.78f, 0.45f, 1));
  // Slightly below the models' feet at y = 0, so flat surfaces lying there do not flicker against
  // the ground.
  ground->transform().SetPosition(Vec3(0, -0.01f, 0));

  // Looking down the grid from the front at a steep angle, far enough to see it all.
  engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  float aspect = static_cast<float>(engine::Screen::width) / engine::Screen::height;
  // Half the vertical field of view the distances assume. The camera's own angle is not set here,
  // so the two must agree.
  float halfV = 30.0f * engine::kDeg2Rad;
  float halfH = std::atan(std::tan(halfV) * aspect);
  float pitch = 62.0f;
  // Distances that fit the width and the tilted depth; the larger one is used. At 540x960 with 3
  // rows the width needs about 40 and the depth about 16.
  float distW = (width * 0.5f + 1) / std::tan(halfH);
  float distD = (depth * 0.5f + 2) * std::sin(pitch * engine::kDeg2Rad) / std::tan(halfV) + 4;
  float dist = std::max(distW, distD);
  engine::Quat rot = engine::Euler(pitch, 0, 0);
  camObj->transform().SetRotation(rot);
  // Steps back from the target along the view direction, so the target stays centred whatever dist
  // is.
  camObj->transform().SetPosition(Vec3(0, 0.5f, 0) - (rot * engine::kForward) * dist);
  cam->farClipPlane = dist * 3 + 100;
  // Fog scales with the distance, so a larger grid is not swallowed by it: at dist 40 it runs from
  // 48 to 120.
  engine::RenderSettings::fogStartDistance = dist * 1.2f;
  engine::RenderSettings::fogEndDistance = dist * 3;

  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  std::shared_ptr<engine::Font> font = engine::Font::Load("gameFont");
  // Without the font the scene is still complete, just unnamed.
  if (font)
    for (const Entry& e : entries) Label(canvas, font, e.name, e.obj->transform().position() - Vec3(0, 0, 1.6f), cam);
  (void)engine;
  return n;
}

}  // namespace app
