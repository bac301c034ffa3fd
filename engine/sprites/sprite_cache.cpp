#include "engine/sprites/sprite_cache.hpp"

// Sections: the key (every file under the manifest's folder), the entry's layout (write and
// read), loadManifestCached.
//
// Payload: u64 bytes of the description, the description (palette, problems, then each
// sprite's facts, trims and masks, see putSprite), then the pixels of every frame in order.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/cache/cache.hpp"
#include "engine/core/log.hpp"

namespace fw {

namespace {

namespace fs = std::filesystem;
constexpr std::uint32_t kSpritesKind = 0x31525053;  // "SPR1"

// ---- the key ----

std::uint64_t folderHash(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  std::sort(files.begin(), files.end());
  cache::Hasher h;
  std::vector<char> buf(1 << 16);
  for (const fs::path& f : files) {
    h.add(f.lexically_relative(dir).generic_string()).add(std::uint64_t{0});
    std::ifstream in(f, std::ios::binary);
    std::uint64_t size = 0;
    while (in) {
      in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
      const auto n = static_cast<std::size_t>(in.gcount());
      h.add(buf.data(), n);
      size += n;
    }
    h.add(size);
  }
  return h.value();
}

// Every file source lies under the manifest's folder (painters have none).
bool sourcesInside(const SpriteSet& set) {
  for (int i = 0; i < set.count(); ++i) {
    const std::string& src = set.get(i)->source;
    if (src.empty() || src.rfind("painter ", 0) == 0) continue;
    const fs::path p(src);
    if (p.is_absolute()) return false;
    for (const fs::path& part : p)
      if (part == "..") return false;
  }
  return true;
}

// ---- the entry's layout ----

void putBox(cache::Writer& w, const PixelBox& b) {
  w.i32(b.left);
  w.i32(b.top);
  w.i32(b.right);
  w.i32(b.bottom);
}

PixelBox getBox(cache::Reader& r) {
  PixelBox b;
  b.left = r.i32();
  b.top = r.i32();
  b.right = r.i32();
  b.bottom = r.i32();
  return b;
}

void putSprite(cache::Writer& w, const SpriteInfo& s) {
  w.str(s.name);
  w.f64(s.xorigin);
  w.f64(s.yorigin);
  putBox(w, s.bbox);
  w.u8(s.mask == MaskKind::Precise ? 1 : 0);
  w.i32(s.tolerance);
  w.f64(s.fps);
  w.u8(s.nineSlice ? 1 : 0);
  const NineSlice n = s.nineSlice.value_or(NineSlice{});
  w.i32(n.left);
  w.i32(n.top);
  w.i32(n.right);
  w.i32(n.bottom);
  w.str(s.source);
  w.u8(s.placeholder ? 1 : 0);
  w.i32(s.texelScale);
  w.u32(static_cast<std::uint32_t>(s.frames.size()));
  for (const Image& f : s.frames) {
    w.i32(f.width());
    w.i32(f.height());
  }
  for (const PixelBox& t : s.trims) putBox(w, t);
  w.u32(static_cast<std::uint32_t>(s.masks.size()));
  for (const PreciseMask& m : s.masks) {
    w.i32(m.width());
    w.i32(m.height());
    for (int y = 0; y < m.height(); ++y)
      for (int x = 0; x < m.width(); ++x) w.u8(m.at(x, y));
  }
}

// Sizes beyond any texture (and any honest entry) mean a damaged one.
bool sane(int w, int h) { return w > 0 && h > 0 && w <= 16384 && h <= 16384; }

bool getSprite(cache::Reader& r, SpriteInfo& s, std::vector<std::pair<int, int>>& sizes) {
  s.name = r.str();
  s.xorigin = r.f64();
  s.yorigin = r.f64();
  s.bbox = getBox(r);
  s.mask = r.u8() ? MaskKind::Precise : MaskKind::Box;
  s.tolerance = r.i32();
  s.fps = r.f64();
  const bool nine = r.u8() != 0;
  NineSlice n;
  n.left = r.i32();
  n.top = r.i32();
  n.right = r.i32();
  n.bottom = r.i32();
  if (nine) s.nineSlice = n;
  s.source = r.str();
  s.placeholder = r.u8() != 0;
  s.texelScale = r.i32();
  if (r.failed() || s.texelScale < 1 || s.texelScale > 16) return false;
  const std::uint32_t frames = r.u32();
  if (r.failed() || frames == 0 || frames > 100000) return false;
  // Frame sizes only: the pixels are allocated once the entry's length has vouched for them.
  if (r.remaining() < static_cast<std::size_t>(frames) * 8) return false;
  for (std::uint32_t i = 0; i < frames; ++i) {
    const int w = r.i32(), h = r.i32();
    if (!sane(w, h)) return false;
    sizes.emplace_back(w, h);
  }
  for (std::uint32_t i = 0; i < frames; ++i) s.trims.push_back(getBox(r));
  const std::uint32_t masks = r.u32();
  if (r.failed() || (masks != 0 && masks != frames)) return false;
  for (std::uint32_t i = 0; i < masks; ++i) {
    const int w = r.i32(), h = r.i32();
    if (!sane(w, h) || r.remaining() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return false;
    PreciseMask m(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) m.at(x, y) = r.u8();
    s.masks.push_back(std::move(m));
  }
  s.width = sizes[0].first * s.texelScale;
  s.height = sizes[0].second * s.texelScale;
  return !r.failed();
}

std::vector<std::uint8_t> encode(const SpriteSet& set, const std::vector<std::string>& problems) {
  cache::Writer d;
  const Palette& pal = set.palette();
  for (int k = 0; k < 128; ++k) {
    const std::optional<Rgba>& c = pal.keys()[static_cast<std::size_t>(k)];
    if (!c || k == '.') continue;
    d.u8(static_cast<std::uint8_t>(k));
    d.raw(&*c, 4);
  }
  d.u8(0);
  d.u32(static_cast<std::uint32_t>(pal.names().size()));
  for (const auto& [name, c] : pal.names()) {
    d.str(name);
    d.raw(&c, 4);
  }
  d.u32(static_cast<std::uint32_t>(problems.size()));
  for (const std::string& p : problems) d.str(p);
  d.u32(static_cast<std::uint32_t>(set.count()));
  std::size_t pixels = 0;
  for (int i = 0; i < set.count(); ++i) {
    putSprite(d, *set.get(i));
    for (const Image& f : set.get(i)->frames) pixels += f.byteSize();
  }
  cache::Writer out;
  out.bytes.reserve(8 + d.bytes.size() + pixels);
  out.u64(d.bytes.size());
  out.raw(d.bytes.data(), d.bytes.size());
  for (int i = 0; i < set.count(); ++i)
    for (const Image& f : set.get(i)->frames) out.raw(f.data(), f.byteSize());
  return std::move(out.bytes);
}

struct Restored {
  std::vector<SpriteInfo> sprites;
  Palette palette;
  std::vector<std::string> problems;
};

bool decodeParts(const cache::Entry& e, Restored& out, bool& wrongHash);

// Reads the payload in one pass, hashing it on the way; false (and a debug line) when it
// does not hold a whole set, or not the one its header vouches for.
bool decode(const cache::Entry& e, Restored& out) {
  bool wrongHash = false;
  if (decodeParts(e, out, wrongHash)) return true;
  cache::damaged(e.file, wrongHash ? "does not match its hash" : "holds no whole sprite set");
  return false;
}

bool decodeParts(const cache::Entry& e, Restored& out, bool& wrongHash) {
  std::ifstream file(e.file, std::ios::binary);
  file.seekg(static_cast<std::streamoff>(e.offset));
  cache::Hasher hash;
  struct {
    std::ifstream& f;
    cache::Hasher& h;
    bool read(char* to, std::streamsize n) {
      if (!f.read(to, n)) return false;
      h.add(to, static_cast<std::size_t>(n));
      return true;
    }
  } in{file, hash};
  std::uint8_t sizeBytes[8] = {};
  if (!in.read(reinterpret_cast<char*>(sizeBytes), 8)) return false;
  cache::Reader sr(sizeBytes);
  const std::uint64_t describedBytes = sr.u64();
  if (describedBytes > e.size - 8) return false;
  std::vector<std::uint8_t> description(static_cast<std::size_t>(describedBytes));
  if (!in.read(reinterpret_cast<char*>(description.data()), static_cast<std::streamsize>(description.size())))
    return false;
  cache::Reader r(description);
  for (std::uint8_t k = r.u8(); k != 0 && !r.failed(); k = r.u8()) {
    Rgba c;
    r.raw(&c, 4);
    out.palette.set(static_cast<char>(k), c);
  }
  const std::uint32_t names = r.u32();
  for (std::uint32_t i = 0; i < names && !r.failed(); ++i) {
    const std::string name = r.str();
    Rgba c;
    r.raw(&c, 4);
    out.palette.setName(name, c);
  }
  const std::uint32_t problems = r.u32();
  for (std::uint32_t i = 0; i < problems && !r.failed(); ++i) out.problems.push_back(r.str());
  const std::uint32_t count = r.u32();
  if (r.failed() || count > r.remaining()) return false;
  out.sprites.resize(count);
  std::vector<std::vector<std::pair<int, int>>> sizes(count);
  std::uint64_t pixels = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!getSprite(r, out.sprites[i], sizes[i])) return false;
    for (const auto& [w, h] : sizes[i]) pixels += static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4;
  }
  if (!r.atEnd() || 8 + describedBytes + pixels != e.size) return false;
  for (std::uint32_t i = 0; i < count; ++i)
    for (const auto& [w, h] : sizes[i]) {
      Image& f = out.sprites[i].frames.emplace_back(w, h);
      if (!in.read(reinterpret_cast<char*>(f.data()), static_cast<std::streamsize>(f.byteSize()))) return false;
    }
  wrongHash = hash.value() != e.hash;
  return !wrongHash;
}

}  // namespace

