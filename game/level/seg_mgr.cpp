/*
 * Places the ground of a run piece by piece along +x. A parkour segment is shifted so that its
 * beginPos marker lands on the previous end, and combat blocks are chained the same way through
 * lastEndPos, one per successful SegCreateCheck. Both decide by the look-ahead distance whether
 * more ground is due, and RemoveBlocksBehind takes away blocks far enough behind a given x.
 */
#include "game/level/seg_mgr.h"

#include <algorithm>
#include <set>

#include "engine/assets/prefab_loader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "framework/object_util.h"
#include "framework/tween.h"
#include "game/level/game_config.h"
#include "game/level/obj_move.h"
#include "game/level/run_player.h"

namespace game {
namespace {

float MainCameraX() {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->transform().position().x : 0.0f;
}

// Where the look-ahead is measured from: the camera, as the view expects; the player when the
// camera lags far behind it (or there is none), so that the ground never runs out under it.
float LookAheadFromX() {
  float x = MainCameraX();
  if (RunPlayer::Get()) x = std::max(x, RunPlayer::Position().x - GameConfig::cameraLagDisX);
  return x;
}

// Segment numbers already reported missing: one log line each per game.
std::set<int32_t>& LoggedMissing() {
  static std::set<int32_t> logged;
  return logged;
}

const char* TestSegmentPath(SegType type) {
  switch (type) {
    case SegType::sea: return "prefabs/segments/test_sea";
    case SegType::desert: return "prefabs/segments/test_desert";
    default: return "prefabs/segments/test_glass";
  }
}

}  // namespace

SegType ThemeOfSegNum(int32_t segNum) {
  // Themes change every 11 segments and repeat after 33: 1 to 11 give group 0, 12 to 22 group 1,
  // 23 to 33 group 2, and 34 is group 0 again. Adding 33 keeps numbers below 1 in range, so 0
  // gives 32 / 11 = 2.
  int32_t group = ((segNum - 1) % 33 + 33) % 33 / 11;
  return group == 0 ? SegType::glass : group == 1 ? SegType::desert : SegType::sea;
}

Model SegmentModel(int32_t segNum) {
  auto it = ResourceMgr::segDic.find(segNum);
  if (it != ResourceMgr::segDic.end() && it->second) return it->second;
  SegType theme = ThemeOfSegNum(segNum);
  // The insert succeeds only the first time a number is seen, which limits the log to one line
  // until the set is cleared.
  if (LoggedMissing().insert(segNum).second)
    engine::Log("level: seg" + std::to_string(segNum) + " is missing; using " + TestSegmentPath(theme));
  return Model(engine::PrefabLoader::Load(TestSegmentPath(theme)));
}

void ResetMissingSegmentLog() { LoggedMissing().clear(); }

// The first direct child with a known block name decides; a null segment or one without such a
// child counts as glass.
SegType ThemeOfSegment(const engine::GameObject* seg) {
  if (!seg) return SegType::glass;
  for (engine::Transform* ch : seg->transform().children()) {
    const std::string& n = ch->gameObject()->name();
    if (n.find("GlassBlock") != std::string::npos) return SegType::glass;
    if (n.find("HaidiBlock") != std::string::npos) return SegType::sea;
    if (n.find("ShamoBlock") != std::string::npos) return SegType::desert;
  }
  return SegType::glass;
}

// Returns a world position. An object without the marker answers with its own position, and a null
// object with the origin.
engine::Vec3 MarkerPos(const engine::GameObject* obj, const char* marker) {
  if (!obj) return engine::Vec3(0);
  if (engine::Transform* t = obj->transform().Find(marker)) return t->position();
  return obj->transform().position();
}

SegMgr::SegMgr(engine::GameObject* segObj, const engine::Vec3& lastEndPos) : curSeg(segObj) {
  if (!segObj) return;
  // Both markers are read before the children move, because d is added to them at the end. With a
  // begin at x -5, an end at 45 and a last end at 100, d is 105 and the new end is 150.
  beginPos = MarkerPos(segObj, "beginPos");
  endPos = MarkerPos(segObj, "endPos");
  engine::Vec3 d = lastEndPos - beginPos;
  std::vector<engine::Transform*> children = segObj->transform().children();
  // The children are shifted one by one and the segment's root stays where it is.
  for (engine::Transform* ch : children) {
    ch->Translate(d);
    for (MovePart* part : ch->gameObject()->GetComponents<MovePart>()) {
      // Moving parts travel between stored world positions, so these need the same shift;
      // otherwise the part would head for its place in the unshifted model. It is then put at its
      // start.
      part->beginPos += d;
      part->aimPos += d;
      ch->SetPosition(part->beginPos);
    }
  }
  beginPos += d;
  endPos += d;
}

bool SegMgr::IsSegEnd() const { return endPos.x - LookAheadFromX() < GameConfig::generateBlockDisX; }

void SegMgr::Destroy() { pexa::GameObject3D::DestroyObj(curSeg); }

// runSegEndPos stays at the end of the parkour segment, while lastEndPos advances with each block.
CombatSegMgr::CombatSegMgr(const engine::Vec3& lastSegEndPos, std::shared_ptr<BlockList> inCombatBlockList)
    : runSegEndPos(lastSegEndPos), combatBlockList(std::move(inCombatBlockList)), lastEndPos(lastSegEndPos) {}

bool CombatSegMgr::playerRunAtCombatBlock() const {
  return RunPlayer::Position().x > runSegEndPos.x + GameConfig::destroyBlockDisX;
}

engine::GameObject* CombatSegMgr::SegCreateCheck(SegType segType) {
  // At most one block is made per call, so a longer gap needs repeated calls. Null means that no
  // ground is due yet or that no block could be made.
  if (!(GameConfig::generateBlockDisX > lastEndPos.x - LookAheadFromX())) return nullptr;
  auto it = ResourceMgr::combatMapList.find(segType);
  if (it == ResourceMgr::combatMapList.end() || it->second.empty()) return nullptr;
  const std::vector<Model>& models = it->second;
  engine::GameObject* block = InstantiateModel(models[engine::Random::Range(0, static_cast<int>(models.size()))]);
  if (!block) return nullptr;
  block->SetName("CombatBlock");
  block->transform().Translate(lastEndPos - MarkerPos(block, "beginPos"));
  // Read before the block is lowered for its rise. Taken afterwards, the end would be too low by
  // generateBlockUpY, and each further block would be placed lower still.
  lastEndPos = MarkerPos(block, "endPos");
  engine::Vec3 p = block->transform().position();
  block->transform().SetPosition(p - engine::Vec3(0, GameConfig::generateBlockUpY, 0));
  // The rise's targets live in a box owned by the tween's callbacks, so they last as long
  // as the tween.
  auto aim = std::make_shared<pexa::EaseDic>();
  aim->Add("position", p);
  pexa::Tween::To(block, &block->transform(), *aim, GameConfig::generateBlockUpTime, pexa::EaseFun::linearIn,
                  [aim] {});
  if (combatBlockList) combatBlockList->push_back(block);
  BlockMatSetOffset(block);
  return block;
}

// Puts the listed blocks that still exist at height 0, however far they had risen, and leaves x
// and z alone.
void CombatSegMgr::UpAllBlock() {
  if (!combatBlockList) return;
  for (const auto& ref : *combatBlockList)
    if (engine::GameObject* b = ref.Get()) {
      engine::Vec3 p = b->transform().position();
      b->transform().SetPosition(engine::Vec3(p.x, 0, p.z));
    }
}

void CombatSegMgr::BlockMatSetOffset(engine::GameObject* block) {
  if (!block || block->childCount() == 0) return;
  engine::GameObject* first = block->GetChild(0);
  if (!first || first->childCount() == 0) return;
  engine::MeshRenderer* r = first->GetChild(0)->GetComponent<engine::MeshRenderer>();
  if (!r) return;
  // Each block gets a slightly different offset from the one before. The factor grows only when a
  // renderer was found, and returns to 0 after passing 1, about 100,000 blocks later.
  blockMatFactor += 0.00001f;
  if (blockMatFactor > 1) blockMatFactor = 0;
  r->material().SetFloat("_OffsetFactor", blockMatFactor);
  r->material().SetFloat("_OffsetUnits", blockMatFactor);
}

void RemoveBlocksBehind(BlockList& list, float x) {
  for (size_t i = 0; i < list.size();) {
    engine::GameObject* b = list[i].Get();
    if (!b || b->IsDestroyed()) {
      // After an erase the next block sits at the same index, so i must not advance, or that block
      // would be skipped.
      list.erase(list.begin() + static_cast<long>(i));
      continue;
    }
    if (x - MarkerPos(b, "endPos").x > GameConfig::destroyBlockDisX) {
      pexa::GameObject3D::DestroyObj(b);
      list.erase(list.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
}

}  // namespace game
