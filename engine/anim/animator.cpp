/*
 * Poses models from keyframe clips and moves those clips through time. Each frame the system's
 * pass calls Advance on the active animators, which steps the current state's time and calls
 * Apply; that samples the tracks and writes the values to the objects Target finds for their
 * paths. Play enters a state by name and poses it at once. Copies share one list of states, so
 * each animator remembers its own lookups and drops them when its state or list changes.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

// Times outside the keys take the end values, so past those checks upper_bound finds a key that
// has a neighbour before it. Values 10 at 0 s and 20 at 2 s give 12.5 at 0.5 s. Where two inner
// keys share a time, the later one in the list counts from that time on, which makes a jump.
Vec3 AnimTrack::Sample(float t) const {
  if (keys.empty()) return Vec3(0);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
  auto lo = hi - 1;
  float span = hi->time - lo->time;
  float f = span > 0 ? (t - lo->time) / span : 1.0f;
  return lo->value + (hi->value - lo->value) * f;
}

void Animator::AddState(AnimState state) {
  // Copy on write: templates and their copies share states until one changes.
  if (states_.use_count() > 1) states_ = std::make_shared<std::vector<AnimState>>(*states_);
  for (AnimTrack& tr : state.clip.tracks)
    std::stable_sort(tr.keys.begin(), tr.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
  // Both caches hold addresses of states. Replacing a state keeps its address but changes its
  // tracks, and push_back may move the whole list, so neither cache may outlive the change.
  cache_.state = nullptr;
  foundIn_ = nullptr;
  for (AnimState& s : *states_)
    if (s.name == state.name) {
      s = std::move(state);
      return;
    }
  states_->push_back(std::move(state));
}

const AnimState* Animator::Current() const {
  if (foundIn_ != states_.get()) {
    found_ = FindState(current_);
    foundIn_ = states_.get();
  }
  return found_;
}

const AnimState* Animator::FindState(const std::string& name) const {
  for (const AnimState& s : *states_)
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<std::string> Animator::StateNames() const {
  std::vector<std::string> out;
  for (const AnimState& s : *states_) out.push_back(s.name);
  return out;
}

void Animator::Play(const std::string& name) {
  const AnimState* s = FindState(name);
  if (!s) {
    LogDebug("animator on '" + (gameObject() ? gameObject()->name() : std::string()) + "': no state '" + name + "'");
    return;
  }
  if (current_ == name && s->loop) return;
  Enter(name);
  Apply();
}

void Animator::Enter(const std::string& name) {
  current_ = name;
  time_ = 0;
  // Current compares the list, not the name, so a new name is looked up only after this reset.
  foundIn_ = nullptr;
}

float Animator::normalizedTime() const {
  const AnimState* s = Current();
  if (!s || s->clip.length <= 0) return 0;
  return std::min(time_ / s->clip.length, 1.0f);
}

void Animator::Advance(float dt) {
  const AnimState* s = Current();
  if (!s) return;
  float step = dt * speed * s->speed;
  if (step < 0) step = 0;
  float length = s->clip.length;
  time_ += step;
  if (length <= 0) {
    time_ = 0;
  } else if (s->loop) {
    // The remainder keeps the phase: 1.9 s plus a step of 0.3 in a 2 s loop gives 0.2.
    time_ = std::fmod(time_, length);
  } else if (time_ >= length) {
    // Show the clip's last pose, then hand over; one follow-up per frame at most, so a
    // chain of zero-length clips cannot spin.
    time_ = length;
    // The overshoot is dropped: at 0.9 s of a 1 s clip, a step of 0.3 poses 1.0, and the next
    // state starts at 0, not 0.2.
    Apply();
    if (!s->next.empty() && FindState(s->next)) Enter(s->next);
    else return;
  }
  Apply();
}

// Finds a track's object once per state, trying the path first and then any descendant of that
// name. A miss is remembered too, so an object added later stays unfound until another state is
// posed or AddState clears the cache.
GameObject* Animator::Target(const AnimState& s, size_t track) {
  if (!gameObject()) return nullptr;
  if (cache_.state != &s || cache_.targets.size() != s.clip.tracks.size()) {
    cache_.state = &s;
    cache_.targets.assign(s.clip.tracks.size(), Ref<GameObject>());
    cache_.resolved.assign(s.clip.tracks.size(), false);
  }
  if (!cache_.resolved[track]) {
    cache_.resolved[track] = true;
    const std::string& path = s.clip.tracks[track].path;
    GameObject* g = gameObject();
    GameObject* t = path.empty() ? g : g->FindChild(path);
    if (!t) t = g->FindInChildren(path);
    cache_.targets[track] = t;
  }
  return cache_.targets[track].Get();
}

void Animator::Apply() {
  const AnimState* s = Current();
  if (!s) return;
  for (size_t i = 0; i < s->clip.tracks.size(); ++i) {
    const AnimTrack& tr = s->clip.tracks[i];
    GameObject* g = Target(*s, i);
    if (!g || g->IsDestroyed() || tr.keys.empty()) continue;
    Vec3 v = tr.Sample(time_);
    switch (tr.property) {
      case AnimProperty::LocalPosition: g->transform().SetLocalPosition(v); break;
      case AnimProperty::LocalEuler: g->transform().SetLocalEulerAngles(v); break;
      case AnimProperty::LocalScale: g->transform().SetLocalScale(v); break;
      case AnimProperty::MaterialFloat:
        if (MeshRenderer* r = g->GetComponent<MeshRenderer>()) {
          // The id is stored in the track itself, so animators sharing the state share the lookup.
          if (tr.materialPropertyId < 0) tr.materialPropertyId = Material::PropertyToID(tr.materialProperty);
          r->material().SetFloat(tr.materialPropertyId, v.x);
        }
        break;
    }
  }
}

void Animator::Awake() {
  AnimationSystem::Install(Engine::Get());
  // A state already current before waking is kept; the default fills in only when there is none.
  if (current_.empty() && !defaultState.empty()) Play(defaultState);
}

void AnimationSystem::Install(Engine& engine) {
  // The engine is given this object's address, so it must outlive the call.
  static AnimationSystem system;
  if (!engine.FindSystem<AnimationSystem>()) engine.AddSystem(&system);
}

void AnimationSystem::OnAnimate(float dt, float unscaledDt) {
  Engine* eng = Engine::TryGet();
  if (!eng) return;
  // The animators acting when the pass begins; one that an animator's pose destroys is skipped.
  ComponentList& list = eng->lists().Of(TrackedType::Animator);
  ComponentList::Visit visit(list);
  const std::vector<Component*>& items = list.items();
  // The count is taken once, so animators appended during the pass wait for the next frame; the
  // loop also rereads the size in case the list shrinks.
  size_t n = items.size();
  for (size_t i = 0; i < n && i < items.size(); ++i)
    if (auto* a = static_cast<Animator*>(items[i]); a && a->IsActiveAndEnabled())
      a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt);
}

}  // namespace engine
