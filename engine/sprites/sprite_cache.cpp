#include "engine/sprites/sprite_cache.hpp"

// Sections: the entry's layout (write and read), loadManifestCached.
//
// Payload: u64 bytes of the description, the description (palette, problems, then each
// sprite's facts, frame sizes and pixel hashes, trims, opaque boxes and masks, see putSprite), u64 hash of
// the description, then the pixels of every frame in order. A load that reads every pixel
// checks the payload's hash; one that leaves the pixels on file checks the description's at
// once and each frame's when that frame is read.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/cache/cache.hpp"
#include "engine/cache/folder_hash.hpp"
#include "engine/core/log.hpp"

namespace fw {

namespace {

namespace fs = std::filesystem;
constexpr std::uint32_t kSpritesKind = 0x31525053;  // "SPR1"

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
    w.u64(cache::hashBytes(f.data(), f.byteSize()));
  }
  for (const PixelBox& t : s.trims) putBox(w, t);
  for (const PixelBox& o : s.opaques) putBox(w, o);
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

// A frame as the entry stores it.
struct StoredFrame {
  int w = 0, h = 0;
  std::uint64_t hash = 0;
  std::uint64_t offset = 0;  // of its pixels in the entry's file
  std::uint64_t bytes() const { return static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4; }
};

bool getSprite(cache::Reader& r, SpriteInfo& s, std::vector<StoredFrame>& sizes) {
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
  if (r.remaining() < static_cast<std::size_t>(frames) * 16) return false;
  for (std::uint32_t i = 0; i < frames; ++i) {
    StoredFrame f;
    f.w = r.i32();
    f.h = r.i32();
    f.hash = r.u64();
    if (!sane(f.w, f.h)) return false;
    sizes.push_back(f);
  }
  for (std::uint32_t i = 0; i < frames; ++i) s.trims.push_back(getBox(r));
  for (std::uint32_t i = 0; i < frames; ++i) s.opaques.push_back(getBox(r));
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
  s.width = sizes[0].w * s.texelScale;
  s.height = sizes[0].h * s.texelScale;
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
  out.bytes.reserve(16 + d.bytes.size() + pixels);
  out.u64(d.bytes.size());
  out.raw(d.bytes.data(), d.bytes.size());
  out.u64(cache::hashBytes(d.bytes.data(), d.bytes.size()));
  for (int i = 0; i < set.count(); ++i)
    for (const Image& f : set.get(i)->frames) out.raw(f.data(), f.byteSize());
  return std::move(out.bytes);
}

struct Restored {
  std::vector<SpriteInfo> sprites;
  Palette palette;
  std::vector<std::string> problems;
  std::vector<std::vector<StoredFrame>> frames;  // [sprite][frame]
  std::uint64_t descriptionHash = 0;
};

// Reads from the entry's file, hashing what it reads.
struct HashedInput {
  std::ifstream& f;
  cache::Hasher& h;
  bool read(void* to, std::uint64_t n) {
    if (!f.read(static_cast<char*>(to), static_cast<std::streamsize>(n))) return false;
    h.add(to, static_cast<std::size_t>(n));
    return true;
  }
};

// The description: palette, problems, every sprite's facts and where its frames' pixels lie.
bool readDescription(HashedInput& in, const cache::Entry& e, Restored& out, bool& wrongHash) {
  std::uint8_t sizeBytes[8] = {};
  if (e.size < 16 || !in.read(sizeBytes, 8)) return false;
  cache::Reader sr(sizeBytes);
  const std::uint64_t describedBytes = sr.u64();
  if (describedBytes > e.size - 16) return false;
  std::vector<std::uint8_t> description(static_cast<std::size_t>(describedBytes));
  if (!in.read(description.data(), description.size())) return false;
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
  out.frames.resize(count);
  std::uint64_t pixels = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!getSprite(r, out.sprites[i], out.frames[i])) return false;
    for (const StoredFrame& f : out.frames[i]) pixels += f.bytes();
  }
  // Every pixel the description promises must be in the entry, before any is allocated.
  if (!r.atEnd() || 16 + describedBytes + pixels != e.size) return false;
  std::uint8_t hashBytes[8] = {};
  if (!in.read(hashBytes, 8)) return false;
  cache::Reader hr(hashBytes);
  out.descriptionHash = hr.u64();
  if (out.descriptionHash != cache::hashBytes(description.data(), description.size())) {
    wrongHash = true;
    return false;
  }
  std::uint64_t at = e.offset + 16 + describedBytes;
  for (auto& frames : out.frames)
    for (StoredFrame& f : frames) {
      f.offset = at;
      at += f.bytes();
    }
  return true;
}

// Reads the payload, every pixel too, hashing it on the way; false (and a debug line) when
// it does not hold a whole set, or not the one its header vouches for.
bool decodeWhole(const cache::Entry& e, Restored& out) {
  std::ifstream file(e.file, std::ios::binary);
  file.seekg(static_cast<std::streamoff>(e.offset));
  cache::Hasher hash;
  HashedInput in{file, hash};
  bool wrongHash = false;
  bool ok = readDescription(in, e, out, wrongHash);
  for (std::size_t i = 0; ok && i < out.sprites.size(); ++i)
    for (const StoredFrame& f : out.frames[i]) {
      Image& img = out.sprites[i].frames.emplace_back(f.w, f.h);
      if (!in.read(img.data(), img.byteSize())) {
        ok = false;
        break;
      }
    }
  if (ok && hash.value() != e.hash) wrongHash = true;
  if (ok && !wrongHash) return true;
  cache::damaged(e.file, wrongHash ? "does not match its hash" : "holds no whole sprite set");
  return false;
}

