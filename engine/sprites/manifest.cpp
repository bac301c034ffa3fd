// SpriteSet::loadManifest: the manifest's JSON into sprites. Every number is checked against
// its range before it becomes an integer, and every size against the limits below before
// anything is drawn or allocated. Sections:
//   json helpers      - reading numbers, pairs and the painter's args as a Value
//   sources           - .spr, painter and PNG frames, each checked against "size"/"frames"
//   one entry         - origin, box, mask, nine-slice; a checker when the source failed
//   loadManifest      - the palette, then every entry in order
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/sprites/painter.hpp"
#include "engine/sprites/spr_file.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace fw {

namespace {

using json = nlohmann::json;

// ---- limits: far past the game's sprites (124 pixels, 4 frames), far below memory ----
constexpr int kMaxSide = 4096;                    // a frame's width or height, after upscaling
// At 4 bytes a pixel this is 64 MiB, and one 4096 x 4096 frame uses it up. The type is long long,
// so the comparison in fits() is made in 64 bits.
constexpr long long kMaxPixels = 16 * 1024 * 1024;  // all frames of one sprite together
constexpr int kMaxFrames = 1024;
constexpr int kMaxCoordinate = 65536;             // origins, boxes, borders
constexpr int kMaxArg = 65535;                    // painter numbers (seeds, faces)

// ---- json helpers ----

// A whole number within [lo, hi], checked before it becomes an int.
bool readWhole(const json& j, int lo, int hi, int& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // The test is written as "not inside" so that a NaN fails it too. The range comes before the
  // cast because converting a double that int cannot hold is undefined. 3 and 3.0 pass, 3.5 does
  // not, and `out` is left alone on failure.
  if (!(d >= lo && d <= hi) || d != std::floor(d)) return false;
  out = static_cast<int>(d);
  return true;
}

// Both numbers go to locals first, so a half-good pair such as [5, "x"] changes neither `a` nor
// `b` and the caller's defaults survive. Negative numbers pass; callers that need a size test for
// that themselves.
bool readPair(const json& j, int& a, int& b) {
  if (!j.is_array() || j.size() != 2) return false;
  int x = 0, y = 0;
  if (!readWhole(j[0], -kMaxCoordinate, kMaxCoordinate, x) || !readWhole(j[1], -kMaxCoordinate, kMaxCoordinate, y))
    return false;
  a = x;
  b = y;
  return true;
}

// Painters turn their numbers into integers: only whole numbers 0..kMaxArg reach them, any
// other is reported (in `bad`) and left undefined.
Value toValue(const json& j, std::string& bad) {
  switch (j.type()) {
    case json::value_t::boolean: return Value(j.get<bool>());
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: {
      int n = 0;
      if (readWhole(j, 0, kMaxArg, n)) return Value(static_cast<double>(n));
      // Only the first bad number is kept for the message. The walk goes on, but loadSource
      // refuses the sprite once `bad` holds text, so no painter runs with the gap.
      if (bad.empty()) bad = j.dump();
      return Value();
    }
    case json::value_t::string: return Value(j.get<std::string>());
    case json::value_t::array: {
      Value a = Value::array();
      for (const json& e : j) a.arr().push_back(toValue(e, bad));
      return a;
    }
    case json::value_t::object: {
      Value r = Value::record();
      for (auto it = j.begin(); it != j.end(); ++it) r.rec().set(it.key(), toValue(it.value(), bad));
      return r;
    }
    default: return Value();
  }
}

// Frames of w x h pixels within the limits.
bool fits(long long w, long long h, long long frames) {
  // The sides are tested before the product, which keeps w * h to 2^24 before it is multiplied by
  // the frame count. 256 x 256 with 256 frames is exactly the limit; a 257th frame fails. Zero
  // frames fail as well, which loadSource relies on.
  return w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide && frames >= 1 && w * h * frames <= kMaxPixels;
}
std::string limitsText() {
  return "at most " + std::to_string(kMaxSide) + " pixels a side and " + std::to_string(kMaxPixels) +
         " pixels in all frames";
}

// What every entry of one manifest shares: the folder that source paths start from, and the
// palette by reference, which must outlive the context.
struct Context {
  std::filesystem::path dir;
  const Palette& palette;
};

// ---- sources ----

// Fills info.frames; on failure answers false with the reason.
bool loadSource(const json& e, const Context& ctx, SpriteInfo& info, int upscale, bool magnify, std::string& why) {
  int sizeW = 0, sizeH = 0;
  const bool hasSize = e.contains("size");
  if (hasSize && (!readPair(e["size"], sizeW, sizeH) || sizeW <= 0 || sizeH <= 0)) {
    why = "\"size\" must be [width, height] with both above 0";
    return false;
  }
  // 0 stands for "not given": a PNG or painter then makes one frame, and the count check at the
  // end is skipped.
  int frames = 0;
  if (e.contains("frames") && !readWhole(e["frames"], 1, kMaxFrames, frames)) {
    why = "\"frames\" must be a whole number from 1 to " + std::to_string(kMaxFrames);
    return false;
  }
  // Tested before any source is opened, since a painter's canvas is allocated straight from these
  // numbers.
  if (hasSize && !fits(sizeW, sizeH, std::max(frames, 1))) {
    why = "\"size\" and \"frames\" must keep to " + limitsText();
    return false;
  }
  const int kinds = int(e.contains("spr")) + int(e.contains("painter")) + int(e.contains("png"));
  if (kinds != 1) {
    why = "needs exactly one of \"spr\", \"painter\" or \"png\"";
    return false;
  }

  std::vector<Image> art;
  if (e.contains("spr")) {
    if (!e["spr"].is_string()) return why = "\"spr\" must be a path", false;
    info.source = e["spr"].get<std::string>();
    SprData d;
    if (!loadSpr((ctx.dir / info.source).string(), ctx.palette, d, why)) return false;
    // The .spr brings its own size and frame count, so they are tested here, after upscaling. The
    // casts come before the multiplication so that it cannot overflow an int. A file with no
    // frames stops here too, which lets frames[0] be read below.
    if (!fits(static_cast<long long>(d.width) * upscale, static_cast<long long>(d.height) * upscale,
              static_cast<long long>(d.frames.size())))
      return why = info.source + ": upscaled by " + std::to_string(upscale) + " it would pass " + limitsText(), false;
    art = std::move(d.frames);
  } else if (e.contains("png")) {
    if (!e["png"].is_string()) return why = "\"png\" must be a path", false;
    info.source = e["png"].get<std::string>();
    Image strip;
    if (!loadPng((ctx.dir / info.source).string(), strip, &why)) {
      why = info.source + ": " + why;
      return false;
    }
    const int n = frames > 0 ? frames : 1;
    // The frames lie side by side, so one frame's width is the strip's divided by n. The division
    // rounds down; whether it is exact is tested next.
    if (!fits(static_cast<long long>(strip.width()) / n * upscale, static_cast<long long>(strip.height()) * upscale, n))
      return why = info.source + ": upscaled by " + std::to_string(upscale) + " it would pass " + limitsText(), false;
    if (strip.width() % n != 0) {
      why = info.source + ": width " + std::to_string(strip.width()) + " does not split into " + std::to_string(n) +
            " frames";
      return false;
    }
    // A 64 x 16 strip with 4 frames gives fw = 16 and crops starting at x = 0, 16, 32 and 48.
    const int fw = strip.width() / n;
    for (int i = 0; i < n; ++i) art.push_back(strip.crop(i * fw, 0, fw, strip.height()));
  } else {
    if (!e["painter"].is_string()) return why = "\"painter\" must be a name", false;
    const std::string pname = e["painter"].get<std::string>();
    info.source = "painter " + pname;
    const Painter* p = findPainter(pname);
    if (!p) return why = "unknown painter \"" + pname + "\"", false;
    if (!hasSize) return why = "a painter sprite needs \"size\"", false;
    // "size" is the finished size, while the painter draws at art resolution: 48 x 32 with upscale
    // 2 means a 24 x 16 canvas. A remainder would make the enlarged frame miss the stated size.
    if (sizeW % upscale != 0 || sizeH % upscale != 0) return why = "\"size\" is not a multiple of \"upscale\"", false;
    std::string badArg;
    // Without "args" the painter still gets a record, an empty one, so it can look up its keys and
    // fall back to defaults.
    const Value args = e.contains("args") ? toValue(e["args"], badArg) : Value::record();
    if (!badArg.empty())
      return why = "\"args\" numbers must be whole numbers from 0 to " + std::to_string(kMaxArg) + ", not " + badArg,
             false;
    // Each frame starts on a new transparent image. The canvas only refers to `img`, so the image
    // is moved out after the painter has finished with it.
    for (int i = 0; i < std::max(frames, 1); ++i) {
      Image img(sizeW / upscale, sizeH / upscale);
      Canvas c(img, ctx.palette);
      (*p)(c, i, args);
      art.push_back(std::move(img));
    }
  }

  // With magnify the frames stay small and the scale is carried beside them; otherwise the pixels
  // themselves are enlarged. 16 x 16 art at upscale 3 becomes either 16 x 16 frames with
  // texelScale 3 or 48 x 48 frames with texelScale 1. Both count as 48 x 48 below.
  info.texelScale = magnify ? upscale : 1;
  for (Image& f : art) info.frames.push_back(magnify ? std::move(f) : f.upscaled(upscale));
  const int w = info.frames[0].width() * info.texelScale, h = info.frames[0].height() * info.texelScale;
  if (hasSize && (w != sizeW || h != sizeH)) {
    why = info.source + " is " + std::to_string(w) + "x" + std::to_string(h) + ", the manifest says " +
          std::to_string(sizeW) + "x" + std::to_string(sizeH);
    return false;
  }
  // Painter and PNG frames were made to this count, so the test matters for .spr files, which
  // carry their own.
  if (frames > 0 && info.frameCount() != frames) {
    why = info.source + " has " + std::to_string(info.frameCount()) + " frames, the manifest says " +
          std::to_string(frames);
    return false;
  }
  return true;
}

Image checker(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.set(x, y, ((x / 4 + y / 4) % 2) ? Rgba{255, 0, 255, 255} : Rgba{24, 0, 24, 255});
  return img;
}

// ---- one entry ----

// Reads one sprite; problems go to `report`. Answers false when the entry has no usable name.
bool readEntry(const json& e, const Context& ctx, SpriteInfo& info, const std::function<void(std::string)>& report) {
  // The order matters: each test makes the next one valid to ask. The name comes first of all
  // because every later message starts with it.
  if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
    report("an entry without a \"name\" was skipped");
    return false;
  }
  info.name = e["name"].get<std::string>();
  auto bad = [&](const std::string& why) { report(info.name + ": " + why); };

