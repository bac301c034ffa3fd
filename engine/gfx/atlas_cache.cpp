// Atlas: the shared pages kept in the built-asset cache beside the sprite set they were
// built from, so that a start with both entries in place neither packs nor paints.
//
// Entry "sprites/<the set's entry>.atlas", kind "ATL1", keyed by the set's hash, the largest
// page side, the own-page limit, the shared page side and kAtlasBuilderVersion. Payload:
//   u64 bytes of the layout | the layout | the shared pages' texels, page after page, by rows
//   layout: u32 pages, u32 shared pages, per page i32 width, i32 height;
//           u32 images, per image i32 page, x, y, sprite (-1: the white block), frame
// An image's size is its frame's in the set. A layout that does not fit the set or the page
// limits, a payload of another length, or texels that do not match the payload's hash mean
// a damaged entry: the atlas is packed and painted again, with a debug line.
#include <algorithm>
#include <fstream>
#include <optional>
#include <span>

#include "engine/cache/cache.hpp"
#include "engine/gfx/atlas.hpp"

namespace fw::gfx {

namespace {

namespace fs = std::filesystem;
constexpr std::uint32_t kAtlasKind = 0x314c5441;  // "ATL1"
constexpr std::uint32_t kMaxPages = 65536;
constexpr std::uint64_t kMaxLayoutBytes = 64ull << 20;

fs::path entryFor(const SpriteSet& set) {
  return set.built() ? cache::entryPath("sprites/" + set.built().name + ".atlas") : fs::path();
}

cache::Key keyFor(const SpriteSet& set, int maxPage, long long ownPageTexels) {
  cache::Hasher h;
  h.add(set.built().id)
      .add(static_cast<std::uint64_t>(maxPage))
      .add(static_cast<std::uint64_t>(ownPageTexels))
      .add(static_cast<std::uint64_t>(Atlas::kSharedPageSide));
  return {kAtlasKind, kAtlasBuilderVersion, h.value()};
}

// An image's size as the set has it.
std::pair<int, int> frameSize(const SpriteSet& set, int sprite, int frame) {
  if (const Image* held = set.heldFrame(sprite, frame)) return {held->width(), held->height()};
  const SpriteInfo* info = set.get(sprite);
  return {info->texelWidth(), info->texelHeight()};
}

}  // namespace

void Atlas::buildShared(const SpriteSet& set, int maxPage, long long ownPageTexels, const BandSink& sink) {
  maxPage = std::clamp(maxPage, 64, 4096);
  if (!readShared(set, maxPage, ownPageTexels, sink)) paintShared(set, maxPage, ownPageTexels, sink);
}

void Atlas::paintShared(const SpriteSet& set, int maxPage, long long ownPageTexels, const BandSink& sink) {
  pack(set, maxPage, ownPageTexels);
  const fs::path file = entryFor(set);
  std::optional<cache::EntryWriter> keep;
  if (!file.empty()) {
    keep.emplace(file, keyFor(set, maxPage, ownPageTexels));
    cache::Writer layout;
    layout.u32(static_cast<std::uint32_t>(pageCount()));
    layout.u32(static_cast<std::uint32_t>(sharedPages_));
    for (const auto& [w, h] : pageSizes_) {
      layout.i32(w);
      layout.i32(h);
    }
    layout.u32(static_cast<std::uint32_t>(placed_.size()));
    for (const Placed& at : placed_) {
      layout.i32(at.page);
      layout.i32(at.x);
      layout.i32(at.y);
      layout.i32(at.sprite);
      layout.i32(at.frame);
    }
    cache::Writer head;
    head.u64(layout.bytes.size());
    keep->append(head.bytes);
    keep->append(layout.bytes);
  }
  Image band;
  for (int p = 0; p < sharedPages_; ++p) {
    const int w = pageWidth(p), h = pageHeight(p);
    PagePainter painter(*this, set, p);
    for (int y0 = 0; y0 < h; y0 += kBandRows) {
      const int rows = std::min(kBandRows, h - y0);
      if (band.width() != w || band.height() != rows) band = Image(w, rows);
      else band.fill(Rgba{0, 0, 0, 0});
      painter.paint(y0, band);
      sink(p, y0, band);
      if (keep) keep->append(band.data(), band.byteSize());
    }
  }
  if (keep) keep->commit();
}

bool Atlas::readShared(const SpriteSet& set, int maxPage, long long ownPageTexels, const BandSink& sink) {
  const fs::path file = entryFor(set);
  if (file.empty()) return false;
  const std::optional<cache::Entry> e = cache::open(file, keyFor(set, maxPage, ownPageTexels), false);
  if (!e) return false;
  std::ifstream in(e->file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(e->offset));
  cache::Hasher hash;
  auto read = [&](void* to, std::size_t n) {
    if (!in.read(static_cast<char*>(to), static_cast<std::streamsize>(n))) return false;
    hash.add(to, n);
    return true;
  };
  auto fail = [&](std::string_view why) {
    cache::damaged(file, why);
    return false;
  };
  std::uint8_t head[8] = {};
  if (e->size < 8 || !read(head, 8)) return fail("holds no whole atlas");
  const std::uint64_t layoutBytes = cache::Reader(head).u64();
  if (layoutBytes > e->size - 8 || layoutBytes > kMaxLayoutBytes) return fail("holds no whole atlas");
  std::vector<std::uint8_t> layout(static_cast<std::size_t>(layoutBytes));
  if (!read(layout.data(), layout.size())) return fail("holds no whole atlas");

  // The layout, checked against the set and the limits before anything is allocated.
  pages_.clear();
  placed_.clear();
  pageSizes_.clear();
  white_ = Slot{};
  frames_.assign(static_cast<std::size_t>(set.count()), {});
  for (int s = 0; s < set.count(); ++s) frames_[static_cast<std::size_t>(s)].resize(static_cast<std::size_t>(set.get(s)->frameCount()));
  auto wrongLayout = [&] {
    pageSizes_.clear();
    placed_.clear();
    return fail("holds no atlas of this set");
  };
  cache::Reader r(layout);
  const std::uint32_t pages = r.u32(), shared = r.u32();
  if (r.failed() || pages > kMaxPages || shared > pages || r.remaining() / 8 < pages) return wrongLayout();
  std::uint64_t texels = 0;
  for (std::uint32_t p = 0; p < pages; ++p) {
    const int w = r.i32(), h = r.i32();
    if (w < 1 || h < 1 || w > maxPage || h > maxPage) return wrongLayout();
    pageSizes_.emplace_back(w, h);
    if (p < shared) texels += static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4;
  }
  if (8 + layoutBytes + texels != e->size) return wrongLayout();
  const std::uint32_t images = r.u32();
  if (r.failed() || images != r.remaining() / 20) return wrongLayout();
  std::vector<int> onOwnPage(pages - shared, 0);
  bool white = false;
  for (std::uint32_t i = 0; i < images; ++i) {
    Placed at{r.i32(), r.i32(), r.i32(), r.i32(), r.i32(), 0, 0};
    if (at.page < 0 || at.page >= static_cast<int>(pages)) return wrongLayout();
    if (at.sprite == -1) {
      if (white || at.frame != 0 || at.page >= static_cast<int>(shared)) return wrongLayout();
      white = true;
      at.w = at.h = kWhiteSide;
    } else {
      if (!set.exists(at.sprite) || at.frame < 0 || at.frame >= set.get(at.sprite)->frameCount()) return wrongLayout();
      if (frames_[static_cast<std::size_t>(at.sprite)][static_cast<std::size_t>(at.frame)].page >= 0) return wrongLayout();
      std::tie(at.w, at.h) = frameSize(set, at.sprite, at.frame);
    }
    const auto [pw, ph] = pageSizes_[static_cast<std::size_t>(at.page)];
    if (at.x < kGap / 2 || at.y < kGap / 2 || at.x > pw - at.w - kGap / 2 || at.y > ph - at.h - kGap / 2)
      return wrongLayout();
    if (at.page >= static_cast<int>(shared)) {
      // A page of its own holds one frame, with just its ring of clear texels.
      if (++onOwnPage[static_cast<std::size_t>(at.page) - shared] > 1 || at.x != kGap / 2 || at.y != kGap / 2 ||
          pw != at.w + kGap || ph != at.h + kGap)
        return wrongLayout();
    }
    placed_.push_back(at);
    if (at.sprite < 0) white_ = Slot{at.page, at.x + 1, at.y + 1, kWhiteSide - 2, kWhiteSide - 2};
    else frames_[static_cast<std::size_t>(at.sprite)][static_cast<std::size_t>(at.frame)] = Slot{at.page, at.x, at.y, at.w, at.h};
  }
  if (!white || !r.atEnd() || std::count(onOwnPage.begin(), onOwnPage.end(), 1) != static_cast<long>(onOwnPage.size()))
    return wrongLayout();
  sharedPages_ = static_cast<int>(shared);

  // The texels, straight from the file into the sink.
  Image band;
  for (int p = 0; p < sharedPages_; ++p) {
    const int w = pageWidth(p), h = pageHeight(p);
    for (int y0 = 0; y0 < h; y0 += kBandRows) {
      const int rows = std::min(kBandRows, h - y0);
      if (band.width() != w || band.height() != rows) band = Image(w, rows);
      if (!read(band.data(), band.byteSize())) return fail("cannot be read");
      sink(p, y0, band);
    }
  }
  if (hash.value() != e->hash) return fail("does not match its hash");
  return true;
}

}  // namespace fw::gfx
