#pragma once
// JSON text to nlohmann::json, several times faster than nlohmann's own parser on the model
// files (the catalog is megabytes of them, read while the loading bar fills). It reads plain
// text itself and leaves every rare or doubtful case (escapes in strings, numbers out of range,
// a byte-order mark, malformed text, very deep nesting) to nlohmann::json::parse, so the value
// it gives is always the one nlohmann gives, a discarded value for bad text included.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json ParseJsonText(std::string_view text);

}  // namespace engine
