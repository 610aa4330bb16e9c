#pragma once
// Small helpers on scene objects and a weighted random pick.
#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace pexa {

class GameObject3D {
 public:
  // Clears the Timer entries bound to a live object, then destroys it; anything else is
  // ignored.
  static void DestroyObj(engine::GameObject* obj);
  static void DestroyObj(const engine::Ref<engine::GameObject>& obj) { DestroyObj(obj.Get()); }
  // The layer of the object and of all its descendants, depth first.
  static void ChangeLayer(engine::GameObject* obj, int32_t layer);
  // Depth-first, pre-order search of the descendants; null when none matches.
  static engine::GameObject* FindFromAllChildByName(const engine::GameObject* obj, const std::string& name);

  // The candidate nearest to curPos, skipping those in excludeObjList; the earlier wins a tie
  // and an empty (or fully excluded) list gives an empty element. Elements are game objects
  // or components, as raw pointers or Refs; ones that no longer exist are skipped.
  template <class E>
  static E GetNearestObj(const engine::Vec3& curPos, const std::vector<E>& objList,
                         const std::vector<E>& excludeObjList = {}) {
    E best{};
    bool found = false;
    float bestDist = 0;
    for (const E& candidate : objList) {
      const engine::GameObject* go = ObjectOf(candidate);
      if (!go) continue;
      if (std::find(excludeObjList.begin(), excludeObjList.end(), candidate) != excludeObjList.end()) continue;
      float dist = glm::distance(curPos, go->transform().position());
      if (!found || dist < bestDist) {
        best = candidate;
        bestDist = dist;
        found = true;
      }
    }
    return best;
  }

 private:
  static const engine::GameObject* ObjectOf(const engine::GameObject* g) { return g; }
  static const engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }
  template <class T>
  static const engine::GameObject* ObjectOf(const engine::Ref<T>& r) {
    return ObjectOf(r.Get());
  }
};

class ArrayUtil {
 public:
  // Picks an element with probability proportional to its weight. The weights are
  // normalised in place (the caller's array changes). When rounding leaves the draw above the
  // last running total, the last element is the pick; when no weight is positive, so is the
  // last element. An empty list gives a default value.
  template <class E>
  static E GetRndElementByPerArr(const std::vector<E>& eleArr, std::vector<float>& perArr) {
    size_t n = std::min(eleArr.size(), perArr.size());
    if (n == 0) return E{};
    float sum = 0;
    for (float w : perArr) sum += w;
    if (!(sum > 0)) return eleArr[n - 1];
    for (float& w : perArr) w /= sum;
    float r = engine::Random::Value();
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
      total += perArr[i];
      if (r <= total) return eleArr[i];
    }
    return eleArr[n - 1];
  }
};

}  // namespace pexa
