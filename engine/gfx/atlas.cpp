#include "engine/gfx/atlas.hpp"

#include <stb_rect_pack.h>

#include <algorithm>

#include "engine/core/log.hpp"

namespace fw::gfx {

namespace {

constexpr int kGap = Atlas::kGap;

struct Item {
  int sprite, frame;  // sprite -1: the white block
  int w, h;
};

// Packs as many of `items` as fit into one page of `side` x `high`; answers which ones (by
// position in `items`) and where.
std::vector<std::pair<std::size_t, stbrp_rect>> packPage(const std::vector<Item>& items,
                                                        const std::vector<std::size_t>& todo, int side, int high) {
  std::vector<stbrp_rect> rects(todo.size());
  for (std::size_t i = 0; i < todo.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    rects[i].w = items[todo[i]].w + kGap;
    rects[i].h = items[todo[i]].h + kGap;
  }
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(side));
  stbrp_context ctx;
  stbrp_init_target(&ctx, side, high, nodes.data(), side);
  stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));
  std::vector<std::pair<std::size_t, stbrp_rect>> placed;
  for (const stbrp_rect& r : rects)
    if (r.was_packed) placed.emplace_back(todo[static_cast<std::size_t>(r.id)], r);
  return placed;
}

// Transparent texels are stored as zero so that filtering and multiply blending see no
// stray colour in them. Copies the rows of `src` placed at (x, y) of the page that fall in
// `band`, whose first row is page row `y0`.
void copyClean(Image& band, int y0, const Image& src, int x, int y) {
  const int from0 = std::max(0, y0 - y), to0 = std::min(src.height(), y0 + band.height() - y);
  const std::size_t rowBytes = static_cast<std::size_t>(src.width()) * 4;
  for (int j = from0; j < to0; ++j) {
    const std::uint8_t* from = src.data() + static_cast<std::size_t>(j) * rowBytes;
    std::uint8_t* to = band.data() + (static_cast<std::size_t>(y + j - y0) * static_cast<std::size_t>(band.width()) +
                                      static_cast<std::size_t>(x)) * 4;
    for (std::size_t i = 0; i < rowBytes; i += 4) {
      const bool clear = from[i + 3] == 0;
      for (int k = 0; k < 4; ++k) to[i + k] = clear ? 0 : from[i + k];
    }
  }
}

}  // namespace

void Atlas::build(const SpriteSet& set, int maxPage, long long ownPageTexels) {
  pack(set, maxPage, ownPageTexels);
  for (int p = 0; p < pageCount(); ++p) {
    pages_.emplace_back(pageWidth(p), pageHeight(p));
    paintRows(set, p, 0, pages_.back());
  }
}

void Atlas::paintRows(const SpriteSet& set, int page, int y0, Image& band) const {
  PagePainter(*this, set, page).paint(y0, band);
}

Atlas::PagePainter::PagePainter(const Atlas& atlas, const SpriteSet& set, int page) : atlas_(atlas), set_(set) {
  for (std::size_t i = 0; i < atlas.placed_.size(); ++i)
    if (atlas.placed_[i].page == page) items_.push_back(static_cast<int>(i));
  std::stable_sort(items_.begin(), items_.end(),
                   [&](int a, int b) { return atlas.placed_[static_cast<std::size_t>(a)].y < atlas.placed_[static_cast<std::size_t>(b)].y; });
}

void Atlas::PagePainter::paint(int y0, Image& band) {
  const int y1 = y0 + band.height();
  const auto& placed = atlas_.placed_;
  // Open every image that starts above the band's end and has not ended above its top.
  for (; next_ < items_.size() && placed[static_cast<std::size_t>(items_[next_])].y < y1; ++next_) {
    const Placed& at = placed[static_cast<std::size_t>(items_[next_])];
    if (at.y + at.h <= y0) continue;
    Open o{items_[next_], nullptr, nullptr};
    if (at.sprite >= 0) {
      o.pixels = set_.heldFrame(at.sprite, at.frame);
      if (!o.pixels) {
        o.read = std::make_unique<Image>();
        // A frame that cannot be read stays transparent; its source has said why.
        if (!set_.readFrame(at.sprite, at.frame, *o.read) || o.read->width() != at.w || o.read->height() != at.h)
          continue;
        o.pixels = o.read.get();
      }
    }
    open_.push_back(std::move(o));
  }
  static const Image white(kWhiteSide, kWhiteSide, Rgba{255, 255, 255, 255});
  for (const Open& o : open_) {
    const Placed& at = placed[static_cast<std::size_t>(o.item)];
    if (at.y + at.h > y0) copyClean(band, y0, o.pixels ? *o.pixels : white, at.x, at.y);
  }
  // Done with what ends within this band.
  std::erase_if(open_, [&](const Open& o) {
    const Placed& at = placed[static_cast<std::size_t>(o.item)];
    return at.y + at.h <= y1;
  });
}