  int upscale = 1;
  if (e.contains("upscale") && !readWhole(e["upscale"], 1, 16, upscale)) {
    upscale = 1;
    bad("\"upscale\" must be a whole number from 1 to 16; 1 used");
  }
  bool magnify = false;
  if (e.contains("magnify")) {
    if (!e["magnify"].is_boolean()) {
      bad("\"magnify\" must be true or false; false used");
    } else {
      // At upscale 1 there is nothing to magnify, so the flag is dropped and cannot clash with a
      // precise mask below.
      magnify = e["magnify"].get<bool>() && upscale > 1;
    }
  }
  if (e.contains("tolerance")) {
    int t = 0;
    // The top is 254 because a pixel is solid when its alpha is above the tolerance; at 255 none
    // could be.
    if (readWhole(e["tolerance"], 0, 254, t))
      info.tolerance = t;
    else
      bad("\"tolerance\" must be 0..254; 0 used");
  }
  if (e.contains("mask")) {
    const json& m = e["mask"];
    if (m == "precise")
      info.mask = MaskKind::Precise;
    else if (m != "box")
      bad("\"mask\" must be \"box\" or \"precise\"; box used");
  }
  if (e.contains("fps")) {
    if (e["fps"].is_number() && e["fps"].get<double>() >= 0 && e["fps"].get<double>() <= 1000)
      info.fps = e["fps"].get<double>();
    else
      bad("\"fps\" must be a number from 0 to 1000; 0 used");
  }

