// Painters for input glyphs: key caps, mouse buttons, and pad face buttons, sticks, d-pads,
// shoulders and start buttons of the PlayStation, Xbox and Switch families. Each draws one
// frame at art resolution (the manifest enlarges it); args pick the legend and family.
//
//   keycap         {label: "F"} | {label: "ESC", small: true} | {symbol: "up"|"down"|"left"|
//                  "right"|"enter"|"backspace"} | {keys: ["Q", "E"]}   one cap per canvas width
//   arrow_cluster  the four arrow keys as an inverted T
//   mouse          {button: "left"|"right"|"middle"|"wheel"}
//   pad_face       {family: "ps"|"xbox"|"switch", face: 1..4}   1 bottom, 2 right, 3 left, 4 top
//   pad_stick      {family, side: "L"|"R"}
//   pad_dpad       {family, dir: "all"|"up"|"down"|"left"|"right"}
//   pad_shoulder   {family, side: "L"|"R", trigger: bool} | {family, pair: true}
//   pad_start      {family}
#include <array>
#include <string>

#include "engine/sprites/painter.hpp"

namespace fw {

namespace {

using pixel_font::Size;

std::string text(const Value& args, std::string_view key, std::string_view fallback = "") {
  const Value v = args.get(key);
  return v.isString() ? v.str() : std::string(fallback);
}

// A 7x7 (or smaller) bitmap drawn with its top-left at (x, y); '#' pixels only.
template <std::size_t N>
void bitmap(Canvas& c, int x, int y, const std::array<const char*, N>& rows, Rgba ink) {
  for (std::size_t j = 0; j < N; ++j)
    for (int i = 0; rows[j][i]; ++i)
      if (rows[j][i] == '#') c.px(x + i, y + static_cast<int>(j), ink);
}

// The fat arrow pointing up, turned to `dir` (quarter turns), 7x7 at (x, y).
void arrow(Canvas& c, int x, int y, std::string_view dir, Rgba ink) {
  static const char* up[7] = {"...#...", "..###..", ".#####.", "#######", "..###..", "..###..", "..###.."};
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 7; ++i) {
      int si = i, sj = j;  // source pixel of the upward arrow
      if (dir == "down") sj = 6 - j;
      if (dir == "left") si = j, sj = i;
      if (dir == "right") si = j, sj = 6 - i;
      if (up[sj][si] == '#') c.px(x + i, y + j, ink);
    }
}

// A 3-pixel arrow for small keys, pointing `dir`, centred on (cx, cy).
void smallArrow(Canvas& c, int cx, int cy, std::string_view dir, Rgba ink) {
  if (dir == "up" || dir == "down") {
    const int s = dir == "up" ? 1 : -1;
    c.px(cx, cy - s, ink);
    c.hline(cx - 1, cx + 1, cy, ink);
    c.hline(cx - 2, cx + 2, cy + s, ink);
  } else {
    const int s = dir == "left" ? 1 : -1;
    c.px(cx - s, cy, ink);
    c.vline(cx, cy - 1, cy + 1, ink);
    c.vline(cx + s, cy - 2, cy + 2, ink);
  }
}

// ---- key caps ----

// A cap filling (x0, 0, w, h): ink rim, cream top face, stone front lip below it.
// Answers the face's box for the legend.
struct Box {
  int x, y, w, h;
};
Box cap(Canvas& c, int x0, int y0, int w, int h) {
  const Rgba ink = c.ink("ink"), face = c.ink("cream"), faceShade = c.ink("cream_shade");
  const Rgba lip = c.ink("stone_light"), lipDark = c.ink("stone");
  const int lipH = h >= 12 ? 3 : 1;
  c.fillRoundRect(x0, y0, w, h, 2, ink);
  c.fillRoundRect(x0 + 1, y0 + 1, w - 2, h - 2, 1, lip);
  c.hline(x0 + 2, x0 + w - 3, y0 + h - 2, lipDark);
  const int faceH = h - 2 - lipH;
  c.fillRoundRect(x0 + 1, y0 + 1, w - 2, faceH, 1, face);
  c.hline(x0 + 2, x0 + w - 3, y0 + faceH, faceShade);  // the face's lower edge
  c.vline(x0 + w - 2, y0 + 2, y0 + faceH - 1, faceShade);
  return Box{x0 + 1, y0 + 1, w - 2, faceH};
}

void legend(Canvas& c, const Box& face, std::string_view s, Size size, Rgba ink) {
  const int tw = pixel_font::textWidth(size, s), th = pixel_font::glyphHeight(size);
  c.text(face.x + (face.w - tw) / 2, face.y + (face.h - th + 1) / 2, s, ink, size);
}

void keycap(Canvas& c, int, const Value& args) {
  const Rgba ink = c.ink("ink_soft");
  const Value keys = args.get("keys");
  if (keys.isArray() && !keys.arr().empty()) {
    const int n = static_cast<int>(keys.arr().size());
    const int w = (c.width() + 1) / n - 1;
    for (int i = 0; i < n; ++i) {
      const Box f = cap(c, i * (w + 1), 0, w, c.height());
      legend(c, f, keys.arr()[static_cast<std::size_t>(i)].str(), Size::Big5x7, ink);
    }
    return;
  }
  const Box f = cap(c, 0, 0, c.width(), c.height());
  const std::string sym = text(args, "symbol");
  if (sym == "up" || sym == "down" || sym == "left" || sym == "right") {
    arrow(c, f.x + (f.w - 7) / 2, f.y + (f.h - 7 + 1) / 2, sym, ink);
  } else if (sym == "enter") {
    static const std::array<const char*, 7> kEnter = {"........#", "........#", "..#.....#", ".##.....#",
                                                      "#########", ".##......", "..#......"};
    bitmap(c, f.x + (f.w - 9) / 2, f.y + (f.h - 7 + 1) / 2, kEnter, ink);
  } else if (sym == "backspace") {
    static const std::array<const char*, 7> kBack = {"...########", "..##......#", ".##..#.#..#", "##....#...#",
                                                     ".##..#.#..#", "..##......#", "...########"};
    bitmap(c, f.x + (f.w - 11) / 2, f.y + (f.h - 7 + 1) / 2, kBack, ink);
  } else {
    const bool small = args.get("small").truthy();
    legend(c, f, text(args, "label", "?"), small ? Size::Small3x5 : Size::Big5x7, ink);
  }
}

void arrowCluster(Canvas& c, int, const Value&) {
  const Rgba ink = c.ink("ink");
  const int w = (c.width() - 2) / 3, h = (c.height() - 1) / 2;
  struct K {
    int x, y;
    const char* dir;
  };
  const K keys[4] = {{w + 1, 0, "up"}, {0, h + 1, "left"}, {w + 1, h + 1, "down"}, {2 * (w + 1), h + 1, "right"}};
  for (const K& k : keys) {
    const Box f = cap(c, k.x, k.y, w, h);
    smallArrow(c, f.x + f.w / 2, f.y + f.h / 2, k.dir, ink);
  }
}

// ---- mouse ----

void mouse(Canvas& c, int, const Value& args) {
  const Rgba ink = c.ink("ink"), body = c.ink("cream"), shade = c.ink("cream_shade"), low = c.ink("stone_light");
  const Rgba hot = c.ink("orange"), hotDark = c.ink("orange_dark");
  const int W = c.width(), H = c.height();
  const double cx = W / 2.0, cy = H / 2.0;
  c.fillEllipse(cx, cy, cx, cy, ink);
  c.fillEllipse(cx, cy, cx - 1, cy - 1, low);        // underside
  c.fillEllipse(cx, cy - 1, cx - 1, cy - 2, shade);  // shaded right flank
  c.fillEllipse(cx - 1, cy - 1, cx - 2, cy - 2, body);
  const std::string b = text(args, "button", "left");
  const int split = H / 2 - 1, mid = W / 2;
  // The chosen button: its whole half above the split, darker along its lower edge.
  for (int y = 0; y < split; ++y)
    for (int x = 0; x < W; ++x) {
      if (c.get(x, y) == ink || c.get(x, y).a == 0) continue;
      const bool side = (b == "left" && x < mid) || (b == "right" && x > mid);
      const bool edge = y == split - 1 || c.get(x, y) != body;
      if (side) c.px(x, y, edge ? hotDark : hot);
    }
  c.hline(1, W - 2, split, ink);
  c.vline(mid, 1, split, ink);
  // The wheel sits on the seam between the buttons.
  const bool wheelLit = b == "wheel" || b == "middle";
  c.fillRect(mid - 1, 1, 3, 5, ink);
  c.vline(mid, 2, 4, wheelLit ? hot : c.ink("stone"));
  if (b == "wheel") {  // rolling: arrows up and down on the body
    smallArrow(c, mid, split + 3, "up", hotDark);
    smallArrow(c, mid, split + 7, "down", hotDark);
  }
}

// ---- pads ----

struct Family {
  Rgba body, light, dark, legend;
};

Family family(Canvas& c, const std::string& f) {
  if (f == "switch") return {c.ink("pad_light"), c.ink("stone"), c.ink("pad"), c.ink("cream")};
  return {c.ink("pad"), c.ink("pad_light"), c.ink("pad_dark"), c.ink("cream")};
}

// A round button of the whole canvas; answers its centre.
void disc(Canvas& c, const Family& fam) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = std::min(cx, cy);
  c.fillCircle(cx, cy, r, c.ink("ink"));
  c.fillCircle(cx, cy, r - 1, fam.dark);
  c.fillCircle(cx, cy - 0.75, r - 1.75, fam.body);
  // A glint on the upper left.
  c.px(static_cast<int>(cx - r / 2), static_cast<int>(cy - r / 2), fam.light);
  c.px(static_cast<int>(cx - r / 2) + 1, static_cast<int>(cy - r / 2) - 1, fam.light);
  c.px(static_cast<int>(cx - r / 2) - 1, static_cast<int>(cy - r / 2) + 1, fam.light);
}

