/*
 * Caches rendered glyphs and packs their bitmaps into square pages made of horizontal shelves. A
 * lookup that misses picks a source face, renders, reserves space and copies the coverage into the
 * page's alpha, widening that page's dirty region. Flushing later hands new or changed pages to
 * the sink, so it has to run after the lookups and before quads that use those glyphs are drawn.
 */
#include "engine/text/glyph_atlas.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace fw {

namespace {

// One empty pixel around each glyph keeps filtered or scaled sampling from bleeding
// a neighbour's edge in.
constexpr int kPadding = 1;

std::uint64_t key(FontId font, char32_t cp) {
  // Font id in the high half, character in the low half: font 2 with U+0041 gives
  // 0x0000000200000041.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(font)) << 32) | cp;
}

}  // namespace

// Only a reference to the library is kept, so the library must outlive the atlas.
GlyphAtlas::GlyphAtlas(const FontLibrary& fonts, int pageSize)
    : fonts_(fonts), pageSize_(std::max(16, pageSize)) {}

const AtlasGlyph& GlyphAtlas::glyph(FontId font, char32_t cp) {
  const std::uint64_t k = key(font, cp);
  if (auto it = glyphs_.find(k); it != glyphs_.end()) return it->second;

  const Font& own = fonts_.font(font);
  const Font& source = fonts_.glyphSource(font, cp);
  const RasterGlyph r = source.render(cp);
  AtlasGlyph g;
  g.left = r.left;
  // A glyph borrowed from another face sits on this font's baseline.
  g.top = r.top + own.metrics().ascender - source.metrics().ascender;
  g.advance = r.advance;
  g.width = r.width;
  g.height = r.height;
  if (r.width > 0 && r.height > 0) {
    int page = 0, x = 0, y = 0;
    if (allocate(r.width, r.height, page, x, y)) {
      g.page = page, g.x = x, g.y = y;
      blit(r, page, x, y);
    } else {
      log::debugf("glyph U+{:04X} ({}x{} px) does not fit a {} px glyph page", static_cast<unsigned>(cp),
                  r.width, r.height, pageSize_);
    }
  }
  // Blank and oversized glyphs are cached as well, with page -1, so they are not rendered again.
  // References to unordered_map elements survive rehashing, so earlier results stay valid as more
  // glyphs are added.
  return glyphs_.emplace(k, g).first->second;
}

bool GlyphAtlas::allocate(int w, int h, int& page, int& x, int& y) {
  // Padding is added on the right and bottom only; the left and top gaps come from the neighbour
  // before or from starting at kPadding. A 16 px square takes 17, so 30 fit across a 512 px page.
  const int pw = w + kPadding, ph = h + kPadding;
  // Rejects what even an empty page could not hold: with 512 px pages the largest side is 510. The
  // new-page branch below relies on this and does not check again.
  if (pw + kPadding > pageSize_ || ph + kPadding > pageSize_) return false;
  // Best-fitting open shelf: the lowest one tall enough, so small glyphs do not take rows
  // meant for large ones.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_) {
    // Shelves on earlier pages are searched too, and on equal heights the earliest wins.
    if (s.height >= ph && s.nextX + pw <= pageSize_ && (!best || s.height < best->height)) best = &s;
  }
  if (!best) {
    // New shelves open only below the last one, on the newest page. Unused height at the bottom of
    // older pages is not revisited.
    const Shelf* last = shelves_.empty() ? nullptr : &shelves_.back();
    int top = last ? last->y + last->height : kPadding;
    int onPage = last ? last->page : -1;
    if (!last || top + ph > pageSize_) {
      GlyphPage p;
      p.width = p.height = pageSize_;
      // White everywhere, so filtering at glyph edges never darkens the tint.
      p.rgba.assign(static_cast<std::size_t>(pageSize_) * pageSize_ * 4, 255);
      for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 0;
      pages_.push_back(std::move(p));
      onPage = static_cast<int>(pages_.size()) - 1;
      top = kPadding;
    }
    shelves_.push_back({onPage, top, ph, kPadding});
    // Taken after push_back, which may move the shelves in memory.
    best = &shelves_.back();
  }
  page = best->page;
  x = best->nextX;
  y = best->y;
  best->nextX += pw;
  return true;
}

void GlyphAtlas::blit(const RasterGlyph& g, int pageIndex, int x, int y) {
  GlyphPage& p = pages_[static_cast<std::size_t>(pageIndex)];
  for (int row = 0; row < g.height; ++row) {
    for (int col = 0; col < g.width; ++col) {
      // The + 3 selects the alpha byte; the colour bytes stay white.
      const std::size_t at = (static_cast<std::size_t>(y + row) * p.width + (x + col)) * 4 + 3;
      p.rgba[at] = g.alpha[static_cast<std::size_t>(row) * g.width + col];
    }
  }
  // A clean page has an all-zero region, so merging with it would stretch the rectangle to the
  // page's corner. The first change therefore sets the bounds outright.
  if (!p.dirty()) {
    p.dirtyX0 = x, p.dirtyY0 = y, p.dirtyX1 = x + g.width, p.dirtyY1 = y + g.height;
  } else {
    p.dirtyX0 = std::min(p.dirtyX0, x);
    p.dirtyY0 = std::min(p.dirtyY0, y);
    p.dirtyX1 = std::max(p.dirtyX1, x + g.width);
    p.dirtyY1 = std::max(p.dirtyY1, y + g.height);
  }
}

void GlyphAtlas::flush(GlyphSink& sink) {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    GlyphPage& p = pages_[i];
    // A page not yet uploaded goes out even without a dirty region, which is how invalidated pages
    // get sent again.
    if (p.uploaded && !p.dirty()) continue;
    GlyphPageUpload u;
    u.page = static_cast<int>(i);
    u.width = p.width;
    u.height = p.height;
    u.rgba = p.rgba.data();
    u.created = !p.uploaded;
    if (u.created) {
      // A new page is reported as changed in full, with the offset left at 0, since the sink has
      // no earlier contents to update.
      u.dirtyWidth = p.width, u.dirtyHeight = p.height;
    } else {
      u.dirtyX = p.dirtyX0, u.dirtyY = p.dirtyY0;
      u.dirtyWidth = p.dirtyX1 - p.dirtyX0, u.dirtyHeight = p.dirtyY1 - p.dirtyY0;
    }
    sink.uploadGlyphPage(u);
    p.uploaded = true;
    p.dirtyX0 = p.dirtyY0 = p.dirtyX1 = p.dirtyY1 = 0;
  }
}

void GlyphAtlas::invalidate() {
  // Pixels and cached positions are kept, so the next flush() resends the pages without rendering
  // any glyph again.
  for (GlyphPage& p : pages_) p.uploaded = false;
}

}  // namespace fw
