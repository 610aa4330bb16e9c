/*
 * Ties a bound callback to its timer entry by id and callback object together, so that dropping it
 * ends that entry and no other.
 */
#include "framework/bound_calls.h"

#include <algorithm>

namespace pexa {

void NoteBoundEntry(BoundEntry& entry, int32_t id) {
  entry.id = id;
  // The entry just scheduled is the last of the list.
  const std::vector<TimerCfg>& list = Timer::scheduler().timerArr();
  if (!list.empty() && list.back().id == id) entry.fun = list.back().actionFun;
}

void DropBoundEntry(const BoundEntry& entry) {
  std::shared_ptr<TimerFun> fun = entry.fun.lock();
  // An expired callback, or one that was never noted, leaves nothing to remove.
  if (!fun) return;
  const std::vector<TimerCfg>& list = Timer::scheduler().timerArr();
  auto it = std::find_if(list.begin(), list.end(), [&](const TimerCfg& c) { return c.id == entry.id; });
  if (it != list.end() && it->actionFun == fun) Timer::ClearById(entry.id);
}

}  // namespace pexa
