#pragma once
// The web build's frame loop: the browser's animation frames drive the game (one frame each,
// of the real time since the last, within the desktop's bounds), and the save is copied into
// the browser's storage after every write and once more when the page is hidden.
#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace app {

// Saves go through PersistingFiles into the browser's storage. After the start scene is built
// (it resets the store), before its first frame reads the save.
void InstallBrowserStorage();
// Hands the game to the browser; returns at once, the game living as long as the page.
void RunInBrowser(std::unique_ptr<engine::Engine> engine, std::unique_ptr<engine::IPlatform> platform);

}  // namespace app
