#pragma once
// The application: picks the backend from the options, builds the start scene and runs
// the frame loop (or the script driver).
#include <functional>
#include <memory>

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace app {

// Builds the start scene (canvas object with the shell, main camera, light).
void BuildStartScene(engine::Engine& engine, const Options& options);

// Runs kivaro with parsed options; returns the process exit status.
int Run(const Options& options);

// One frame of `ms` milliseconds: moves a manual clock and runs the engine.
void StepFrame(engine::Engine& engine, engine::IPlatform& platform, int ms);

}  // namespace app
