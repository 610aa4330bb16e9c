#pragma once
// Records of the physics world, shared by its source files only: Bullet stays in here.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

struct BodyEntry;
struct PhysicsDetail;

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// What a Bullet object's user pointer leads back to.
enum class BtOwnerKind : int { Collider = 1, Body = 2 };

// The record of a collider, one allocation each (bodies and Bullet point at it); what every
// step reads of every collider lives in PhysicsDetail's dense arrays at the same index. The
// fields the sync reads and writes every step come first and fill the first cache lines, the
// rest is read when something changes.
struct alignas(64) ColliderEntry {
  bool ready = false;
  bool built = false;
  bool trigger = false;
  bool attachDirty = true;
  bool hasSpawnPose = false;
  int layer = 0;
  float friction = 0.5f;
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  BodyEntry* body = nullptr;  // the rigidbody this collider moves with
  Transform* parentSeen = nullptr;
  uint64_t filterVersion = 0;
  uint64_t readyStep = 0;  // takes part from this fixed step on
  LocalShape local;  // state seen at the last step
  Pose pose;

  int freshSlot = -1;  // its place in PhysicsDetail::fresh until its first pass
  uint64_t serial = 0;
  Pose spawnPose;  // where it was at the end of the frame or step it was added in

  Ref<Collider> ref;
  Ref<GameObject> bodyObject;  // set when the body sits on another object
  Pose relPose;  // pose relative to the body, when a solid child of it

  // Bullet: the shape of a solid collider, and its own object when no body carries it.
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> btObject;
};

// What the trigger pass reads of every collider in every step, packed and in entry order, so
// that tens of thousands of colliders are read as one stream.
struct alignas(64) ColliderHot {
  Aabb swept;  // bounds of the step's motion (between a body's sync and its write-back: of its start)
  int layer = 0;
  bool live = false;       // ready and placed: takes part in the pass
  bool trigger = false;
  bool firstPass = true;   // the first sweep starts where the collider was placed
  const GameObject* object = nullptr;
  const BodyEntry* body = nullptr;
  uint64_t serial = 0;
  const Collider* collider = nullptr;  // where the events' receivers are asked for ahead
};

// The placed shape of a collider and where its centre was at the step's start: read for the
// candidate pairs only, so kept apart from the stream above.
struct ColliderMotion {
  WorldShape shape;
  Vec3 prevCenter{0, 0, 0};
  Aabb bounds;  // of the shape, as the last sweep saw it: where the next step's sweep starts
};

// The handles of a collider that a pair keeps: read only for pairs that begin.
struct ColliderLinks {
  Ref<Collider> ref;
  Ref<GameObject> bodyObject;  // as in the entry
};

