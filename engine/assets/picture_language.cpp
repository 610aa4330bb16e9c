#include "engine/assets/picture_catalog.h"

namespace engine {

// Every picture is shared by both languages for now: the English labels come with their own set.
void PictureCatalog::SetLanguage(const std::string& code) { (void)code; }

}  // namespace engine
