/*
 * Plays a text script against the running engine, one command a line, and prints the UI and the
 * overlay models as JSON lines. RunScriptStream cleans and splits a line, looks its name up in the
 * table behind Commands() and calls the handler, which can push input events and step frames
 * through ScriptContext. Handlers registered elsewhere share that table and win over built-ins of
 * the same name. Positions in scripts and dumps are stage units; lastPointer carries the pointer's
 * place from one command to the next. The first failing command ends the run.
 */
#include "app/script_driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/app.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/core/game_object.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "engine/core/screen.h"
#include "game/common/text_table.h"

namespace app {
namespace {

constexpr int kFrameMs = 20;
// Bounds of the commands' numbers, far past any use: a script that asks for more is damaged,
// and would otherwise run for hours (a million frames is five and a half hours of game time).
constexpr int64_t kMaxFrames = 1000000;
constexpr int64_t kMaxWaitMs = kMaxFrames * kFrameMs;
constexpr float kMaxCoordinate = 100000;  // stage units (the stage is 750 across)
constexpr int64_t kMaxNth = 10000;

// A function-local static is built at first use, so commands may be registered while other files'
// globals are still being initialized, whatever the order.
std::map<std::string, ScriptCommand>& Commands() {
  static std::map<std::string, ScriptCommand> commands;
  return commands;
}

// from_chars takes no leading plus, so it is skipped by hand. The whole text must be used up: +40
// gives 40, while 40ms, an empty text and a number too big for int64_t are refused.
bool ParseInt(const std::string& s, int64_t* out) {
  const char* b = s.data();
  const char* e = b + s.size();
  if (b != e && *b == '+') {
    ++b;
    if (b != e && *b == '-') return false;  // "+-5" is no number
  }
  auto r = std::from_chars(b, e, *out);
  return r.ec == std::errc() && r.ptr == e;
}

// from_chars reads inf and nan as numbers, which isfinite() turns away. Unlike ParseInt() this
// takes no leading plus.
bool ParseFloat(const std::string& s, float* out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, *out);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(*out);
}

bool ParseCoordinate(const std::string& s, float* out) {
  return ParseFloat(s, out) && std::fabs(*out) <= kMaxCoordinate;
}

bool ParsePoint(const std::vector<std::string>& args, engine::Vec2* stagePos, std::string* error) {
  if (args.size() != 2 || !ParseCoordinate(args[0], &stagePos->x) || !ParseCoordinate(args[1], &stagePos->y)) {
    *error = "expects X Y in stage units, each from -100000 to 100000";
    return false;
  }
  return true;
}

engine::Vec2 lastPointer{0, 0};  // device pixels of the last down or move

// Stage units are 750 across whatever the window; read from the screen itself so the
// driver works before (or without) the game setting up its stage.
float Ratio() { return engine::Screen::width / 750.0f; }
// Stage y grows downward from the top edge, screen y upward from the bottom. In a window of 1500
// by 2668 the ratio is 2, so stage (100, 50) becomes pixel (200, 2568), and ScreenToStage() takes
// it back.
engine::Vec2 StageToScreen(const engine::Vec2& p) { return {p.x * Ratio(), engine::Screen::height - p.y * Ratio()}; }
engine::Vec2 ScreenToStage(const engine::Vec2& px) { return {px.x / Ratio(), (engine::Screen::height - px.y) / Ratio()}; }

// Each event gets a frame of its own, so down and up do not arrive in the same frame; a tap
// therefore takes two frames, or 40 ms.
void Push(ScriptContext& ctx, engine::InputEventType type, const engine::Vec2& px) {
  ctx.engine.input().Push(engine::InputEvent{type, px});
  ctx.Frames(1);
}

void Tap(ScriptContext& ctx, const engine::Vec2& px) {
  lastPointer = px;
  Push(ctx, engine::InputEventType::PointerDown, px);
  Push(ctx, engine::InputEventType::PointerUp, px);
}

// The canvas centre of a node's rectangle, when a tap there could reach it (not clipped away).
bool Tappable(engine::UiNode* n, engine::Vec2* centre) {
  // With no graphic or no alpha there is nothing to see, and centre is left as it was.
  engine::UiGraphic* g = n->graphic();
  if (!g || g->alpha <= 0) return false;
  *centre = n->CanvasBounds().center();
  return engine::UiSystem::InsideMasks(*n, *centre);
}

bool TapNode(ScriptContext& ctx, engine::UiNode* n) {
  engine::Vec2 c;
  if (!Tappable(n, &c)) return false;
  Tap(ctx, engine::Canvas::CanvasToScreen(c));
  return true;
}

double Round2(double v) { return std::round(v * 100) / 100; }

// Cuts `b` to the masks above the node; true when no mask is above it.
bool ClipToMasks(const engine::UiNode& node, engine::UiRect* b) {
  // The walk starts at the parent, so a mask on the node itself does not count. Each enabled mask
  // narrows b further; when node and mask do not overlap, min ends up above max, which the caller
  // takes as empty.
  bool none = true;
  for (const engine::UiNode* p = node.parentNode(); p; p = p->parentNode()) {
    engine::UiMask* m = p->gameObject()->GetComponent<engine::UiMask>();
    if (!m || !m->enabled()) continue;
    none = false;
    engine::UiRect r = p->CanvasBounds();
    b->min = glm::max(b->min, r.min);
    b->max = glm::min(b->max, r.max);
  }
  return none;
}

// May run many times: add() leaves names already in the table alone, so a handler registered
// before, even under a built-in's name, is kept.
void RegisterBuiltins() {
  auto& c = Commands();
  auto add = [&](const std::string& name, ScriptCommand f) {
    if (!c.count(name)) c[name] = std::move(f);
  };
  add("frames", [](ScriptContext& ctx, const std::vector<std::string>& a, std::string* error) {
    int64_t n = 0;
    if (a.size() != 1 || !ParseInt(a[0], &n) || n < 0 || n > kMaxFrames) {
      *error = "expects a number of frames from 0 to " + std::to_string(kMaxFrames);
      return false;
    }
    ctx.Frames(static_cast<int>(n));
    return true;
  });
  add("wait", [](ScriptContext& ctx, const std::vector<std::string>& a, std::string* error) {
    int64_t ms = 0;
    if (a.size() != 1 || !ParseInt(a[0], &ms) || ms < 0 || ms > kMaxWaitMs) {
      *error = "expects milliseconds from 0 to " + std::to_string(kMaxWaitMs);
      return false;
    }
    // Rounded up to whole frames: 40 ms is 2 frames, 50 ms is 3, so the division does not cut a
    // wait short.
    ctx.Frames(static_cast<int>(ms / kFrameMs + (ms % kFrameMs != 0)));
    return true;
  });
  // Moves the virtual clock without stepping a frame. The sign is required, so a bare number is
  // refused rather than taken for an absolute time.
  add("clock", [](ScriptContext&, const std::vector<std::string>& a, std::string* error) {
    int64_t ms = 0;
    if (a.size() != 1 || a[0].empty() || (a[0][0] != '+' && a[0][0] != '-') || !ParseInt(a[0], &ms)) {
      *error = "expects +MS or -MS";
      return false;
    }
    engine::ManualClock* clock = engine::Clock::Manual();
    if (!clock) {
      *error = "the clock is not virtual";
      return false;
    }
    int64_t to = 0;
    // The sum may pass the ends of int64_t for a large MS, so overflow is caught before the range
    // is tested, and the clock is set just when both pass.
    if (__builtin_add_overflow(clock->NowMs(), ms, &to) || !engine::Clock::InRange(to)) {
      *error = "moves the clock out of range (4000000000000000000 ms either side of 1970)";
      return false;
    }
    clock->Set(to);
    return true;
  });
  add("tap", [](ScriptContext& ctx, const std::vector<std::string>& a, std::string* error) {
    engine::Vec2 p;
    if (!ParsePoint(a, &p, error)) return false;
    Tap(ctx, StageToScreen(p));
    return true;
  });
  add("down", [](ScriptContext& ctx, const std::vector<std::string>& a, std::string* error) {
    engine::Vec2 p;
    if (!ParsePoint(a, &p, error)) return false;
    lastPointer = StageToScreen(p);
    Push(ctx, engine::InputEventType::PointerDown, lastPointer);
    return true;
  });
  add("move", [](ScriptContext& ctx, const std::vector<std::string>& a, std::string* error) {
    engine::Vec2 p;
    if (!ParsePoint(a, &p, error)) return false;
    lastPointer = StageToScreen(p);
    Push(ctx, engine::InputEventType::PointerMove, lastPointer);
    return true;
  });
  // The release happens where the last tap, down or move left the pointer, so a drag is down, one
  // or more moves, then up. Before any of them that place is pixel (0, 0).
  add("up", [](ScriptContext& ctx, const std::vector<std::string>& a, std::string* error) {
    if (!a.empty()) {
      *error = "takes no arguments";
      return false;
    }
    Push(ctx, engine::InputEventType::PointerUp, lastPointer);
    return true;
  });
  add("wheel", [](ScriptContext& ctx, const std::vector<std::string>& a, std::string* error) {
    engine::Vec2 p;
    int64_t notches = 0;
    if (a.size() != 3 || !ParsePoint({a[0], a[1]}, &p, error) || !ParseInt(a[2], &notches) || notches < -1000 ||
        notches > 1000) {
      *error = "expects X Y NOTCHES (X, Y from -100000 to 100000, NOTCHES from -1000 to 1000)";
      return false;
    }
    engine::InputEvent e{engine::InputEventType::Wheel, StageToScreen(p)};
    e.wheel = static_cast<float>(notches);
    ctx.engine.input().Push(e);
    ctx.Frames(1);
    return true;
  });
  add("tap-image", [](ScriptContext& ctx, const std::vector<std::string>& a, std::string* error) {
    int64_t nth = 1;
    if (a.empty() || a.size() > 2 || (a.size() == 2 && (!ParseInt(a[1], &nth) || nth < 1 || nth > kMaxNth))) {
      *error = "expects NAME [N] (N from 1 to " + std::to_string(kMaxNth) + ")";
      return false;
    }
    std::vector<engine::UiNode*> nodes = engine::UiSystem::NodesInDrawOrder();
    // The node drawn last is on top, so the list is walked from its end. nth goes down just for
    // nodes that show the picture and can be tapped: with three such nodes, tap-image coin 2 takes
    // the second from the top.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
      auto* img = dynamic_cast<engine::UiImage*>((*it)->graphic());
      engine::Vec2 c;
      if (img && img->picture == a[0] && Tappable(*it, &c) && --nth == 0) return TapNode(ctx, *it);
    }
    *error = "no visible node shows picture '" + a[0] + "'" + (a.size() == 2 ? " " + a[1] + " times" : "");
    return false;
  });
  add("tap-text", [](ScriptContext& ctx, const std::vector<std::string>& a, std::string* error) {
    if (a.size() != 1 || a[0].empty()) {
      *error = "expects TEXT";
      return false;
    }
    std::vector<engine::UiNode*> nodes = engine::UiSystem::NodesInDrawOrder();
    // A script names a text in either language: a text of the table matches its other reading.
    const std::vector<std::string> readings = game::TextTable::AllReadings(a[0]);
    // An exact match wins over a node that only contains the text.
    for (int pass = 0; pass < 2; ++pass)
      for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        auto* t = dynamic_cast<engine::UiText*>((*it)->graphic());
        if (!t) continue;
        std::string plain = engine::StripRichText(t->text());
        // Pass 0 wants the whole text, pass 1 a part of it. tap-text Play thus picks a node
        // reading Play over one reading Play again, even when the latter is drawn on top; if the
        // exact one is clipped away, the search goes on.
        bool match = false;
        for (const std::string& r : readings)
          match = match || (pass == 0 ? plain == r : plain.find(r) != std::string::npos);
        engine::Vec2 c;
        if (match && Tappable(*it, &c)) return TapNode(ctx, *it);
      }
    *error = "no visible node shows text '" + a[0] + "'";
    return false;
  });
  add("key", [](ScriptContext& ctx, const std::vector<std::string>& a, std::string* error) {
    if (a.size() == 1 && a[0] == "back") {
      Push(ctx, engine::InputEventType::BackKey, lastPointer);
      return true;
    }
    // The steering keys: "key left down", "key right up" (held until released).
    if (a.size() == 2 && (a[0] == "left" || a[0] == "right") && (a[1] == "down" || a[1] == "up")) {
      engine::InputEvent e{a[1] == "down" ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp,
                           lastPointer, a[0] == "left" ? engine::Key::left : engine::Key::right};
      ctx.engine.input().Push(e);
      ctx.Frames(1);
      return true;
    }
    *error = "expects 'key back' or 'key left|right down|up'";
    return false;
  });
  // The window as the desktop reports it: "window minimize|restore|blur|focus".
  add("window", [](ScriptContext& ctx, const std::vector<std::string>& a, std::string* error) {
    static const std::pair<const char*, engine::InputEventType> kinds[] = {
        {"minimize", engine::InputEventType::WindowMinimized},
        {"restore", engine::InputEventType::WindowRestored},
        {"blur", engine::InputEventType::WindowFocusLost},
        {"focus", engine::InputEventType::WindowFocusGained}};
    for (const auto& [name, type] : kinds)
      if (a.size() == 1 && a[0] == name) {
        ctx.engine.input().Push(engine::InputEvent{type, lastPointer});
        ctx.Frames(1);
        return true;
      }
    *error = "expects 'window minimize|restore|blur|focus'";
    return false;
  });
  add("dump-ui", [](ScriptContext& ctx, const std::vector<std::string>& a, std::string* error) {
    if (!a.empty()) {
      *error = "takes no arguments";
      return false;
    }
    for (const std::string& line : DumpUiLines()) ctx.out << line << "\n";
    ctx.out.flush();
    return true;
  });
  add("dump-layout", [](ScriptContext& ctx, const std::vector<std::string>& a, std::string* error) {
    if (!a.empty()) {
      *error = "takes no arguments";
      return false;
    }
    for (const std::string& line : DumpUiLines(true)) ctx.out << line << "\n";
    ctx.out.flush();
    return true;
  });
  add("quit", [](ScriptContext& ctx, const std::vector<std::string>&, std::string*) {
    // Just sets a flag; RunScriptStream() looks at it after the handler returns and ends with 0.
    ctx.quit = true;
    return true;
  });
}