void padFace(Canvas& c, int, const Value& args) {
  const std::string f = text(args, "family", "xbox");
  const int face = static_cast<int>(args.get("face").real());
  const Family fam = family(c, f);
  disc(c, fam);
  const int x = (c.width() - 7) / 2, y = (c.height() - 7) / 2 - 1;
  if (f == "ps") {
    static const std::array<const char*, 7> kCross = {"##...##", "###.###", ".#####.", "..###..",
                                                      ".#####.", "###.###", "##...##"};
    static const std::array<const char*, 7> kCircle = {"..###..", ".##.##.", "##...##", "#.....#",
                                                       "##...##", ".##.##.", "..###.."};
    static const std::array<const char*, 7> kSquare = {"#######", "#######", "##...##", "##...##",
                                                       "##...##", "#######", "#######"};
    static const std::array<const char*, 7> kTriangle = {"...#...", "..###..", "..#.#..", ".##.##.",
                                                         ".#...#.", "#######", "#######"};
    switch (face) {
      case 1: bitmap(c, x, y, kCross, c.ink("sky")); break;
      case 2: bitmap(c, x, y, kCircle, c.ink("red")); break;
      case 3: bitmap(c, x, y, kSquare, c.ink("pink")); break;
      default: bitmap(c, x, y, kTriangle, c.ink("leaf_light")); break;
    }
    return;
  }
  static const char* kXbox[5] = {"", "A", "B", "X", "Y"};
  static const char* kSwitch[5] = {"", "B", "A", "Y", "X"};  // by position: bottom, right, left, top
  const int i = face >= 1 && face <= 4 ? face : 2;
  Rgba ink = fam.legend;
  if (f != "switch") {
    const char* names[5] = {"", "leaf_light", "red", "sky", "yellow"};
    ink = c.ink(names[i]);
  }
  c.text(x + 1, y, f == "switch" ? kSwitch[i] : kXbox[i], ink, Size::Big5x7);
}

