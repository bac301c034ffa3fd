/*
 * Moves each note left until it is hit or runs out past the check line, and keeps the notes of one
 * hold together through par, the hold start's id. Every removal ends in destroyEvent, where the
 * note's position at that moment decides its points.
 */
#include "game/minigames/fishing/obj_beatButton.hpp"

#include <vector>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/minigames/fishing/obj_beatFishing.hpp"

namespace fw::game {

int beatButtonSprite(int direction) {
  switch (direction) {
    case 1: return keptSprite<"spr_beatButtons_up">();
    case 2: return keptSprite<"spr_beatButtons_down">();
    case 3: return keptSprite<"spr_beatButtons_left">();
    case 4: return keptSprite<"spr_beatButtons_right">();
    default: return -4;
  }
}

int beatButtonSheet() { return keptSprite<"spr_beatButtons">(); }

void obj_beatButton::destroyHold(InstanceId hold) {
  // Taps and hold starts carry kNoInstance as par, so an unlinked hold end would otherwise wipe
  // them all from the track.
  if (hold == kNoInstance) return;
  Runtime& r = runtime();
  std::vector<InstanceId> doomed;
  // Ids are gathered first, so nothing is destroyed during the walk. The caller is left out
  // because a hold end shares its trails' par.
  r.each<obj_beatButton>([&](obj_beatButton& n) {
    if (n.par == hold && n.id() != id()) doomed.push_back(n.id());
  });
  // Each one's own destroy may take others of the list first.
  for (InstanceId d : doomed)
    if (r.exists(d)) r.destroy(d);
}

void obj_beatButton::step() {
  Runtime& r = runtime();
  obj_beatFishing* game = r.first<obj_beatFishing>();
  if (!game) {  // left behind by a game that ended
    r.destroy(id());
    return;
  }
  x -= spd * coreGlobal.Delta_time;
  if (kind() == NoteKind::holdEnd && endKeep) {
    // The hold end has arrived: its hold start stops laying trail.
    const int start = buttonType - 5;
    r.each<obj_beatButton>([&](obj_beatButton& n) {
      if (n.buttonType == start && n.x <= x) n.keep = false;
    });
    endKeep = false;
  }
  if (x < game->checkLineX - sprite_get_width(beatButtonSheet()) / 2.0) {
    if (kind() == NoteKind::holdStart || kind() == NoteKind::holdEnd) destroyHold(id());
    else if (kind() == NoteKind::trail) destroyHold(par);
    // Destroying a hold end above runs its destroyEvent, which may already have taken this trail.
    if (r.exists(id())) r.destroy(id());
  }
}

void obj_beatButton::endStep() {
  if (!keep) return;
  if (obj_beatFishing* game = runtime().first<obj_beatFishing>()) game->layTrail(*this);
}

void obj_beatButton::destroyEvent() {
  if (kind() == NoteKind::holdEnd) destroyHold(par);
  if (obj_beatFishing* game = runtime().first<obj_beatFishing>()) game->add_score(*this);
}

void obj_beatButton::draw() {
  draw_sprite_ext(sprite_index, 0, x, y, kScale, kScale, 0, static_cast<Colour>(image_blend), image_alpha);
}

}  // namespace fw::game