std::string Trim(const std::string& s) {
  // Carriage returns count as blanks, so scripts with Windows line ends work.
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// A '#' at the start or after a blank starts a comment; "#FF0000" inside a word does not.
std::string StripComment(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) return s.substr(0, i);
  return s;
}

// dump-layout: where a node sits in the tree, and where its text's glyphs really fall.
void AddLayoutFields(engine::UiNode& n, engine::UiText* txt, const std::map<const engine::UiNode*, int>& index,
                     nlohmann::ordered_json* j) {
  // index holds just the nodes already printed, so a parent is found only when it came earlier in
  // draw order; a root, or a parent not yet listed, gives -1.
  auto p = index.find(n.parentNode());
  (*j)["parent"] = p == index.end() ? -1 : p->second;
  if (!txt) return;
  const engine::TextLayout& lay = txt->layout();
  if (lay.glyphs.empty()) {
    (*j)["ink"] = nullptr;
    return;
  }
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  const float size = static_cast<float>(txt->fontSize());
  for (const engine::PlacedGlyph& g : lay.glyphs) {
    x0 = std::min(x0, g.x);
    x1 = std::max(x1, g.x + g.advance);
    y0 = std::min(y0, g.y - 0.8f * size);  // ascender and descender of the label fonts
    y1 = std::max(y1, g.y + 0.2f * size);
  }
  // The layout is in the node's own units; its bounds on the canvas carry the scales above it.
  engine::UiRect b = n.CanvasBounds();
  // A node 200 wide whose bounds are 100 wide gets a scale of 0.5. A size of zero cannot be
  // divided by, so its scale is 1.
  const float sx = n.size.x > 0 ? b.width() / n.size.x : 1, sy = n.size.y > 0 ? b.height() / n.size.y : 1;
  // Layout y runs down from the node's top while canvas y runs up, so the top of the ink is
  // b.max.y less the scaled y0.
  engine::Vec2 tl = ScreenToStage(engine::Canvas::CanvasToScreen({b.min.x + x0 * sx, b.max.y - y0 * sy}));
  float r = Ratio();
  (*j)["ink"] = {Round2(tl.x), Round2(tl.y), Round2((x1 - x0) * sx / r), Round2((y1 - y0) * sy / r)};
}

