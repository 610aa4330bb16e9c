#include "app/app.h"

namespace app {

void BuildStartScene(engine::Engine& engine, const Options& options) {
  (void)engine;
  (void)options;
}

}  // namespace app
