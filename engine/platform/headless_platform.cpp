/*
 * Sets the screen size the game sees, without opening a window.
 */
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/platform/platform.h"

namespace engine {

bool HeadlessPlatform::Init(Engine&) {
  Screen::Set(width_, height_);
  return true;
}

}  // namespace engine
