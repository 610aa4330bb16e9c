#pragma once
// A picture's native size from its SVG file: librsvg on the desktop (picture_size.cpp), the root
// element's width and height in the web build (web_picture_size.cpp).
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

std::optional<Vec2> ReadSvgSize(const std::string& file);

}  // namespace engine
