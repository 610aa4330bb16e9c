/*
 * Registers the level's moving parts and pickups by name, each with the fields the loader may
 * fill. Two helper templates hold the field lists the movers share: MovePartType registers the
 * type with the base fields and hands the registration back, and OnceMoveType builds on it, so a
 * field added to a helper reaches each type registered through it.
 */
#include "game/level/level_components.h"

#include "engine/assets/component_registry.h"
#include "game/level/obj_move.h"
#include "game/level/pickups.h"

namespace game {
namespace {

template <class T>
engine::ComponentTypeOf<T> MovePartType(const char* name) {
  // Returning the registration lets the caller chain more fields for its type. The member pointers
  // name MovePart, so T has to derive from it.
  return engine::ComponentRegistry::Register<T>(name)
      .Field("beginPos", &MovePart::beginPos)
      .Field("aimPos", &MovePart::aimPos)
      .Field("moveTime", &MovePart::moveTime);
}

template <class T>
void OnceMoveType(const char* name) {
  MovePartType<T>(name).Field("switchDis", &ObjOnceMove::switchDis).Field("isObjMove", &ObjOnceMove::isObjMove);
}

}  // namespace

void RegisterLevelComponents() {
  OnceMoveType<ObjOnceMove>("ObjOnceMove");
  OnceMoveType<trap_1>("trap_1");
  OnceMoveType<trap_5>("trap_5");
  OnceMoveType<trap_6>("trap_6");
  MovePartType<ObjLoopMove>("ObjLoopMove").Field("stayTime", &ObjLoopMove::stayTime);
  MovePartType<trap_2>("trap_2").Field("stayTime", &ObjLoopMove::stayTime);
  // Combines stayTime of the looping mover with switchDis and isObjMove, so neither helper covers
  // it alone.
  MovePartType<trap_4>("trap_4")
      .Field("stayTime", &ObjLoopMove::stayTime)
      .Field("switchDis", &trap_4::switchDis)
      .Field("isObjMove", &trap_4::isObjMove);
  engine::ComponentRegistry::Register<trap_3>("trap_3");
  engine::ComponentRegistry::Register<CoinSc>("CoinSc")
      .Field("isGetCoin", &CoinSc::isGetCoin)
      .Field("moveSpeed", &CoinSc::moveSpeed)
      .Field("curCoinNum", &CoinSc::curCoinNum);
  engine::ComponentRegistry::Register<HeartSc>("HeartSc").Field("moveSpeed", &HeartSc::moveSpeed);
  engine::ComponentRegistry::Register<EndCoinSc>("EndCoinSc");
  engine::ComponentRegistry::Register<DiedParSc>("DiedParSc");
  engine::ComponentRegistry::Register<HpDrainSc>("HpDrainSc")
      .Field("objHeight", &HpDrainSc::objHeight)
      .Field("moveSpeed", &HpDrainSc::moveSpeed);
  engine::ComponentRegistry::Register<TrackPickupSc>("TrackPickupSc")
      .Field("isHeart", &TrackPickupSc::isHeart)
      .Field("coinNum", &TrackPickupSc::coinNum);
}

}  // namespace game
