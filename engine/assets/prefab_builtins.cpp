// The engine's own component types as the prefab loader knows them: renderers, lines,
// lights, shadows, animators and the physics bodies and colliders.
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

void RegisterPhysicsComponents();  // prefab_physics.cpp

namespace {

// {"_Color": "#RRGGBB[AA]" or [r,g,b,a], "_Cutoff": 0, "_MainTex": [u,v], "transparent": true}
void ReadMaterial(const nlohmann::json& desc, Material& m) {
  // A wrong-typed value under a key such as "unlit" matches no branch and is skipped, leaving the
  // material's own setting; a desc that is not an object changes nothing.
  if (!desc.is_object()) return;
  for (auto it = desc.begin(); it != desc.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = *it;
    if (key == "name" && v.is_string()) m.SetName(v.get<std::string>());
    else if (key == "transparent" && v.is_boolean()) m.transparent = v.get<bool>();
    else if (key == "unlit" && v.is_boolean()) m.unlit = v.get<bool>();
    else if (key == "doubleSided" && v.is_boolean()) m.doubleSided = v.get<bool>();
    else if (key == "seeThrough" && v.is_boolean()) m.seeThrough = v.get<bool>();
    else if (!key.empty() && key[0] == '_') {
      // Keys beginning with an underscore go to the material by the shape of the value: a number
      // is a float, a two-item array a texture offset, anything else is tried as a colour.
      if (v.is_number()) {
        m.SetFloat(key, v.get<float>());
      } else if (v.is_array() && v.size() == 2) {
        FieldValue o = FieldValueFromJson(v, FieldValue(Vec2(0)));
        if (auto p = std::get_if<Vec2>(&o)) m.SetTextureOffset(key, *p);
      } else {
        FieldValue c = FieldValueFromJson(v, FieldValue(Vec4(0)));
        if (auto p = std::get_if<Vec4>(&c)) m.SetColor(key, *p);
      }
    }
  }
}

// Leaves `out` alone and returns false for an unknown name.
bool ParseProperty(const std::string& name, AnimProperty* out) {
  if (name == "position") *out = AnimProperty::LocalPosition;
  else if (name == "rotation") *out = AnimProperty::LocalEuler;
  else if (name == "scale") *out = AnimProperty::LocalScale;
  else if (name == "material") *out = AnimProperty::MaterialFloat;
  else return false;
  return true;
}

// "states": [{"name", "length", "loop", "next", "speed",
//             "tracks": [{"path", "property", "material", "keys": [[t, x, y, z] | [t, v]]}]}]
void ReadStates(Animator& a, const nlohmann::json& desc) {
  auto states = desc.find("states");
  if (states == desc.end() || !states->is_array()) return;
  for (const nlohmann::json& sj : *states) {
    if (!sj.is_object()) continue;
    AnimState s;
    // Defaults stand in for absent keys: {"name": "idle"} alone makes a looping state of length 1
    // and speed 1 with no tracks.
    s.name = sj.value("name", std::string());
    s.clip.length = sj.value("length", 1.0f);
    s.loop = sj.value("loop", true);
    s.next = sj.value("next", std::string());
    s.speed = sj.value("speed", 1.0f);
    if (auto tracks = sj.find("tracks"); tracks != sj.end() && tracks->is_array()) {
      for (const nlohmann::json& tj : *tracks) {
        if (!tj.is_object()) continue;
        AnimTrack t;
        t.path = tj.value("path", std::string());
        if (!ParseProperty(tj.value("property", std::string("position")), &t.property)) {
          LogDebug("animator state '" + s.name + "': unknown property " + tj.value("property", std::string()));
          // Drops this track; the state keeps its others.
          continue;
        }
        t.materialProperty = tj.value("material", std::string());
        if (auto keys = tj.find("keys"); keys != tj.end() && keys->is_array()) {
          for (const nlohmann::json& k : *keys) {
            if (!k.is_array() || k.size() < 2) continue;
            bool numbers = true;
            // Checked before the get<float> calls below, which throw on a string, for example.
            for (const nlohmann::json& n : k) numbers = numbers && n.is_number();
            if (!numbers) continue;
            AnimKey key;
            key.time = k[0].get<float>();
            // [0.5, 1, 2, 3] gives time 0.5 and value (1, 2, 3); [0.5, 4] gives time 0.5 and
            // Vec3(4). Three numbers take the short form too, and the third is unused.
            if (k.size() >= 4) key.value = Vec3(k[1].get<float>(), k[2].get<float>(), k[3].get<float>());
            else key.value = Vec3(k[1].get<float>());
            // Keys keep file order; nothing here sorts them by time.
            t.keys.push_back(key);
          }
        }
        s.clip.tracks.push_back(std::move(t));
      }
    }
    // A state without a name is discarded together with its tracks.
    if (!s.name.empty()) a.AddState(std::move(s));
  }
}

// A value that is not an array gives an empty list, and entries whose conversion does not yield a
// Vec3 are left out.
std::vector<Vec3> ReadPoints(const nlohmann::json& v) {
  std::vector<Vec3> out;
  if (!v.is_array()) return out;
  for (const nlohmann::json& p : v) {
    FieldValue f = FieldValueFromJson(p, FieldValue(Vec3(0)));
    if (auto q = std::get_if<Vec3>(&f)) out.push_back(*q);
  }
  return out;
}

}  // namespace

// Ties the "type" strings of prefab files to component classes, so changing a string here makes
// existing files lose that component: the loader skips types it cannot find. Plain members are
// bound with Field, while OnLoad handles data that needs its own reading, such as materials,
// points and animation states.
void RegisterBuiltinComponents() {
  RegisterRenderFields();
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer")
      .OnLoad([](MeshRenderer& r, const nlohmann::json& d, const PrefabNodes&) {
        if (auto m = d.find("material"); m != d.end()) ReadMaterial(*m, r.material());
      });
  ComponentRegistry::Register<LineRenderer>("LineRenderer")
      .OnLoad([](LineRenderer& l, const nlohmann::json& d, const PrefabNodes&) {
        if (auto m = d.find("material"); m != d.end()) ReadMaterial(*m, l.material());
        // Without "positions" the line's points stay as they are; a present value that is not an
        // array sets an empty list.
        if (auto p = d.find("positions"); p != d.end()) l.SetPositions(ReadPoints(*p));
      });
  ComponentRegistry::Register<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity);
  ComponentRegistry::Register<BlobShadow>("BlobShadow")
      .Field("radius", &BlobShadow::radius)
      .Field("offsetY", &BlobShadow::offsetY)
      .Field("opacity", &BlobShadow::opacity)
      .Field("maxHeight", &BlobShadow::maxHeight);
  ComponentRegistry::Register<Animator>("Animator")
      .Field("speed", &Animator::speed)
      .Field("defaultState", &Animator::defaultState)
      .OnLoad([](Animator& a, const nlohmann::json& d, const PrefabNodes&) {
        ReadStates(a, d);
        // Absent or false leaves updateMode as it was.
        if (d.value("unscaledTime", false)) a.updateMode = AnimatorUpdateMode::UnscaledTime;
      });
  RegisterPhysicsComponents();
}

}  // namespace engine
