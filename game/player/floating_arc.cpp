#include "game/player/floating_arc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "framework/bound_calls.h"
#include "framework/timer.h"
#include "game/level/run_context.h"

namespace game {
namespace {

// The points of one flight, tick by tick: worked out once, as a crowded target compares every
// new number's candidate places with every number flying over it.
using ArcPath = std::array<engine::Vec2, kArcTicks + 1>;

ArcPath PathOf(const engine::Vec2& start, float radius) {
  ArcPath path;
  for (int k = 0; k <= kArcTicks; ++k) path[static_cast<size_t>(k)] = ArcPoint(start, radius, k);
  return path;
}

// A number in flight over a target, with what its flight still does.
struct Flight {
  engine::Ref<engine::GameObject> target, node;
  engine::Vec2 start, size;
  float radius = 0;
  std::shared_ptr<int> tick;
  ArcPath path;
};

// The run keeps the numbers in flight, so they are gone with it.
struct FlightList {
  std::vector<Flight> flights;
};

std::vector<Flight>& Flights() { return game::RunContext::Get().Part<FlightList>().flights; }

std::shared_ptr<int> Launch(pexa::Sprite2D* node, const engine::Vec2& start, float radius) {
  auto tick = std::make_shared<int>(0);
  if (!node || !node->gameobject()) return tick;
  node->posVec(start);
  auto* owner = node->gameobject()->GetComponent<pexa::SpriteSc>();
  if (!owner) return tick;
  auto id = std::make_shared<int32_t>(-1);
  *id = pexa::Bind(owner).Loop(16, [tick, id, start, radius](pexa::SpriteSc& sc) {
    pexa::Sprite2D* n = sc.spriteClass();
    if (!n) return;
    *tick += 1;
    n->posVec(ArcPoint(start, radius, *tick));
    if (*tick >= kArcTicks) {
      pexa::Timer::ClearById(*id);
      n->Destroy();
    }
  });
  return tick;
}

// The most that a flight along `path` would cover of, or be covered by, the flight `f`.
float Cover(const Flight& f, const ArcPath& path, const engine::Vec2& size) {
  float worst = 0;
  for (int j = 0; j <= kArcTicks && *f.tick + j <= kArcTicks; ++j)
    worst = std::max(worst, BoxCover(path[static_cast<size_t>(j)], size, f.path[static_cast<size_t>(*f.tick + j)], f.size));
  return worst;
}

// The worst cover of a flight along `path` by the live ones; once it reaches `enough` the rest
// cannot change what the caller decides, and it stops there.
float WorstCover(const std::vector<Flight*>& live, const ArcPath& path, const engine::Vec2& size, float enough) {
  float worst = 0;
  for (const Flight* f : live) {
    worst = std::max(worst, Cover(*f, path, size));
    if (worst >= enough) break;
  }
  return worst;
}

}  // namespace

engine::Vec2 ArcPoint(const engine::Vec2& start, float radius, int tick) {
  const engine::Vec2 centre = start + engine::Vec2(radius, 0);
  // Tick 9 of 18 gives 63 degrees, tick 18 the full 126.
  const float a = static_cast<float>(tick) * 0.7f * std::numbers::pi_v<float> / static_cast<float>(kArcTicks);
  return {centre.x - radius * std::cos(a), centre.y - radius * std::sin(a)};
}

float BoxCover(const engine::Vec2& ca, const engine::Vec2& sa, const engine::Vec2& cb, const engine::Vec2& sb) {
  const float w = std::min(ca.x + sa.x / 2, cb.x + sb.x / 2) - std::max(ca.x - sa.x / 2, cb.x - sb.x / 2);
  const float h = std::min(ca.y + sa.y / 2, cb.y + sb.y / 2) - std::max(ca.y - sa.y / 2, cb.y - sb.y / 2);
  const float smaller = std::min(sa.x * sa.y, sb.x * sb.y);
  if (w <= 0 || h <= 0 || smaller <= 0) return 0;
  return w * h / smaller;
}

void FlyArc(pexa::Sprite2D* node, const engine::Vec2& start, float radius) { Launch(node, start, radius); }

engine::Vec2 FlyArcOver(engine::GameObject* target, pexa::Sprite2D* node, const engine::Vec2& start, float radius) {
  std::vector<Flight>& flights = Flights();
  std::erase_if(flights, [](const Flight& f) {
    engine::GameObject* n = f.node.Get();
    return !n || n->IsDestroyed() || !f.target || *f.tick >= kArcTicks;
  });
  if (!node || !target) {
    FlyArc(node, start, radius);
    return start;
  }
  std::vector<Flight*> live;
  for (Flight& f : flights)
    if (f.target.Get() == target) live.push_back(&f);
  const engine::Vec2 size(node->width(), node->height());
  // Rows above the hit point first, then the same rows half a number to the left and right.
  engine::Vec2 best = start;
  float bestCover = 2;
  for (int col : {0, -1, 1}) {
    for (int row = 0; row < kArcRows && bestCover > kArcMaxCover; ++row) {
      const engine::Vec2 s =
          start + engine::Vec2(size.x * 0.6f * static_cast<float>(col), -size.y * static_cast<float>(row));
      const float cover = WorstCover(live, PathOf(s, radius), size, bestCover);
      if (cover < bestCover) {
        best = s;
        bestCover = cover;
      }
    }
  }
  // No room left over this target: the numbers in the way have been read, they give way.
  const ArcPath bestPath = PathOf(best, radius);
  if (bestCover > kArcMaxCover)
    for (Flight* f : live)
      if (Cover(*f, bestPath, size) > kArcMaxCover)
        if (engine::GameObject* g = f->node.Get()) {
          if (auto* sc = g->GetComponent<pexa::SpriteSc>())
            if (pexa::Sprite2D* n = sc->spriteClass()) n->Destroy();
          *f->tick = kArcTicks;
        }
  flights.push_back(Flight{target, node->gameobject(), best, size, radius, Launch(node, best, radius), bestPath});
  return best;
}

}  // namespace game
