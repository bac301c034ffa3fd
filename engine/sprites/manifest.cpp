// SpriteSet::loadManifest: the manifest's JSON into sprites. Sections:
//   json helpers      - reading numbers, pairs and the painter's args as a Value
//   sources           - .spr, painter and PNG frames, each checked against "size"/"frames"
//   one entry         - origin, box, mask, nine-slice; a checker when the source failed
//   loadManifest      - the palette, then every entry in order
#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/sprites/painter.hpp"
#include "engine/sprites/spr_file.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace fw {

namespace {

using json = nlohmann::json;

// ---- json helpers ----

bool readPair(const json& j, int& a, int& b) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return false;
  a = j[0].get<int>();
  b = j[1].get<int>();
  return true;
}

Value toValue(const json& j) {
  switch (j.type()) {
    case json::value_t::boolean: return Value(j.get<bool>());
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return Value(j.get<double>());
    case json::value_t::string: return Value(j.get<std::string>());
    case json::value_t::array: {
      Value a = Value::array();
      for (const json& e : j) a.arr().push_back(toValue(e));
      return a;
    }
    case json::value_t::object: {
      Value r = Value::record();
      for (auto it = j.begin(); it != j.end(); ++it) r.rec().set(it.key(), toValue(it.value()));
      return r;
    }
    default: return Value();
  }
}

struct Context {
  std::filesystem::path dir;
  const Palette& palette;
};

// ---- sources ----

// Fills info.frames; on failure answers false with the reason.
bool loadSource(const json& e, const Context& ctx, SpriteInfo& info, int upscale, std::string& why) {
  int sizeW = 0, sizeH = 0;
  const bool hasSize = e.contains("size");
  if (hasSize && (!readPair(e["size"], sizeW, sizeH) || sizeW <= 0 || sizeH <= 0)) {
    why = "\"size\" must be [width, height] with both above 0";
    return false;
  }
  int frames = 0;
  if (e.contains("frames")) {
    if (!e["frames"].is_number_integer() || e["frames"].get<int>() < 1) {
      why = "\"frames\" must be a whole number of at least 1";
      return false;
    }
    frames = e["frames"].get<int>();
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
    if (strip.width() % n != 0) {
      why = info.source + ": width " + std::to_string(strip.width()) + " does not split into " + std::to_string(n) +
            " frames";
      return false;
    }
    const int fw = strip.width() / n;
    for (int i = 0; i < n; ++i) art.push_back(strip.crop(i * fw, 0, fw, strip.height()));
  } else {
    if (!e["painter"].is_string()) return why = "\"painter\" must be a name", false;
    const std::string pname = e["painter"].get<std::string>();
    info.source = "painter " + pname;
    const Painter* p = findPainter(pname);
    if (!p) return why = "unknown painter \"" + pname + "\"", false;
    if (!hasSize) return why = "a painter sprite needs \"size\"", false;
    if (sizeW % upscale != 0 || sizeH % upscale != 0) return why = "\"size\" is not a multiple of \"upscale\"", false;
    const Value args = e.contains("args") ? toValue(e["args"]) : Value::record();
    for (int i = 0; i < std::max(frames, 1); ++i) {
      Image img(sizeW / upscale, sizeH / upscale);
      Canvas c(img, ctx.palette);
      (*p)(c, i, args);
      art.push_back(std::move(img));
    }
  }

  for (Image& f : art) info.frames.push_back(f.upscaled(upscale));
  const int w = info.frames[0].width(), h = info.frames[0].height();
  if (hasSize && (w != sizeW || h != sizeH)) {
    why = info.source + " is " + std::to_string(w) + "x" + std::to_string(h) + ", the manifest says " +
          std::to_string(sizeW) + "x" + std::to_string(sizeH);
    return false;
  }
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
  if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
    report("an entry without a \"name\" was skipped");
    return false;
  }
  info.name = e["name"].get<std::string>();
  auto bad = [&](const std::string& why) { report(info.name + ": " + why); };

  int upscale = 1;
  if (e.contains("upscale")) {
    if (e["upscale"].is_number_integer() && e["upscale"].get<int>() >= 1 && e["upscale"].get<int>() <= 16)
      upscale = e["upscale"].get<int>();
    else
      bad("\"upscale\" must be a whole number from 1 to 16; 1 used");
  }
  if (e.contains("tolerance")) {
    if (e["tolerance"].is_number_integer() && e["tolerance"].get<int>() >= 0 && e["tolerance"].get<int>() < 255)
      info.tolerance = e["tolerance"].get<int>();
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
    if (e["fps"].is_number() && e["fps"].get<double>() >= 0)
      info.fps = e["fps"].get<double>();
    else
      bad("\"fps\" must be a number of at least 0; 0 used");
  }

  std::string why;
  if (!loadSource(e, ctx, info, upscale, why)) {
    bad(why);
    int w = 16, h = 16;
    if (e.contains("size") && readPair(e["size"], w, h) && w > 0 && h > 0 && w <= 4096 && h <= 4096) {
    } else {
      w = h = 16;
    }
    info.frames.assign(1, checker(w, h));
    info.placeholder = true;
  }
  info.width = info.frames[0].width();
  info.height = info.frames[0].height();

  if (e.contains("origin")) {
    const json& o = e["origin"];
    int ox = 0, oy = 0;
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
    } else if (b.is_array() && b.size() == 4 && std::all_of(b.begin(), b.end(), [](const json& v) {
                 return v.is_number_integer();
               })) {
      given = PixelBox{b[0].get<int>(), b[1].get<int>(), b[2].get<int>(), b[3].get<int>()};
      if (given.empty()) bad("\"bbox\" has right < left or bottom < top; auto used");
    } else if (b != "auto") {
      bad("\"bbox\" must be \"auto\", \"full\" or [left, top, right, bottom]; auto used");
    }
  }
  computeCollision(info, fullBox);
  if (!given.empty()) info.bbox = given;

  if (e.contains("nineslice")) {
    const json& n = e["nineslice"];
    if (n.is_array() && n.size() == 4 && std::all_of(n.begin(), n.end(), [](const json& v) {
          return v.is_number_integer() && v.get<int>() >= 0;
        })) {
      NineSlice s{n[0].get<int>(), n[1].get<int>(), n[2].get<int>(), n[3].get<int>()};
      if (s.left + s.right <= info.width && s.top + s.bottom <= info.height)
        info.nineSlice = s;
      else
        bad("\"nineslice\" borders are wider than the sprite; ignored");
    } else {
      bad("\"nineslice\" must be [left, top, right, bottom] of whole numbers; ignored");
    }
  }
  return true;
}

}  // namespace

// ---- loadManifest ----

int SpriteSet::loadManifest(const std::string& path) {
  registerBuiltinPainters();
  const std::size_t before = problems_.size();
  std::string text;
  if (!readTextFile(path, text)) {
    problem(path + ": cannot open the manifest");
    return static_cast<int>(problems_.size() - before);
  }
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
  for (const json& e : doc["sprites"]) {
    SpriteInfo info;
    if (!readEntry(e, ctx, info, [&](std::string line) { problem(std::move(line)); })) continue;
    if (findQuiet(info.name) != -4) problem(info.name + ": named twice; the later entry is kept");
    add(std::move(info));
  }
  return static_cast<int>(problems_.size() - before);
}

}  // namespace fw