// The description only: the frames stay on file (framesOnFile), each checked against its
// own hash when it is read.
bool decodeDescription(const cache::Entry& e, Restored& out) {
  std::ifstream file(e.file, std::ios::binary);
  file.seekg(static_cast<std::streamoff>(e.offset));
  cache::Hasher hash;
  HashedInput in{file, hash};
  bool wrongHash = false;
  if (readDescription(in, e, out, wrongHash)) {
    for (std::size_t i = 0; i < out.sprites.size(); ++i)
      out.sprites[i].framesOnFile = static_cast<int>(out.frames[i].size());
    return true;
  }
  cache::damaged(e.file, wrongHash ? "does not match its hash" : "holds no whole sprite set");
  return false;
}

// Writes the entry of a set just built from its sources; answers the description's hash
// (0 when nothing was written).
std::uint64_t keep(const fs::path& file, const cache::Key& key, const SpriteSet& set, const std::vector<std::string>& problems) {
  const std::vector<std::uint8_t> payload = encode(set, problems);
  cache::Reader r(payload);
  const std::uint64_t describedBytes = r.u64();
  if (!cache::write(file, key, payload)) return 0;
  cache::Reader hr(std::span<const std::uint8_t>(payload).subspan(static_cast<std::size_t>(8 + describedBytes), 8));
  return hr.u64();
}

SpriteSet::Built builtOf(const fs::path& file, std::uint64_t hash) { return {file.stem().string(), hash ? hash : 1}; }

// Frames left in an entry, read one at a time and checked against their hashes. A frame
// that fails its check means the entry is damaged: the set is built again from the
// manifest, the entry written again, and frames are answered from that build from then on.
class EntryFrames : public FrameSource {
 public:
  EntryFrames(fs::path file, cache::Key key, std::string manifest, std::vector<std::vector<StoredFrame>> frames)
      : file_(std::move(file)), key_(key), manifest_(std::move(manifest)), frames_(std::move(frames)) {}

  bool read(int sprite, int frame, Image& out) override {
    if (sprite < 0 || sprite >= static_cast<int>(frames_.size()) || frame < 0 ||
        frame >= static_cast<int>(frames_[static_cast<std::size_t>(sprite)].size()))
      return false;
    const StoredFrame& f = frames_[static_cast<std::size_t>(sprite)][static_cast<std::size_t>(frame)];
    if (!rebuilt_) {
      std::ifstream in(file_, std::ios::binary);
      in.seekg(static_cast<std::streamoff>(f.offset));
      Image img(f.w, f.h);
      if (in.read(reinterpret_cast<char*>(img.data()), static_cast<std::streamsize>(img.byteSize())) &&
          cache::hashBytes(img.data(), img.byteSize()) == f.hash) {
        out = std::move(img);
        return true;
      }
      cache::damaged(file_, in ? "does not match its hash" : "cannot be read");
      rebuilt_ = std::make_unique<SpriteSet>();
      rebuilt_->loadManifest(manifest_);
      if (sourcesInside(*rebuilt_)) keep(file_, key_, *rebuilt_, rebuilt_->problems());
    }
    // The build answers only for frames of the size the set was told of.
    const Image* img = rebuilt_->heldFrame(sprite, frame);
    if (!img || img->width() != f.w || img->height() != f.h) return false;
    out = *img;
    return true;
  }

 private:
  fs::path file_;
  cache::Key key_;
  std::string manifest_;
  std::vector<std::vector<StoredFrame>> frames_;
  std::unique_ptr<SpriteSet> rebuilt_;
};

}  // namespace

// ---- loadManifestCached ----

int loadManifestCached(SpriteSet& set, const std::string& path, const CachedLoad& how) {
  // Only a set of its own: the entry replaces the whole set.
  const fs::path manifest = fs::path(path).lexically_normal();
  const std::string where = manifest.generic_string();
  const fs::path file =
      set.count() == 0 ? cache::entryPath("sprites/set-" + cache::hex(cache::hashBytes(where.data(), where.size())) + ".bin")
                       : fs::path();
  if (file.empty() || !fs::exists(manifest)) return set.loadManifest(path);
  // The folder's files, read again only where their stamps say they may have changed.
  fs::path stamps = file;
  stamps.replace_extension(".stamps");
  const cache::Key key{kSpritesKind, kSpriteBuilderVersion, cache::hashFolder(manifest.parent_path(), stamps).value};
  if (const std::optional<cache::Entry> e = cache::open(file, key, false)) {
    Restored r;
    if (how.framesOnFile ? decodeDescription(*e, r) : decodeWhole(*e, r)) {
      for (const std::string& p : r.problems) log::debug("sprites: " + p);
      const int problems = static_cast<int>(r.problems.size());
      std::shared_ptr<FrameSource> source;
      if (how.framesOnFile) source = std::make_shared<EntryFrames>(file, key, path, std::move(r.frames));
      set.adopt(std::move(r.sprites), std::move(r.palette), std::move(r.problems), std::move(source),
                builtOf(file, r.descriptionHash));
      return problems;
    }
  }
  const int problems = set.loadManifest(path);
  if (sourcesInside(set)) {
    std::vector<std::string> own(set.problems().end() - problems, set.problems().end());
    if (const std::uint64_t hash = keep(file, key, set, own)) set.markBuilt(builtOf(file, hash));
  }
  return problems;
}

}  // namespace fw