void Atlas::pack(const SpriteSet& set, int maxPage, long long ownPageTexels) {
  pages_.clear();
  placed_.clear();
  pageSizes_.clear();
  frames_.assign(static_cast<std::size_t>(set.count()), {});
  maxPage = std::clamp(maxPage, 64, 4096);

  std::vector<Item> items, large;
  items.push_back({-1, 0, kWhiteSide, kWhiteSide});
  long long area = 0;
  for (int s = 0; s < set.count(); ++s) {
    const SpriteInfo* info = set.get(s);
    frames_[static_cast<std::size_t>(s)].resize(static_cast<std::size_t>(info->frameCount()));
    for (int f = 0; f < info->frameCount(); ++f) {
      const Image* held = set.heldFrame(s, f);
      const int w = held ? held->width() : info->texelWidth(), h = held ? held->height() : info->texelHeight();
      if (w + kGap > maxPage || h + kGap > maxPage) {
        log::debugf("sprite {} frame {} is larger than a texture page; not drawn", info->name, f);
        continue;
      }
      if (ownPageTexels >= 0 && static_cast<long long>(w) * h > ownPageTexels) {
        large.push_back({s, f, w, h});
        continue;
      }
      items.push_back({s, f, w, h});
      area += static_cast<long long>(w + kGap) * (h + kGap);
    }
  }

  // With large frames on pages of their own, shared pages stop at kSharedPageSide (unless a
  // frame needs more): what spills over goes to a page sized to it, so a set a little larger
  // than one such page does not take a page four times its size.
  int sharedMax = maxPage;
  if (ownPageTexels >= 0) {
    sharedMax = std::min(maxPage, kSharedPageSide);
    for (const Item& it : items)
      if (it.w + kGap > sharedMax || it.h + kGap > sharedMax) sharedMax = maxPage;
  }
  std::vector<std::size_t> todo(items.size());
  for (std::size_t i = 0; i < todo.size(); ++i) todo[i] = i;
  while (!todo.empty()) {
    // The smallest square page that takes everything left, else a full page of what fits.
    int side = std::min(256, sharedMax);
    while (side < sharedMax && static_cast<long long>(side) * side < area) side *= 2;
    // Half a page (of GPU memory too) when what is left fits it.
    int high = side;
    auto placed = packPage(items, todo, side, side);
    if (placed.size() == todo.size() && side >= 128 && static_cast<long long>(side) * side / 2 >= area) {
      auto half = packPage(items, todo, side, side / 2);
      if (half.size() == todo.size()) {
        placed = std::move(half);
        high = side / 2;
      }
    }
    while (placed.size() < todo.size() && side < sharedMax) {
      side *= 2;
      high = side;
      placed = packPage(items, todo, side, side);
    }
    if (placed.empty()) break;  // cannot happen: every item fits an empty page
    const int page = static_cast<int>(pageSizes_.size());
    pageSizes_.emplace_back(side, high);
    std::vector<bool> done(items.size(), false);
    for (const auto& [idx, r] : placed) {
      const Item& it = items[idx];
      const int x = r.x + kGap / 2, y = r.y + kGap / 2;
      done[idx] = true;
      placed_.push_back({page, x, y, it.sprite, it.frame, it.w, it.h});
      if (it.sprite < 0) {
        white_ = Slot{page, x + 1, y + 1, kWhiteSide - 2, kWhiteSide - 2};
        continue;
      }
      frames_[static_cast<std::size_t>(it.sprite)][static_cast<std::size_t>(it.frame)] = Slot{page, x, y, it.w, it.h};
      area -= static_cast<long long>(it.w + kGap) * (it.h + kGap);
    }
    std::vector<std::size_t> rest;
    for (std::size_t i : todo)
      if (!done[i]) rest.push_back(i);
    todo = std::move(rest);
  }
  // Each large frame on a page of its own, just its size: placed as on a shared page, with
  // its ring of transparent texels, so it samples as it would there.
  sharedPages_ = pageCount();
  for (const Item& it : large) {
    const int page = pageCount();
    pageSizes_.emplace_back(it.w + kGap, it.h + kGap);
    placed_.push_back({page, kGap / 2, kGap / 2, it.sprite, it.frame, it.w, it.h});
    frames_[static_cast<std::size_t>(it.sprite)][static_cast<std::size_t>(it.frame)] =
        Slot{page, kGap / 2, kGap / 2, it.w, it.h};
  }
}

bool Atlas::ownPage(int page) const { return page >= sharedPages_ && page < pageCount(); }

int Atlas::pageWidth(int page) const {
  return page >= 0 && page < pageCount() ? pageSizes_[static_cast<std::size_t>(page)].first : 0;
}
int Atlas::pageHeight(int page) const {
  return page >= 0 && page < pageCount() ? pageSizes_[static_cast<std::size_t>(page)].second : 0;
}

void Atlas::releasePixels() {
  for (Image& p : pages_) p = Image();
}

const Atlas::Slot* Atlas::frame(int sprite, int frame) const {
  if (sprite < 0 || sprite >= static_cast<int>(frames_.size())) return nullptr;
  const auto& fs = frames_[static_cast<std::size_t>(sprite)];
  if (frame < 0 || frame >= static_cast<int>(fs.size())) return nullptr;
  const Slot& s = fs[static_cast<std::size_t>(frame)];
  return s.page < 0 ? nullptr : &s;
}

}  // namespace fw::gfx