// dump-layout: the screens' 3D models (drawn after the whole canvas), as the rectangle of the
// stage their bounds cover.
void AddModelLines(std::vector<std::string>* lines) {
  engine::Camera* cam = engine::Camera::main();
  engine::Engine* eng = engine::Engine::TryGet();
  if (!cam || !eng) return;
  for (engine::GameObject* g : eng->scene().roots()) {
    if (!g->activeInHierarchy() || g->layer() != engine::Renderer::kOverlayLayer) continue;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (engine::MeshRenderer* m : g->GetComponentsInChildren<engine::MeshRenderer>()) {
      engine::Mat4 w = m->gameObject()->transform().localToWorldMatrix();
      engine::Vec3 lo = m->LocalBoundsMin(), hi = m->LocalBoundsMax();
      // A turned box can have its outermost point at any corner, so all eight are projected. The
      // bits of c choose between hi and lo: c = 5 is hi.x, lo.y, hi.z.
      for (int c = 0; c < 8; ++c) {
        engine::Vec3 local(c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z);
        engine::Vec3 s = cam->WorldToScreenPoint(engine::Vec3(w * engine::Vec4(local, 1.0f)));
        engine::Vec2 st = ScreenToStage({s.x, s.y});
        x0 = std::min(x0, st.x), x1 = std::max(x1, st.x), y0 = std::min(y0, st.y), y1 = std::max(y1, st.y);
      }
    }
    // Still at the start values: no mesh was found under this root, so it gets no line.
    if (x1 < x0) continue;
    nlohmann::ordered_json j;
    j["kind"] = "model";
    j["name"] = g->name();
    j["x"] = Round2(x0);
    j["y"] = Round2(y0);
    j["w"] = Round2(x1 - x0);
    j["h"] = Round2(y1 - y0);
    lines->push_back(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
}

}  // namespace

// Stops early once the engine wants to quit, so a long wait does not hold up the end; an n of 0 or
// less does nothing.
void ScriptContext::Frames(int n) {
  for (int i = 0; i < n && !engine.quitRequested(); ++i) StepFrame(engine, platform, kFrameMs);
}

// Replaces a handler of the same name, built-in or not. An empty name or handler is ignored, so a
// lookup does not find an entry that cannot be called.
void RegisterScriptCommand(const std::string& name, ScriptCommand handler) {
  if (name.empty() || !handler) return;
  Commands()[name] = std::move(handler);
}

bool HasScriptCommand(const std::string& name) {
  // The built-ins are added on demand, so the answer is right even before the first script runs.
  RegisterBuiltins();
  return Commands().count(name) > 0;
}

std::vector<std::string> DumpUiLines(bool layout) {
  std::vector<std::string> lines;
  const std::vector<engine::UiNode*> order = engine::UiSystem::NodesInDrawOrder();
  std::map<const engine::UiNode*, int> index;
  for (engine::UiNode* n : order) {
    nlohmann::ordered_json j;
    engine::UiGraphic* g = n->graphic();
    auto* img = dynamic_cast<engine::UiImage*>(g);
    auto* txt = dynamic_cast<engine::UiText*>(g);
    // dynamic_cast of a null pointer gives null, so without a graphic the kind falls through to
    // node, with alpha 0 and hit false below.
    j["kind"] = img ? "image" : txt ? "text" : dynamic_cast<engine::UiRawImage*>(g) ? "raw" : "node";
    j["name"] = n->gameObject()->name();
    j["picture"] = img && !img->picture.empty() ? nlohmann::json(img->picture) : nlohmann::json(nullptr);
    j["text"] = txt ? nlohmann::json(engine::StripRichText(txt->text())) : nlohmann::json(nullptr);
    engine::UiRect b = n->CanvasBounds();
    engine::Vec2 topLeft = ScreenToStage(engine::Canvas::CanvasToScreen({b.min.x, b.max.y}));
    float r = Ratio();
    j["x"] = Round2(topLeft.x);
    j["y"] = Round2(topLeft.y);
    j["w"] = Round2(b.width() / r);
    j["h"] = Round2(b.height() / r);
    j["alpha"] = Round2(g ? g->alpha : 0);
    j["hit"] = g && g->hitTest;
    // Inside a scroll view: the part its mask lets through, empty when scrolled out of sight.
    engine::UiRect c = b;
    // c starts as the full bounds and is cut in place. No mask gives null, which tells unclipped
    // nodes from those scrolled out of sight, whose clip has width and height 0.
    if (ClipToMasks(*n, &c)) {
      j["clip"] = nullptr;
    } else {
      engine::Vec2 cl = ScreenToStage(engine::Canvas::CanvasToScreen({c.min.x, c.max.y}));
      bool empty = c.min.x >= c.max.x || c.min.y >= c.max.y;
      j["clip"] = {Round2(cl.x), Round2(cl.y), empty ? 0.0 : Round2(c.width() / r), empty ? 0.0 : Round2(c.height() / r)};
    }
    if (layout) {
      AddLayoutFields(*n, txt, index, &j);
      // The right side is evaluated before the entry is made, so the first node gets 0 and the
      // second 1: the position of its line, which a child then reports as its parent.
      index[n] = static_cast<int>(index.size());
    }
    // Without the replace handler dump() would throw on text that is not valid UTF-8.
    lines.push_back(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  if (layout) AddModelLines(&lines);
  return lines;
}

int RunScriptStream(engine::Engine& engine, engine::IPlatform& platform, std::istream& in, std::ostream& out,
                    std::ostream& err) {
  RegisterBuiltins();
  ScriptContext ctx{engine, platform, out};
  std::string raw;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted too, so the number in a message matches the script.
    ++ctx.line;
    std::string line = Trim(StripComment(raw));
    if (line.empty()) continue;
    size_t sp = line.find_first_of(" \t");
    std::string name = line.substr(0, sp);
    std::string rest = sp == std::string::npos ? "" : Trim(line.substr(sp));
    std::vector<std::string> args;
    if (name == "tap-text" || name == "screenshot") {
      // The rest of the line is one argument: texts have spaces.
      if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
      // With nothing after the name, or just a pair of quotes, args stays empty and the command
      // reports what it expects.
      if (!rest.empty()) args.push_back(rest);
    } else {
      std::istringstream words(rest);
      for (std::string w; words >> w;) args.push_back(w);
    }
    auto it = Commands().find(name);
    if (it == Commands().end()) {
      err << "script line " << ctx.line << ": unknown command '" << name << "'\n";
      return 1;
    }
    std::string error;
    // A copy is called, so a handler that registers its own name again does not destroy the
    // function while it runs.
    ScriptCommand command = it->second;
    if (!command(ctx, args, &error)) {
      err << "script line " << ctx.line << ": " << name << ": " << (error.empty() ? "failed" : error) << "\n";
      return 1;
    }
    // A driver reading the answers as it writes (a monkey) sees each command's output at once.
    out.flush();
    // Quitting, by the command or by the engine, counts as success; the rest of the script is not
    // read.
    if (ctx.quit || engine.quitRequested()) return 0;
  }
  return 0;
}

// A script that cannot be opened returns 1, the same as a failing command. Answers go to standard
// output and messages to standard error, so a driver can tell them apart.
int RunScript(engine::Engine& engine, engine::IPlatform& platform, const Options& options) {
  if (options.script == "-") return RunScriptStream(engine, platform, std::cin, std::cout, std::cerr);
  std::ifstream file(options.script);
  if (!file) {
    std::cerr << "kivaro: cannot read script '" << options.script << "'\n";
    return 1;
  }
  return RunScriptStream(engine, platform, file, std::cout, std::cerr);
}

}  // namespace app
