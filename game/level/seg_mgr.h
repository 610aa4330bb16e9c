#pragma once
// The builders of the run's world. A parkour segment is one large model per stage, moved so
// that its "beginPos" marker lies where the previous piece ended; combat blocks are short
// floor models of the theme, chained one after another ahead of the camera, each rising out
// of the depth as it is added.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/common/seg_type.h"
#include "game/common/resource_mgr.h"

namespace game {

using BlockList = std::vector<engine::Ref<engine::GameObject>>;

// The theme whose test segment stands in for segment model `segNum`: 1-11 and 34-44 are
// forest, 12-22 and 45-55 desert, 23-33 and 56-66 sea (the level plan uses them that way).
SegType ThemeOfSegNum(int32_t segNum);
// The catalog's segment model `segNum`, or, while that model does not exist, the test
// segment of its theme (one log line per missing number).
Model SegmentModel(int32_t segNum);
// Forgets which numbers were reported (a fresh game in the same process).
void ResetMissingSegmentLog();
// Theme of a segment model: the first direct child whose name contains "GlassBlock",
// "HaidiBlock" or "ShamoBlock" (tested in that order); glass when none does.
SegType ThemeOfSegment(const engine::GameObject* seg);
// World position of a direct child marker ("beginPos", "endPos"); the object's own position
// when the marker is missing.
engine::Vec3 MarkerPos(const engine::GameObject* obj, const char* marker);

class SegMgr {
 public:
  engine::Vec3 beginPos{0};
  engine::Vec3 endPos{0};
  engine::Ref<engine::GameObject> curSeg;

  // Places a fresh copy of a segment model so that its "beginPos" lies on lastEndPos: its
  // direct children move (the root stays), with the moving parts' beginPos and aimPos.
  SegMgr(engine::GameObject* segObj, const engine::Vec3& lastEndPos);

  // The segment's end lies less than 150 ahead of the main camera (of the player less 30 when
  // the camera lags further back).
  bool IsSegEnd() const;
  void Destroy();
};

class CombatSegMgr {
 public:
  engine::Vec3 runSegEndPos{0};
  std::shared_ptr<BlockList> combatBlockList;
  engine::Vec3 lastEndPos{0};
  float blockMatFactor = 0;

  CombatSegMgr(const engine::Vec3& lastSegEndPos, std::shared_ptr<BlockList> inCombatBlockList);

  // The player is more than 30 past the parkour segment's end.
  bool playerRunAtCombatBlock() const;
  // Adds at most one block, while the last one ends less than 150 ahead of the main camera (of
  // the player less 30 when the camera lags further back).
  // Returns the block added, or null.
  engine::GameObject* SegCreateCheck(SegType segType);
  // Every block at height 0 at once; rises still running keep running.
  void UpAllBlock();
  // Each block of one builder gets a slightly larger polygon offset than the one before.
  void BlockMatSetOffset(engine::GameObject* block);
};

// Destroys the blocks whose "endPos" lies more than 30 behind x and drops them from the list.
void RemoveBlocksBehind(BlockList& list, float x);

}  // namespace game
