// Which pictures the canvas may draw as a stretched swatch of one colour: only those whose
// every pixel is the same, as librsvg rasterises them.
#include "engine/render/flat_picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// Pixels are stored as four bytes each, one after another, so channel ch of pixel px is at px * 4
// + ch, which the test below relies on.
engine::RgbaImage Solid(int w, int h, std::array<uint8_t, 4> c) {
  engine::RgbaImage img;
  img.width = w;
  img.height = h;
  for (int i = 0; i < w * h; ++i) img.pixels.insert(img.pixels.end(), c.begin(), c.end());
  return img;
}

TEST(FlatPicture, OneOddPixelAnywhereMakesAPictureNotFlat) {
  // This is the mask colour #0b1420 at opacity 0.72 in premultiplied form: alpha is 0.72 * 255,
  // about 184, and blue is 32 * 184 / 255, about 23.
  const std::array<uint8_t, 4> dim{8, 14, 23, 184};
  engine::RgbaImage flat = Solid(16, 16, dim);
  auto c = engine::FlatColour(flat);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(*c, dim);
  // The first pixel, one inside, the last; and each channel alone, alpha included.
  for (size_t px : {size_t{0}, size_t{17}, size_t{255}})
    for (size_t ch = 0; ch < 4; ++ch) {
      // A fresh copy each time keeps the difference to a single byte.
      engine::RgbaImage odd = flat;
      // Flipping the lowest bit changes the value by one level, 8 to 9 or 23 to 22. That is the
      // smallest possible difference, so the comparison has to be exact, with no tolerance.
      odd.pixels[px * 4 + ch] ^= 1;
      EXPECT_FALSE(engine::FlatColour(odd).has_value()) << "pixel " << px << " channel " << ch;
    }
  // An image without pixels has no colour to report, while a single pixel is flat by definition.
  EXPECT_FALSE(engine::FlatColour(engine::RgbaImage{}).has_value());
  engine::RgbaImage one = Solid(1, 1, dim);
  EXPECT_EQ(engine::FlatColour(one), dim);
}

TEST(FlatPicture, RasterisedPicturesAreFlatOnlyWhenOneColourCoversThemWhole) {
  // The process id keeps test processes that run at the same time out of each other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kivaro-flat-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* what;
    const char* body;  // inside a 16 x 16 svg
    bool flat;
  };
  // The margin leaves transparent pixels round the edge. The hairline covers only a fifth of one
  // pixel column, so antialiasing tints that column slightly, and this alone must make the picture
  // not flat.
  const Case cases[] = {
      {"the dimming mask", "<rect width='16' height='16' fill='#0b1420' fill-opacity='0.72'/>", true},
      {"an opaque fill", "<rect width='16' height='16' fill='#c02020'/>", true},
      {"a margin of one unit", "<rect x='1' y='1' width='14' height='14' fill='#c02020'/>", false},
      {"a hairline on a fill",
       "<rect width='16' height='16' fill='#c02020'/><rect x='8' width='0.2' height='16' fill='#ffffff'/>", false},
      {"a gradient",
       "<defs><linearGradient id='g'><stop offset='0' stop-color='#000'/><stop offset='1' stop-color='#fff'/>"
       "</linearGradient></defs><rect width='16' height='16' fill='url(#g)'/>",
       false},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same file. The unnamed stream is destroyed at the end of its
    // statement, which flushes and closes the file before the rasteriser opens it.
    std::filesystem::path file = dir / "p.svg";
    std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>"
                        << c.body << "</svg>";
    std::string error;
    engine::RgbaImage img = engine::RasterizeSvg(file.string(), 16, 16, &error);
    // An empty image also has no flat colour, so without this stop a failed raster would pass for
    // the cases that expect false.
    ASSERT_FALSE(img.empty()) << c.what << ": " << error;
    EXPECT_EQ(engine::FlatColour(img).has_value(), c.flat) << c.what;
  }
  // The mask's colour, premultiplied as the canvas's textures hold it.
  std::ofstream(dir / "p.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>" << cases[0].body
                               << "</svg>";
  std::string error;
  auto colour = engine::FlatColour(engine::RasterizeSvg((dir / "p.svg").string(), 16, 16, &error));
  ASSERT_TRUE(colour.has_value());
  // Opacity 0.72 gives 183.6 of 255. The tolerance of one level allows for rounding in the
  // rasteriser.
  EXPECT_NEAR((*colour)[3], 184, 1);
  // Premultiplied blue is 32 * 184 / 255 = 23; a straight, unmultiplied colour would give 32 and
  // fail.
  EXPECT_NEAR((*colour)[2], 0x20 * 184 / 255, 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
