// The book's drawing. Every frame all six faces are painted afresh onto the book surface,
// so a lost surface only needs making again; then each sheet is drawn from it as a curled
// strip (book_sheet.hpp), the sheets lying right (progress below 0.45) from the last to
// the first, then those lying left from the first to the last, so the top sheet of each
// side comes last.
//
// Surface coordinates: strip k (720 rows from 720 k) is face k; a face's picture spans x
// 250 to 750, its page area's top is at 720 k + 76, its left edge at 250 on even faces
// (right-hand pages) and at 286 on odd ones (left-hand pages, their spine at 750).
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "game/ui/menus/book_sheet.hpp"
#include "game/ui/menus/obj_mainMenu.hpp"
#include "game/ui/menus/obj_mainMenu_backPack_block.hpp"
#include "game/ui/menus/obj_mainMenu_button_tag.hpp"
#include "game/ui/widgets/button_record.hpp"

namespace fw::game {

namespace {

constexpr double kFaceLeft = 250;  // x of a face's picture on its strip
constexpr double kSurfaceW = 1000;

// The book's pictures are named by literals, each kept by address.
void sprite(const char* name, double frame, double x, double y, double xscale = obj_mainMenu::kArtScale) {
  const int s = keptSpriteAt(name);
  if (s >= 0) draw_sprite_ext(s, frame, x, y, xscale, obj_mainMenu::kArtScale, 0, c_white, 1);
}

}  // namespace

void obj_mainMenu::freeSurface() {
  if (surface_exists(bookSurf_) && surface_get_width(bookSurf_) == static_cast<int>(kSurfaceW) &&
      surface_get_height(bookSurf_) == static_cast<int>(surfaceHeight * pageCount))
    surface_free(bookSurf_);
  bookSurf_ = -1;
}

void obj_mainMenu::draw_pageTurning() {
  sprite("spr_mainMenu_bg_cover_left", 0, coverX, coverY);
  // Surface ids are reused: after a loss of every surface another screen may have been
  // given the book's old id, so one of another size is not the book's any more.
  const int w = static_cast<int>(kSurfaceW), h = static_cast<int>(surfaceHeight * pageCount);
  if (!surface_exists(bookSurf_) || surface_get_width(bookSurf_) != w || surface_get_height(bookSurf_) != h)
    bookSurf_ = surface_create(w, h);
  const bool onSurface = bookSurf_ >= 0 && surface_set_target(bookSurf_);
  if (onSurface) draw_clear_alpha(c_black, 0);
  // Without a surface (no graphics) the faces still run their hooks, for the system
  // buttons see their presses in them; nothing is painted.
  paintFaces(onSurface);
  if (!onSurface) return;
  surface_reset_target();
  for (int s = kSheets - 1; s >= 0; --s)
    if (pageMoves[static_cast<std::size_t>(s)] < 0.45) drawSheet(s);
  for (int s = 0; s < kSheets; ++s)
    if (pageMoves[static_cast<std::size_t>(s)] >= 0.45) drawSheet(s);
}

void obj_mainMenu::paintFaces(bool paint) {
  const double H = surfaceHeight;
  auto tab = [this](int i) { return runtime().get<obj_mainMenu_button_tag>(tagButtonList[static_cast<std::size_t>(i)]); };
  const int tabs = static_cast<int>(tagButtonList.size());
  if (paint) {
    // Face 0, the cover: the tabs peeking over its top edge in mirrored order, the
    // bookmark ribbon hanging from its lower edge, the board.
    for (int i = 0; i < tabs; ++i)
      if (auto* t = tab(i)) t->draw_function(606 - 116.0 * i, 24);
    sprite("spr_mainMenu_bookmark", 0, kFaceLeft + bookmarkX_cover, coverYtBorder + bookmarkY, -kArtScale);
    sprite("spr_mainMenu_bg_cover_right", 0, kFaceLeft, coverYtBorder);
    sprite("spr_mainMenu_bg_left", 0, kFaceLeft, H + coverYtBorder);
    sprite("spr_mainMenu_bg_right", 0, kFaceLeft, H * 4 + coverYtBorder);
  }
  for (int k = 1; k < pageCount; ++k) {
    const bool left = k % 2 == 1;
    pLeft = left ? kFaceLeft + surfaceWidth - pageWidth : kFaceLeft;
    pUp = H * k + posYBorder;
    if (paint && k == 1)
      for (int i = 0; i < tabs; ++i)
        if (auto* t = tab(i)) t->draw_function(pLeft + tagButtonX + (tagButtonWidth + tagButtonInterval) * i, pUp + tagButtonY);
    if (paint) sprite(left ? "spr_mainMenu_page_left" : "spr_mainMenu_page_right", 1, pLeft, pUp);
    if (k == 1 && paint) draw_page_backPack_left();
    if (k == 2 && paint) draw_page_backPack_right();
    if (k == 3) {
      ButtonWindow w{activation, selected_menu, cursor_pointer()};
      Button_0.Draw(w, pLeft, pUp, paint);
      Button_1.Draw(w, pLeft, pUp, paint);
    }
  }
  if (paint) sprite("spr_mainMenu_bookmark", 0, kFaceLeft + bookmarkX_bg, H + coverYtBorder + bookmarkY);
}

void obj_mainMenu::drawSheet(int sheet) const {
  SheetShape shape;
  shape.sheet = sheet;
  shape.progress = pageMoves[static_cast<std::size_t>(sheet)];
  shape.forward = pageTarget >= sheet;
  shape.bent = sheet != 0 && !is(State::open);
  shape.spineX = surfaceX;
  shape.spineY = surfaceY;
  shape.segmentLen = segmentLen;
  shape.height = surfaceHeight;
  shape.faces = pageCount;
  const SheetStrip strip = sheetStrip(shape);
  const TextureRef tex = surface_get_texture(bookSurf_);
  // One strip per face shown: where the sheet passes upright its two faces would otherwise
  // be joined by a segment textured across both.
  int i = 0;
  while (i < strip.count) {
    const bool back = strip.backFace[static_cast<std::size_t>(i / 2)];
    int end = i;
    while (end < strip.count && strip.backFace[static_cast<std::size_t>(end / 2)] == back) end += 2;
    if (end - i >= 4) {
      draw_primitive_begin_texture(pr_trianglestrip, tex);
      for (int v = i; v < end; ++v) {
        const SheetVertex& p = strip.vertices[static_cast<std::size_t>(v)];
        draw_vertex_texture_colour(p.x, p.y, p.u, p.v, c_white, 1);
      }
      draw_primitive_end();
    }
    i = end;
  }
}

}  // namespace fw::game