  // A precise mask has one cell for each pixel of the frame, so the frames must really have the
  // finished size. This has to be settled before loadSource, which acts on `magnify`.
  if (magnify && info.mask == MaskKind::Precise) {
    bad("\"magnify\" needs a box mask; the frames are enlarged instead");
    magnify = false;
  }
  std::string why;
  if (!loadSource(e, ctx, info, upscale, magnify, why)) {
    bad(why);
    int w = 16, h = 16;
    // The checker takes the manifest's "size" when that is usable, so a missing file declared as
    // [48, 32] still fills 48 x 32. A missing, malformed, zero or oversized one gives 16 x 16.
    if (!e.contains("size") || !readPair(e["size"], w, h) || !fits(w, h, 1)) w = h = 16;
    // Assigned, not appended: loadSource may have stored frames and a texelScale before it found a
    // mismatch, and both must be replaced.
    info.frames.assign(1, checker(w, h));
    info.texelScale = 1;
    info.placeholder = true;
  }
  // Finished size, magnification included. The origin words and the nine-slice check below are
  // measured in it.
  info.width = info.frames[0].width() * info.texelScale;
  info.height = info.frames[0].height() * info.texelScale;

  if (e.contains("origin")) {
    const json& o = e["origin"];
    int ox = 0, oy = 0;
    // A pair is taken as it stands and may lie outside the sprite. The words halve with rounding
    // down, so a width of 15 centres at 7, and "bottom" is the height itself, one past the last
    // row.
    if (readPair(o, ox, oy)) {
      info.xorigin = ox;
      info.yorigin = oy;
    } else if (o == "centre" || o == "center") {
      info.xorigin = info.width / 2;
      info.yorigin = info.height / 2;
    } else if (o == "bottom-centre" || o == "bottom-center") {
      info.xorigin = info.width / 2;
      info.yorigin = info.height;
    } else if (o == "right-centre" || o == "right-center") {
      info.xorigin = info.width;
      info.yorigin = info.height / 2;
    } else if (o != "top-left") {
      bad("\"origin\" must be [x, y], \"centre\", \"bottom-centre\", \"right-centre\" or \"top-left\"; top-left used");
    }
  }

