#pragma once
#include "game/shop/shop_globals.hpp"
// The shop's trips that dialogue scripts start: to the recipe-learning room and back, and
// into the business room to open for the day. Each sets the travel target and starts the
// wipe unless one runs. A room that does not exist (yet) is a debug line and no trip:
// nothing is changed then.
namespace fw::game {

// Remembers the current room as the shop's return room (shopGlobal.last_room_beveragesShop)
// and travels to room_beveragesShop_bartending_new; a town player stands at (-10, -10)
// facing down there. From the preparation room it also tells that room's controller
// (toBartending) that the player left for the recipe room.
void beveragesShop_bartending();
// Travels to the business room room_beveragesShop_0 with the town player reactivated, at
// (156, 64) facing down.
void beveragesShop_start();
// Travels back to the remembered room at (156, 64) facing down, with the town player idle;
// on a guided day it also unlocks the preparation room's shop buttons
// (shopGlobal.UI_beveragesShop = 1). Before any trip to the recipe room there is no room to
// go back to (-4): a debug line and no trip.
void beveragesShop_back();
// The settlement's continue: back to the preparation room at (156, 64) facing down, the
// player idle, and the day marked as worked (the off-work flags).
void beveragesShop_exit();
// The settlement's continue when a quest points it at the shop's cutscene room.
void beveragesShop_cutScenes();
// Five tapioca pearls ("Items_0100") into the backpack with an "obtained" toast; into a
// backpack without room for all five, nothing and the "backpack full" toast.
void get_ten_boba();

}  // namespace fw::game
