#include "app/app.h"

namespace app {

int RunScript(engine::Engine&, engine::IPlatform&, const Options&) { return 2; }

}  // namespace app
