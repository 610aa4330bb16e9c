// In the web build a picture's native size is read from its SVG root element's width and height
// (every picture states both, in design units), as librsvg reports them on the desktop.
#ifdef __EMSCRIPTEN__
#include <fstream>
#include <regex>

#include "engine/assets/picture_size.h"

namespace engine {
namespace {
std::optional<float> Attribute(const std::string& tag, const char* name) {
  std::smatch m;
  const std::regex re(std::string("\\s") + name + "\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']");
  if (!std::regex_search(tag, m, re)) return std::nullopt;
  return std::stof(m[1].str());
}
}  // namespace

std::optional<Vec2> ReadSvgSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  const size_t open = head.find("<svg");
  const size_t close = open == std::string::npos ? open : head.find('>', open);
  if (close == std::string::npos) return std::nullopt;
  const std::string tag = head.substr(open, close - open);
  auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
  if (w && h && *w > 0 && *h > 0) return Vec2(*w, *h);
  std::smatch m;
  static const std::regex viewBox("viewBox\\s*=\\s*[\"']\\s*[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+)");
  if (std::regex_search(tag, m, viewBox)) return Vec2(std::stof(m[1].str()), std::stof(m[2].str()));
  return std::nullopt;
}

}  // namespace engine
#endif
