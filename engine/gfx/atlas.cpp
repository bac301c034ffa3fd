#include "engine/gfx/atlas.hpp"

#include <stb_rect_pack.h>

#include <algorithm>

#include "engine/core/log.hpp"

namespace fw::gfx {

namespace {

constexpr int kGap = 2;        // texels between packed images
constexpr int kWhiteSide = 4;  // white block; its inner 2x2 is what shapes sample

struct Item {
  int sprite, frame;  // sprite -1: the white block
  int w, h;
};

// Packs as many of `items` as fit into one page of side `side`; answers which ones (by
// position in `items`) and where.
std::vector<std::pair<std::size_t, stbrp_rect>> packPage(const std::vector<Item>& items,
                                                        const std::vector<std::size_t>& todo, int side) {
  std::vector<stbrp_rect> rects(todo.size());
  for (std::size_t i = 0; i < todo.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    rects[i].w = items[todo[i]].w + kGap;
    rects[i].h = items[todo[i]].h + kGap;
  }
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(side));
  stbrp_context ctx;
  stbrp_init_target(&ctx, side, side, nodes.data(), side);
  stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));
  std::vector<std::pair<std::size_t, stbrp_rect>> placed;
  for (const stbrp_rect& r : rects)
    if (r.was_packed) placed.emplace_back(todo[static_cast<std::size_t>(r.id)], r);
  return placed;
}

// Transparent texels are stored as zero so that filtering and multiply blending see no
// stray colour in them.
void copyClean(Image& page, const Image& src, int x, int y) {
  for (int j = 0; j < src.height(); ++j)
    for (int i = 0; i < src.width(); ++i) {
      const Rgba p = src.at(i, j);
      page.set(x + i, y + j, p.a == 0 ? Rgba{} : p);
    }
}

}  // namespace

void Atlas::build(const SpriteSet& set, int maxPage) {
  pages_.clear();
  frames_.assign(static_cast<std::size_t>(set.count()), {});
  maxPage = std::clamp(maxPage, 64, 4096);

  std::vector<Item> items;
  items.push_back({-1, 0, kWhiteSide, kWhiteSide});
  long long area = 0;
  for (int s = 0; s < set.count(); ++s) {
    const SpriteInfo* info = set.get(s);
    frames_[static_cast<std::size_t>(s)].resize(info->frames.size());
    for (int f = 0; f < info->frameCount(); ++f) {
      const Image& img = info->frames[static_cast<std::size_t>(f)];
      if (img.width() + kGap > maxPage || img.height() + kGap > maxPage) {
        log::debugf("sprite {} frame {} is larger than a texture page; not drawn", info->name, f);
        continue;
      }
      items.push_back({s, f, img.width(), img.height()});
      area += static_cast<long long>(img.width() + kGap) * (img.height() + kGap);
    }
  }

  std::vector<std::size_t> todo(items.size());
  for (std::size_t i = 0; i < todo.size(); ++i) todo[i] = i;
  while (!todo.empty()) {
    // The smallest square page that takes everything left, else a full page of what fits.
    int side = std::min(256, maxPage);
    while (side < maxPage && static_cast<long long>(side) * side < area) side *= 2;
    auto placed = packPage(items, todo, side);
    while (placed.size() < todo.size() && side < maxPage) {
      side *= 2;
      placed = packPage(items, todo, side);
    }
    if (placed.empty()) break;  // cannot happen: every item fits an empty page
    const int page = static_cast<int>(pages_.size());
    pages_.emplace_back(side, side);
    std::vector<bool> done(items.size(), false);
    for (const auto& [idx, r] : placed) {
      const Item& it = items[idx];
      const int x = r.x + kGap / 2, y = r.y + kGap / 2;
      done[idx] = true;
      if (it.sprite < 0) {
        pages_.back().blit(Image(kWhiteSide, kWhiteSide, Rgba{255, 255, 255, 255}), x, y);
        white_ = Slot{page, x + 1, y + 1, kWhiteSide - 2, kWhiteSide - 2};
        continue;
      }
      copyClean(pages_.back(), set.get(it.sprite)->frames[static_cast<std::size_t>(it.frame)], x, y);
      frames_[static_cast<std::size_t>(it.sprite)][static_cast<std::size_t>(it.frame)] = Slot{page, x, y, it.w, it.h};
      area -= static_cast<long long>(it.w + kGap) * (it.h + kGap);
    }
    std::vector<std::size_t> rest;
    for (std::size_t i : todo)
      if (!done[i]) rest.push_back(i);
    todo = std::move(rest);
  }
}

const Atlas::Slot* Atlas::frame(int sprite, int frame) const {
  if (sprite < 0 || sprite >= static_cast<int>(frames_.size())) return nullptr;
  const auto& fs = frames_[static_cast<std::size_t>(sprite)];
  if (frame < 0 || frame >= static_cast<int>(fs.size())) return nullptr;
  const Slot& s = fs[static_cast<std::size_t>(frame)];
  return s.page < 0 ? nullptr : &s;
}

}  // namespace fw::gfx
