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
//
// A frame of more than kOwnPageTexels (a full-screen illustration) gets a page of its own,
// just its size and its ring of transparent texels, after the shared pages: the renderer
// makes such a page only when the frame is first drawn, so pictures a run never shows take
// no GPU memory and the shared pages stay small.
//
// Frames' pixels come from the set: those it holds, or read once from where it left them
// (SpriteSet::readFrame) while their page is painted. A set the built-asset cache holds
// (SpriteSet::built) has its shared pages kept beside it, "sprites/<set entry>.atlas":
// buildShared then reads the layout and the painted pages back, neither packing nor
// painting. That entry is keyed by the set's hash, the page limits and kAtlasBuilderVersion.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/sprites/image.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace fw::gfx {

// Raise whenever the same set packs or paints differently (the layout, the gap, the white
// block, the page sizes, the entry's layout).
inline constexpr std::uint32_t kAtlasBuilderVersion = 2;

class Atlas {
 public:
  struct Slot {
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;  // texels within the page
  };

  // Frames above this many texels get pages of their own; the shared pages are then at
  // most this wide and high (16 MB each), unless a frame needs more.
  static constexpr long long kOwnPageTexels = 512 * 512;
  static constexpr int kSharedPageSide = 2048;
  static constexpr int kGap = 2;        // texels between packed images
  static constexpr int kWhiteSide = 4;  // the white block; its inner 2x2 is what shapes sample

  // `maxPage` is the largest page side (the GL texture limit, at most 4096 is used).
  // Frames above `ownPageTexels` texels get pages of their own (-1: none does).
  void build(const SpriteSet& set, int maxPage = 4096, long long ownPageTexels = kOwnPageTexels);
  // As build, without painting: pages() stays empty.
  void pack(const SpriteSet& set, int maxPage = 4096, long long ownPageTexels = kOwnPageTexels);
  // Rows band.height() from `y0` on of page `page`, as build paints them, into `band` (as
  // wide as the page): transparent ground, the frames (transparent texels zero) and the
  // white block. `set` is the set the atlas was packed from.
  void paintRows(const SpriteSet& set, int page, int y0, Image& band) const;

  // Paints one page band after band, top to bottom, reading each frame the set does not
  // hold once and letting it go when the bands have passed it.
  class PagePainter {
   public:
    PagePainter(const Atlas& atlas, const SpriteSet& set, int page);
    // The next band: `y0` at or below the previous band's first row.
    void paint(int y0, Image& band);

   private:
    struct Open {
      int item;
      const Image* pixels;
      std::unique_ptr<Image> read;  // a frame read from file, kept while it is painted
    };
    const Atlas& atlas_;
    const SpriteSet& set_;
    std::vector<int> items_;  // this page's packed images by their top row
    std::size_t next_ = 0;    // the first not reached yet
    std::vector<Open> open_;
  };

  // Receives a page's rows from `y0` on (band.height() of them, as wide as the page).
  using BandSink = std::function<void(int page, int y0, const Image& band)>;
  static constexpr int kBandRows = 128;
  // As pack, then paints the shared pages into `sink`, page after page, each from its top
  // band down: read back from the cache entry beside the set when it matches, else painted
  // from the frames (and kept there, for a set the cache holds). Should the entry prove
  // damaged once read, the atlas is packed and painted again, and the sink sees each page's
  // first band again: a page then starts over.
  void buildShared(const SpriteSet& set, int maxPage, long long ownPageTexels, const BandSink& sink);

  const std::vector<Image>& pages() const { return pages_; }
  // A page of one large frame (see above), made by the renderer when it is first drawn.
  bool ownPage(int page) const;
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
    int w, h;
  };
  bool readShared(const SpriteSet& set, int maxPage, long long ownPageTexels, const BandSink& sink);
  void paintShared(const SpriteSet& set, int maxPage, long long ownPageTexels, const BandSink& sink);
  std::vector<Placed> placed_;  // every packed image, page by page
  std::vector<Image> pages_;
  std::vector<std::pair<int, int>> pageSizes_;
  int sharedPages_ = 0;  // pages from here on hold one large frame each
  std::vector<std::vector<Slot>> frames_;  // [sprite][frame]
  Slot white_;
};

}  // namespace fw::gfx
