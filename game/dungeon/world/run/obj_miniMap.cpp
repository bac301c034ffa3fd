/*
 * Paints the floor's rooms onto an off-screen surface and shows a sliding window of it in the
 * interface. Each interface draw repaints the surface, eases the view toward the target and then
 * copies the window out beneath the frame. Icons and target share one scale, the room's map cell
 * times cell_size.
 */
#include "game/dungeon/world/run/obj_miniMap.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"

namespace fw::game {

void obj_miniMap::ease() {
  // Each call covers 30 % of what is left: from 165 toward 198 the view goes to 174.9, then to
  // 181.83, slowing as it nears.
  drawX += (targetX - drawX) * 0.3;
  drawY += (targetY - drawY) * 0.3;
}

void obj_miniMap::redraw() {
  if (!surface_exists(surf)) surf = surface_create(kSurfaceSide, kSurfaceSide);
  // Once the target is set, the function must run on to surface_reset_target, or later drawing
  // would land on the map.
  if (!surface_set_target(surf)) return;
  // Cleared to transparent, since the icons of the last frame would otherwise remain under the new
  // ones.
  draw_clear_alpha(c_black, 0);
  if (const int bg = keptSprite<"spr_miniMap_bg">(); bg >= 0) draw_sprite_ext(bg, 0, 0, 0, 10, 10, 0, c_white, 1);
  static const char* kStubs[4] = {"spr_miniMap_hallwayDir_0", "spr_miniMap_hallwayDir_1", "spr_miniMap_hallwayDir_2",
                                  "spr_miniMap_hallwayDir_3"};
  // Where a stub stands beside its room's icon, by the side it leaves on (east, north, west, south).
  static const double kStubAt[4][2] = {{12, 0}, {0, -9}, {-9, 0}, {0, 12}};
  if (auto* gen = runtime().first<obj_randomDungeon>())
    for (const DungeonRoom& r : gen->roomList) {
      const double cx = r.mapX * cell_size, cy = r.mapY * cell_size;
      // Type is tested before state, so exit and boss rooms keep their own icons in any state.
      // Other unseen rooms leave this null and get no icon.
      const char* icon = nullptr;
      if (r.type == "finish") icon = "spr_miniMap_exitRoom";
      else if (r.type == "boss") icon = "spr_miniMap_bossRoom";
      else if (r.mapState == dungeon::kMapDiscovered) icon = "spr_miniMap_discoveredRoom";
      else if (r.mapState == dungeon::kMapVisited) icon = "spr_miniMap_clearRoom";
      else if (r.mapState == dungeon::kMapCurrent) icon = "spr_miniMap_insideRoom";
      if (icon)
        if (const int s = keptSpriteAt(icon); s >= 0) draw_sprite_ext(s, 0, cx, cy, 3, 3, 0, c_white, 1);
      // The range test guards both four-entry arrays. An unseen exit or boss room shows its icon
      // but no stub.
      if (r.mapState != dungeon::kMapUnseen && r.hallwayDir >= 0 && r.hallwayDir < 4)
        if (const int s = keptSpriteAt(kStubs[r.hallwayDir]); s >= 0)
          draw_sprite_ext(s, 0, cx + kStubAt[r.hallwayDir][0], cy + kStubAt[r.hallwayDir][1], 3, 3, 0, c_white, 1);
    }
  surface_reset_target();
}

void obj_miniMap::drawGui() {
  redraw();
  ease();
  const double window = size * kSurfaceSide;  // 165
  // Dividing by size keeps the shown width at 150 whatever the zoom: 165 x 10/11 at size 0.5, or
  // 330 x 5/11 at size 1.
  const double scale = (5.0 / 11.0) / size;   // 10/11: the window shows as 150 pixels
  if (surface_exists(surf))
    draw_surface_part_ext(surf, drawX - window / 2, drawY - window / 2, window, window, 930, 0, scale, scale, c_white,
                          1);
  if (const int frame = keptSprite<"spr_miniMap_frame">(); frame >= 0) draw_sprite_ext(frame, 0, 930, 0, 5, 5, 0, c_white, 1);
}

void obj_miniMap::cleanUp() {
  if (surface_exists(surf)) surface_free(surf);
  surf = -1;
}

}  // namespace fw::game