void padStick(Canvas& c, int, const Value& args) {
  const Family fam = family(c, text(args, "family", "xbox"));
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = std::min(cx, cy);
  c.fillCircle(cx, cy, r, c.ink("ink"));
  c.fillCircle(cx, cy, r - 1, fam.dark);
  // The stick's cap, raised, with a rim and a dished centre.
  c.fillCircle(cx, cy - 1, r - 2, c.ink("ink"));
  c.fillCircle(cx, cy - 1, r - 3, fam.light);
  c.fillCircle(cx, cy - 0.5, r - 4, fam.body);
  const std::string side = text(args, "side", "L");
  const int tw = pixel_font::textWidth(Size::Small3x5, side);
  c.text(static_cast<int>(cx) - tw / 2, static_cast<int>(cy) - 3, side, fam.legend, Size::Small3x5);
}

void padDpad(Canvas& c, int, const Value& args) {
  const Family fam = family(c, text(args, "family", "xbox"));
  const std::string dir = text(args, "dir", "all");
  const int n = std::min(c.width(), c.height()), a = n / 3, b = n - a;  // arm from a to b-1
  const Rgba ink = c.ink("ink"), hot = c.ink("yellow");
  c.fillRect(a - 1, 0, b - a + 2, n, ink);
  c.fillRect(0, a - 1, n, b - a + 2, ink);
  c.fillRect(a, 1, b - a, n - 2, fam.body);
  c.fillRect(1, a, n - 2, b - a, fam.body);
  // Front lips on the lower edges.
  c.hline(a, b - 1, n - 2, fam.dark);
  c.hline(1, a - 1, b - 1, fam.dark);
  c.hline(b, n - 2, b - 1, fam.dark);
  struct Arm {
    const char* name;
    int x, y, w, h;
  };
  const Arm arms[4] = {{"up", a, 1, b - a, a - 1}, {"down", a, b, b - a, n - 1 - b},
                       {"left", 1, a, a - 1, b - a}, {"right", b, a, n - 1 - b, b - a}};
  for (const Arm& arm : arms) {
    const bool lit = dir == arm.name;
    if (lit) c.fillRect(arm.x, arm.y, arm.w, arm.h, hot);
    smallArrow(c, arm.x + arm.w / 2, arm.y + arm.h / 2, arm.name, lit ? c.ink("orange_dark") : c.ink("stone"));
  }
  c.fillCircle(n / 2.0, n / 2.0, 1.5, fam.dark);
}