// ---- loadManifestCached ----

int loadManifestCached(SpriteSet& set, const std::string& path) {
  // Only a set of its own: the entry replaces the whole set.
  const fs::path manifest = fs::path(path).lexically_normal();
  const std::string where = manifest.generic_string();
  const fs::path file =
      set.count() == 0 ? cache::entryPath("sprites/set-" + cache::hex(cache::hashBytes(where.data(), where.size())) + ".bin")
                       : fs::path();
  if (file.empty() || !fs::exists(manifest)) return set.loadManifest(path);
  const cache::Key key{kSpritesKind, kSpriteBuilderVersion, folderHash(manifest.parent_path())};
  if (const std::optional<cache::Entry> e = cache::open(file, key, false)) {
    Restored r;
    if (decode(*e, r)) {
      for (const std::string& p : r.problems) log::debug("sprites: " + p);
      const int problems = static_cast<int>(r.problems.size());
      set.adopt(std::move(r.sprites), std::move(r.palette), std::move(r.problems));
      return problems;
    }
  }
  const int problems = set.loadManifest(path);
  if (sourcesInside(set)) {
    std::vector<std::string> own(set.problems().end() - problems, set.problems().end());
    cache::write(file, key, encode(set, own));
  }
  return problems;
}

}  // namespace fw