  bool fullBox = false;
  PixelBox given;
  if (e.contains("bbox")) {
    const json& b = e["bbox"];
    if (b == "full") {
      fullBox = true;
    } else if (int l = 0, t = 0, r = 0, bo = 0; b.is_array() && b.size() == 4 &&
                                                readWhole(b[0], -kMaxCoordinate, kMaxCoordinate, l) &&
                                                readWhole(b[1], -kMaxCoordinate, kMaxCoordinate, t) &&
                                                readWhole(b[2], -kMaxCoordinate, kMaxCoordinate, r) &&
                                                readWhole(b[3], -kMaxCoordinate, kMaxCoordinate, bo)) {
      // Edges are inclusive: [0, 0, 15, 15] is 16 pixels wide. `given` starts out empty and a
      // reversed box is empty too, so neither replaces the computed one.
      given = PixelBox{l, t, r, bo};
      if (given.empty()) bad("\"bbox\" has right < left or bottom < top; auto used");
    } else if (b != "auto") {
      bad("\"bbox\" must be \"auto\", \"full\" or [left, top, right, bottom]; auto used");
    }
  }
  computeCollision(info, fullBox);
  // Set after computeCollision so that the box from the manifest has the last word.
  if (!given.empty()) info.bbox = given;

  if (e.contains("nineslice")) {
    const json& n = e["nineslice"];
    if (int l = 0, t = 0, r = 0, bo = 0;
        n.is_array() && n.size() == 4 && readWhole(n[0], 0, kMaxSide, l) && readWhole(n[1], 0, kMaxSide, t) &&
        readWhole(n[2], 0, kMaxSide, r) && readWhole(n[3], 0, kMaxSide, bo)) {
      NineSlice s{l, t, r, bo};
      // Borders may meet but not overlap: on a sprite 16 wide, 8 + 8 is kept and 9 + 8 is ignored.
      if (s.left + s.right <= info.width && s.top + s.bottom <= info.height)
        info.nineSlice = s;
      else
        bad("\"nineslice\" borders are wider than the sprite; ignored");
    } else {
      bad("\"nineslice\" must be [left, top, right, bottom] of whole numbers; ignored");
    }
  }
  // Also true for a placeholder, so the sprite is still added under its name.
  return true;
}

}  // namespace

// ---- loadManifest ----

int SpriteSet::loadManifest(const std::string& path) {
  registerBuiltinPainters();
  // problems_ can hold lines from earlier loads; the answer is the number added by this call, not
  // the number of sprites.
  const std::size_t before = problems_.size();
  std::string text;
  if (!readTextFile(path, text)) {
    problem(path + ": cannot open the manifest");
    return static_cast<int>(problems_.size() - before);
  }
  // With exceptions turned off, broken JSON comes back as a discarded value, tested first on the
  // next line.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
    problem(path + ": not a manifest (a JSON object with a \"sprites\" list)");
    return static_cast<int>(problems_.size() - before);
  }
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  if (doc.contains("palette")) {
    std::string ptext, why;
    const std::string ppath = doc["palette"].is_string() ? (dir / doc["palette"].get<std::string>()).string() : "";
    if (ppath.empty() || !readTextFile(ppath, ptext))
      problem(path + ": cannot read the palette");
    else if (!palette_.parse(ptext, &why))
      problem(ppath + ":" + why.substr(why.rfind("line ", 0) == 0 ? 5 : 0));
  }

  const Context ctx{dir, palette_};
  const json& entries = doc["sprites"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // New for each entry, so no setting carries over from the one before.
    SpriteInfo info;
    const std::string place = path + ": sprites[" + std::to_string(i) + "]: ";
    bool ok = false;
    try {
      ok = readEntry(entries[i], ctx, info, [&](std::string line) { problem(place + line); });
    } catch (const std::exception& ex) {  // memory: every value was checked before use
      // `ok` is still false here, so only this entry is dropped and the loop goes on.
      problem(place + "cannot be read: " + ex.what());
    }
    if (!ok) continue;
    // Asked before add(), after which the name would be found every time, and before `info` is
    // moved from.
    if (findQuiet(info.name) != -4) problem(info.name + ": named twice; the later entry is kept");
    add(std::move(info));
  }
  return static_cast<int>(problems_.size() - before);
}

}  // namespace fw