// A hint that `p` is read soon: the step walks objects scattered over the heap, one per
// collider, and the next few are fetched while the current one is worked on.
inline void PrefetchRead(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

struct BodyEntry {
  Rigidbody* rb = nullptr;
  Ref<Rigidbody> ref;
  GameObject* object = nullptr;
  std::vector<ColliderEntry*> members;  // every collider attached to it
  std::vector<ColliderEntry*> children;  // solid members, in compound order
  bool dirty = true;
  bool kinematic = false;
  int layer = 0;
  uint64_t filterVersion = 0;
  Vec3 writtenPosition{0, 0, 0};
  Quat writtenRotation{1, 0, 0, 0};
  btTransform stepStart = btTransform::getIdentity();  // where the running step began
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::unique_ptr<btRigidBody> body;
  std::vector<std::unique_ptr<btCollisionShape>> retired;  // shapes the compound may still name
};

struct OverlapPair {
  uint64_t keyA = 0, keyB = 0;  // serials, keyA < keyB
  Ref<Collider> a, b;
  Ref<GameObject> bodyObjA, bodyObjB;
  bool enteredA = false, enteredB = false;
  bool operator<(const OverlapPair& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
};

// A pair of colliders overlapping in this step, found by the trigger pass: their keys and
// their places in the dense arrays.
struct FoundPair {
  uint64_t keyA = 0, keyB = 0;
  uint32_t ia = 0, ib = 0;
};

// Sorts found pairs by (keyA, keyB), the order events go out in, as std::sort would (the keys
// of two pairs are never both equal); large lists by a radix sort on the bytes that differ.
void SortFoundPairs(std::vector<FoundPair>& list, std::vector<FoundPair>& scratch);

struct ContactPair {
  uint64_t keyA = 0, keyB = 0;
  bool operator<(const ContactPair& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
  bool operator==(const ContactPair& o) const = default;
};

struct ContactData {
  Vec3 point, normal;  // normal towards the receiver
  float separation;
};

struct PhysicsWorld::Delivery {
  enum Kind : uint8_t { Enter, Stay, Exit, Collide } kind = Enter;
  bool entered = true;  // Stay and Exit: the receiver had its Enter
  uint8_t side = 0;     // Enter: which side of the pair receives
  uint64_t keyA = 0, keyB = 0;
  Ref<Collider> self, other;
  Ref<GameObject> selfBodyObject;
  Ref<Rigidbody> otherBody;
  Vec3 relativeVelocity{0, 0, 0};
  std::vector<ContactData> contacts;
  // Where the receiving collider and its object were when the event was made: only asked for
  // ahead of the dispatch (a callback may have freed them since), never read.
  const void* hintCollider = nullptr;
  const void* hintObject = nullptr;
};

// Bullet only pairs objects when one of them is a dynamic body and their layers meet.
struct LayerFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return a && b && (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject());
  }
};

// Once the shapes of the step are placed: a move longer than a teleport starts afresh, and
// the swept bounds cover the rest (from `prevBounds`, the shape's bounds at the step's start).
void RefreshSweep(ColliderHot& hot, ColliderMotion& motion, const Aabb& prevBounds);

// Capsule-box pairs get an exact test of their own in place of Bullet's general one.
void RegisterCapsuleBox(btCollisionDispatcher& dispatcher);

// Continuous collision: note where dynamic bodies begin a step, then stop those that moved
// further than their thickness where their sweep first meets something.
void NoteStepStarts(PhysicsDetail& d);
void StopFastBodiesAtFirstHit(PhysicsDetail& d);

// Sorts (start x, index) pairs that were filled in increasing index order exactly as std::sort
// would: by x, then by index (-0 and +0 compare equal).
void SortByStart(std::vector<std::pair<float, int>>& list, std::vector<std::pair<float, int>>& scratch);

// The broadphase of the trigger pass. An item is a collider's swept bounds and its layer;
// want[l] holds the layers that layer l is tested against (symmetric). Both finders append
// every pair (i, j) of items whose bounds overlap and whose layers are wanted, each pair
// once, in an order of their own: the pass sorts what it reports, so they are interchangeable.
struct BroadItem {
  Aabb box;
  int layer = 0;
};
using CandidatePairs = std::vector<std::pair<int, int>>;
struct BroadScratch {
  std::vector<std::vector<std::pair<float, int>>> byLayer = std::vector<std::vector<std::pair<float, int>>>(32);
  std::vector<std::pair<float, int>> sortScratch;  // the radix sort's second buffer
  // Each layer's bounds in its sorted order, so the sweep's inner loop reads one array.
  std::vector<std::vector<Aabb>> layerBounds = std::vector<std::vector<Aabb>>(32);
  // The grid: per layer its items, and the grid of one layer at a time, which the other
  // layer's items (or the same layer's) look up.
  struct CellItem {
    Aabb box;
    int item = 0;
    int x0 = 0, z0 = 0;  // the item's first cell
  };
  std::vector<std::vector<uint32_t>> layerSlots = std::vector<std::vector<uint32_t>>(32);
  std::vector<uint32_t> cellStart;
  std::vector<CellItem> cellItems;
};
// A sort and sweep along x per pair of layers: cheap for a few hundred colliders, but a
// collider scans every other one whose interval starts inside its own, so dense layers cost
// more per collider the more there are.
void SweepPairs(const std::vector<BroadItem>& items, const uint32_t want[32], CandidatePairs& out, BroadScratch& s);
// A uniform grid over x and z per pair of layers: the layer with fewer items is put in the grid,
// the other's items look up the cells they cover, so the work per collider stays the same however
// many share the arena, and a crowd of bullets is only read, never copied into cells.
void GridPairs(const std::vector<BroadItem>& items, const uint32_t want[32], CandidatePairs& out, BroadScratch& s);

// A pair of colliders touching in this step, with its contact points (normals towards a).
struct FoundContact {
  ContactPair key;
  ColliderEntry* a = nullptr;
  ColliderEntry* b = nullptr;
  std::vector<ContactData> contacts;
};

struct PhysicsDetail {
  LayerFilter filter;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  std::vector<std::unique_ptr<ColliderEntry>> entries;
  std::vector<ColliderHot> hot;        // per entry, same index
  std::vector<ColliderMotion> motion;  // per entry, same index
  std::vector<ColliderLinks> links;    // per entry, same index
  std::vector<ColliderEntry*> fresh;   // entries that have not had their first pass
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<OverlapPair> overlaps;  // sorted
  std::vector<ContactPair> contacts;  // sorted
  std::vector<uint64_t> removedSerials;

  // Scratch of the step and the trigger pass, kept so that a step allocates nothing.
  std::vector<PhysicsWorld::Delivery> deliveries;
  std::vector<FoundPair> found;
  std::vector<FoundPair> foundScratch;  // the pair sort's second buffer
  std::vector<OverlapPair> nextOverlaps;
  std::vector<FoundContact> foundContacts;  // the first foundCount are this step's
  size_t foundCount = 0;
  std::vector<ContactPair> nextContacts;
  std::vector<uint32_t> live;        // entry index of each live collider
  std::vector<BroadItem> broadItems;  // swept bounds and layer of each live collider
  std::vector<uint32_t> firstPassLive;
  CandidatePairs candidates;
  BroadScratch broad;

  // The body record of a registered rigidbody (or null).
  static BodyEntry* BodyOf(const PhysicsDetail& d, const Rigidbody* rb);
};

}  // namespace engine