std::string shoulderLabel(const std::string& f, const std::string& side, bool trigger) {
  if (f == "ps") return side + (trigger ? "2" : "1");
  if (f == "switch") return trigger ? "Z" + side : side;
  return side + (trigger ? "T" : "B");
}

void bumper(Canvas& c, const Family& fam, int x0, int w, const std::string& label, bool left) {
  // Drawn alone, then outlined, so the rim follows the swept corner.
  Image img(w, c.height());
  Canvas t(img, c.palette());
  const int y0 = 4, h = c.height() - y0 - 1;
  t.fillRoundRect(1, y0, w - 2, h, 1, fam.body);
  // The outer top corner sweeps down, as a bumper's does.
  for (int i = 0; i < 3; ++i) {
    const int cut = 3 - i;
    if (left)
      t.hline(1, cut, y0 + i, Rgba{});
    else
      t.hline(w - 1 - cut, w - 2, y0 + i, Rgba{});
  }
  t.outline(c.ink("ink"), true);
  t.replace(fam.body, fam.dark, 0, y0 + h - 2, w, 2);
  t.replace(fam.body, fam.light, 0, y0, w, 1);
  const int tw = pixel_font::textWidth(Size::Small3x5, label);
  t.text((w - tw) / 2, y0 + (h - 2 - 5) / 2 + 1, label, fam.legend, Size::Small3x5);
  c.stamp(img, x0, 0);
}

void trigger(Canvas& c, const Family& fam, const std::string& label) {
  const Rgba ink = c.ink("ink");
  const int w = c.width(), h = c.height();
  const int x0 = w / 6, tw0 = w - 2 * x0;
  c.fillRoundRect(x0, 0, tw0, h, 4, ink);
  c.fillRoundRect(x0 + 1, 1, tw0 - 2, h - 2, 3, fam.body);
  c.fillRoundRect(x0 + 1, h - 4, tw0 - 2, 3, 1, fam.dark);
  c.hline(x0 + 4, x0 + tw0 - 5, 1, fam.light);
  const int lw = pixel_font::textWidth(Size::Small3x5, label);
  c.text(x0 + (tw0 - lw) / 2, (h - 5) / 2 - 1, label, fam.legend, Size::Small3x5);
}

void padShoulder(Canvas& c, int, const Value& args) {
  const std::string f = text(args, "family", "xbox");
  const Family fam = family(c, f);
  if (args.get("pair").truthy()) {
    const int w = (c.width() - 1) / 2;
    bumper(c, fam, 0, w, shoulderLabel(f, "L", false), true);
    bumper(c, fam, w + 1, w, shoulderLabel(f, "R", false), false);
    return;
  }
  const std::string side = text(args, "side", "L");
  if (args.get("trigger").truthy())
    trigger(c, fam, shoulderLabel(f, side, true));
  else
    bumper(c, fam, 0, c.width(), shoulderLabel(f, side, false), side == "L");
}

void padStart(Canvas& c, int, const Value& args) {
  const std::string f = text(args, "family", "xbox");
  const Family fam = family(c, f);
  disc(c, fam);
  const int cx = c.width() / 2, cy = c.height() / 2 - 1;
  if (f == "switch") {
    c.hline(cx - 2, cx + 2, cy, fam.legend);
    c.vline(cx, cy - 2, cy + 2, fam.legend);
  } else {
    for (int k = -2; k <= 2; k += 2) c.hline(cx - 2, cx + 2, cy + k, fam.legend);
  }
}

}  // namespace

void registerInputGlyphPainters() {
  registerPainter("keycap", keycap);
  registerPainter("arrow_cluster", arrowCluster);
  registerPainter("mouse", mouse);
  registerPainter("pad_face", padFace);
  registerPainter("pad_stick", padStick);
  registerPainter("pad_dpad", padDpad);
  registerPainter("pad_shoulder", padShoulder);
  registerPainter("pad_start", padStart);
}

}  // namespace fw
