/*
 * Holds engine::ParseJsonText to the results of nlohmann's own parser, which serves as the
 * reference. Same walks two parsed trees side by side and names the path of the first difference.
 * One test feeds it short texts, valid and malformed, and the other the .json files below the
 * prefabs asset folder. No expected values are written out: a text passes when both parsers agree
 * on it, and in the first test that includes refusing it.
 */
#include "engine/assets/json_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Json = nlohmann::json;

// Equal as nlohmann's own == is not enough: it calls 1, 1u and 1.0 equal, and the loader's
// readers ask is_number_integer() and friends.
::testing::AssertionResult Same(const Json& a, const Json& b, const std::string& at = "$") {
  // The type is compared first because signed, unsigned and floating numbers are separate types.
  // type_name() says "number" for all three, so such a mismatch prints as number vs number.
  if (a.type() != b.type())
    return ::testing::AssertionFailure() << at << ": type " << a.type_name() << " vs " << b.type_name();
  switch (a.type()) {
    case Json::value_t::object: {
      if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " vs " << b.size() << " keys";
      // Objects keep their keys sorted, so equal key sets line up whatever order the text had. The
      // size check above keeps ib from running past its end.
      for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia.key() != ib.key()) return ::testing::AssertionFailure() << at << ": key " << ia.key() << " vs " << ib.key();
        // The path grows on the way down, giving for example $.children[0].position[2].
        if (auto r = Same(ia.value(), ib.value(), at + "." + ia.key()); !r) return r;
      }
      return ::testing::AssertionSuccess();
    }
    case Json::value_t::array: {
      if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " vs " << b.size() << " items";
      for (size_t i = 0; i < a.size(); ++i)
        if (auto r = Same(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
      return ::testing::AssertionSuccess();
    }
    case Json::value_t::discarded: return ::testing::AssertionSuccess();  // bad text both ways
    case Json::value_t::number_float: {
      const double x = a.get<double>(), y = b.get<double>();
      // 0.0 == -0.0 is true, so the sign bit is needed to tell them apart.
      if (x == y && std::signbit(x) == std::signbit(y)) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << at << ": " << x << " vs " << y;
    }
    default:
      if (a == b) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
  }
}

TEST(JsonReaderTest, GivesWhatNlohmannGivesForEveryKindOfText) {
  const std::string deep(300, '[');
  const std::string deepClosed = std::string(300, '[') + std::string(300, ']');
  const std::string cases[] = {
      // values and nesting
      R"({"name":"seg","children":[{"name":"a","position":[30,0,0]},{"components":[]}],"e":{}})",
      " \t\r\n[ true , false , null , \"\" , [ ] , { } ] \n",
      R"({"b":2,"a":1,"c":{"z":[1,[2,[3]]]}})",
      R"({"a":1,"a":2})",  // a repeated key keeps the last value
      // numbers: unsigned, signed, float, the edges of 64 bits, overflow, underflow
      "[0,-0,12,-12,1.5,-1.5e-3,1E5,2e+2,0.0,-0.0,3.0]",
      "[18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809]",
      "[0.1,0.2,0.30000000000000004,1.7976931348623157e308,5e-324,1e-400]",
      "[1e400]",
      "[01]", "[-]", "[1.]", "[.5]", "[1e]", "[+1]", "[-a]",
      // strings: escapes, UTF-8 good and bad, raw control characters
      R"(["a\nb","\"q\"","\\","\u4e2d\u6587","\ud83d\ude00","\/"])",
      "[\"\xe4\xb8\xad\xe6\x96\x87\",\"\xf0\x9f\x98\x80\"]",
      "[\"\xc0\xaf\"]", "[\"\xed\xa0\x80\"]", "[\"\xf4\x90\x80\x80\"]", "[\"\xe4\xb8\"]", "[\"\x01\"]",
      "[\"\xff\"]",
      // malformed or unusual documents
      "", "   ", "{} x", "{}{}", "\xEF\xBB\xBF{\"a\":1}", "// c\n{}", "{\"a\":", "[1,]", "{,}", "{\"a\" 1}",
      "{\"a\":1,}", "[1 2]", "tru", "nul", "falsey", "\"open", "{'a':1}", deep, deepClosed, "7", "\"s\""};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 80));
    // Exceptions are off in the reference parse, so bad text yields a discarded value to compare
    // instead of a throw.
    EXPECT_TRUE(Same(engine::ParseJsonText(text), Json::parse(text, nullptr, false)));
  }
}

TEST(JsonReaderTest, ReadsEveryShippedModelAsNlohmannDoes) {
  namespace fs = std::filesystem;
  int files = 0;
  for (const auto& f : fs::recursive_directory_iterator(fs::path(KIVARO_ASSET_DIR) / "prefabs")) {
    if (f.path().extension() != ".json") continue;
    SCOPED_TRACE(f.path().string());
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const Json fast = engine::ParseJsonText(ss.str());
    // Same accepts two discarded values, so without this check a file that both parsers refuse
    // would pass.
    ASSERT_FALSE(fast.is_discarded());
    ASSERT_TRUE(Same(fast, Json::parse(ss.str(), nullptr, false)));
    ++files;
  }
  // With no .json file found, the loop would pass without comparing anything.
  EXPECT_GT(files, 0);
}

}  // namespace
