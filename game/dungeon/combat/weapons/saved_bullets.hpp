#pragma once
// The saved bullets checked against the bullet table once the run state is seeded: an
// equipped bullet the table lacks becomes "bullet_boba", an owned bullet it lacks is dropped
//; each with one debug line naming the entry, and the key marked mended in the loaded save
// (its file kept aside before the next save writes over it).
namespace fw::game {

void checkSavedBullets();

}  // namespace fw::game
