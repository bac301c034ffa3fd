#pragma once
// Atlas: every sprite frame packed into as few texture pages as fit (one, for the game's
// set), so that sprite draws batch into few draw calls. Frames sit 2 texels apart on a
// transparent ground so filtered or scaled draws do not pick up their neighbours. Page 0
// also holds a small white block: untextured shapes sample it and batch with sprites.
//
// Packing is CPU-only (testable without GL). build() packs and paints whole pages; pack()
// only places the frames, and paintRows() paints any band of rows of a page from the set's
// frames, so the renderer uploads a page band by band and never holds one whole (a page of
// 4096 x 4096 texels is 64 MB). A page is square, or twice as wide as high when what is
// left fits that.
#include <utility>
#include <vector>

#include "engine/sprites/image.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace fw::gfx {

class Atlas {
 public:
  struct Slot {
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;  // texels within the page
  };

  // `maxPage` is the largest page side (the GL texture limit, at most 4096 is used).
  void build(const SpriteSet& set, int maxPage = 4096);
  // As build, without painting: pages() stays empty.
  void pack(const SpriteSet& set, int maxPage = 4096);
  // Rows band.height() from `y0` on of page `page`, as build paints them, into `band` (as
  // wide as the page): transparent ground, the frames (transparent texels zero) and the
  // white block. `set` is the set the atlas was packed from.
  void paintRows(const SpriteSet& set, int page, int y0, Image& band) const;

  const std::vector<Image>& pages() const { return pages_; }
  int pageCount() const { return static_cast<int>(pageSizes_.size()); }
  int pageWidth(int page) const;
  int pageHeight(int page) const;
  // Frees the pages' pixels once they are on the GPU; sizes and slots stay.
  void releasePixels();
  // nullptr for an unknown sprite or frame.
  const Slot* frame(int sprite, int frame) const;
  // The inner texels of the white block (page 0).
  Slot white() const { return white_; }

 private:
  struct Placed {
    int page, x, y;
    int sprite, frame;  // sprite -1: the white block
  };
  std::vector<Placed> placed_;  // every packed image, page by page
  std::vector<Image> pages_;
  std::vector<std::pair<int, int>> pageSizes_;
  std::vector<std::vector<Slot>> frames_;  // [sprite][frame]
  Slot white_;
};

}  // namespace fw::gfx
