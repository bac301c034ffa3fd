/*
 * Runs a station that trades the bullet it holds for the equipped one. create caches the bullet
 * pictures and picks the held bullet; step waits for the room to be cleared, flips once for
 * staying or going, and then makes the station visible and usable. interactive_event swaps
 * changeWeapon with dungeonGlobal.Bullet, and the drawing methods follow whatever is held at that
 * moment.
 */
#include "game/dungeon/combat/weapons/obj_bulletChange.hpp"

#include <cmath>

#include "engine/collision/instance_collision.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/dungeon/combat/player/obj_player_dungeonGame.hpp"
#include "game/dungeon/combat/weapons/par_gun.hpp"
#include "game/dungeon/combat/weapons/passive_skills.hpp"
#include "game/dungeon/combat/weapons/shown_view.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/generator/dungeon_room.hpp"
#include "game/ui/hud/hud_text.hpp"

namespace fw::game {

void obj_bulletChange::create() {
  par_item::create();
  sprite_index = keptSprite<"spr_bulletChange">();
  image_speed = 0;
  image_alpha = 0;
  InteractiveEvent = false;
  Collider = false;
  // Each bullet's picture: its topping body, named after the part of the id past its first
  // "_" ("bullet_boba" -> "spr_hardbody_boba"); a bullet without one shows its icon.
  for (const BulletKind& k : dungeonGlobal.allBullet.kinds) {
    const std::size_t cut = k.key.find('_');
    const std::string body = "spr_hardbody_" + (cut == std::string::npos ? k.key : k.key.substr(cut + 1));
    int s = assets().findQuiet(AssetKind::Sprite, body);
    // If the icon is missing too, the negative index is still stored, and draw then leaves the
    // picture out.
    if (s < 0) s = assets().findQuiet(AssetKind::Sprite, k.sprite);
    pictures_.emplace_back(k.key, s);
  }
  const std::vector<std::string>& owned = dungeonGlobal.usableBullet;
  if (owned.empty()) {
    log::debugf("obj_bulletChange: the player owns no bullet; the station holds the equipped one");
    changeWeapon = dungeonGlobal.Bullet;
  } else {
    // The upper bound is inclusive, hence size - 1: with 3 owned bullets the index is 0 to 2. The
    // empty list is handled above, so the bound never drops to -1.
    changeWeapon = owned[static_cast<std::size_t>(rng(Stream::Combat).irandom(static_cast<long long>(owned.size()) - 1))];
  }
  sprite = bulletPicture(changeWeapon);
  scale = 0.5;
}

int obj_bulletChange::bulletPicture(const std::string& bullet) {
  for (const auto& [key, s] : pictures_)
    if (key == bullet) return s;
  return -4;
}

void obj_bulletChange::step() {
  const bool paused = itemPaused(*this);
  image_speed = 0;  // its two frames are chosen, not played
  if (paused) return;
  const DungeonRoom* room = dungeonRoom(contRoom);
  if (!room || room->roomState != dungeon::kRoomCleared) return;
  // Only y bobs. The station, its name and the overlap test use ystart, so they stay still.
  y = ystart + std::sin(runtime().current_time() * floatSpd) * amplitude;
  // stateChange latches on the first step after the clear, so the coin is flipped once and the
  // appearing sound plays once.
  if (!stateChange) {
    stateChange = true;
    destroy = rng(Stream::Combat).chance(0.5);
    if (destroy) {
      instance_destroy();
      return;
    }
    image_alpha = 1;
    InteractiveEvent = true;
    play_sfx(keptSound<"sfx_combat_new_boba_appear">());
  }
  image_index = select ? 1 : 0;
  // Solid once the player has stepped off the spot it appeared on, so it never traps them.
  if (!Collider) {
    // With no player there is nobody to trap, so the station turns solid at once.
    const obj_player_dungeonGame* p = dungeonPlayer();
    if (!p || !place_meeting(*this, x, ystart, p->id())) Collider = true;
  }
}

void obj_bulletChange::interactive_event() {
  Runtime& r = runtime();
  // Checked before anything changes, so a refused swap leaves both bullets as they were.
  if (!r.first<par_gun>() || r.exists(keptObject<"obj_bullet_liquid">())) return;
  const std::string before = dungeonGlobal.Bullet;
  // Must be set before the loop below, which copies it into the guns; the old value was saved
  // first for the station to take.
  dungeonGlobal.Bullet = changeWeapon;
  r.each<par_gun>([](par_gun& g) {
    if (g.currentBullet == dungeonGlobal.Bullet_sub) return;  // takes it at its next switch
    g.currentBullet = dungeonGlobal.Bullet;
    g.get_variable();
    g.mainHeat.reset();
  });
  changeWeapon = before;
  obj_player_dungeonGame* p = dungeonPlayer();
  // The player takes the picture before the next line replaces it with that of the bullet handed
  // back.
  if (p) p->spr_getBullet = sprite;
  sprite = bulletPicture(changeWeapon);
  scale = 0.5;
  // Runs after the new bullet is equipped and the guns have read it again.
  curPassiveSkills_execute();
  if (p) p->setState(obj_player_dungeonGame::State::getBullet);
  play_sfx(keptSound<"sfx_combat_change_boba">());
}

void obj_bulletChange::notic_button() { showInteractHint("notic_button_get"); }

void obj_bulletChange::draw() {
  if (image_alpha <= 0) return;
  draw_sprite_ext(sprite_index, image_index, x, ystart, 1, 1, 0, c_white, image_alpha);
  if (sprite >= 0) draw_sprite_ext(sprite, 0, x, y - kBulletLift, scale, scale, 0, image_blend, image_alpha);
}

// The text is looked up again only when the held bullet or the language changes, not at each draw.
// A bullet missing from the table shows its raw key.
const std::string& obj_bulletChange::heldName() {
  const std::string& language = localisation().language();
  if (nameOf_ != changeWeapon || nameLanguage_ != language) {
    nameOf_ = changeWeapon;
    nameLanguage_ = language;
    const BulletKind* k = dungeonGlobal.allBullet.find(changeWeapon);
    nameText_ = k ? loc(k->nameKey) : changeWeapon;
  }
  return nameText_;
}

// The name goes on the interface layer at the point under the station.
void obj_bulletChange::drawGui() {
  if (image_alpha <= 0) return;
  const ShownView v = shownView();
  const double sx = v.guiPerPixelX(), sy = v.guiPerPixelY();
  const double alpha = draw_get_alpha();
  draw_set_alpha(image_alpha);
  // Room to interface: subtract the view's corner, then scale. At x 500, view x 400 and 3
  // interface pixels per room pixel, the name is centred at 300.
  hudDrawText((x - v.x) * sx, (ystart + kNameDrop - v.y) * sy, heldName(),
              hudTextStyle(kNameScale, 0xFFFFFF, HAlign::Centre, VAlign::Top));
  // The draw alpha is shared state, so the earlier value is put back for whatever draws next.
  draw_set_alpha(alpha);
}

}  // namespace fw::game
