/*
 * Registers the shadow's fields by name during static initialisation and stores one ground probe
 * for all shadows.
 */
#include "engine/render/blob_shadow.h"

#include "engine/core/fields.h"

namespace engine {
namespace {
// A function-local static is built on first use, so callers need not care about initialisation
// order.
BlobShadow::GroundProbe& Probe() {
  static BlobShadow::GroundProbe probe;
  return probe;
}
[[maybe_unused]] bool gRegistered = [] {
  FieldRegistry::For<BlobShadow>()
      .Member("radius", &BlobShadow::radius)
      .Member("offsetY", &BlobShadow::offsetY)
      .Member("opacity", &BlobShadow::opacity)
      .Member("maxHeight", &BlobShadow::maxHeight);
  return true;
}();
}  // namespace

void BlobShadow::SetGroundProbe(GroundProbe probe) { Probe() = std::move(probe); }
const BlobShadow::GroundProbe& BlobShadow::groundProbe() { return Probe(); }

}  // namespace engine
