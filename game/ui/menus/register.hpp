#pragma once
// The book menu's objects and its opener for the game manager's menu keys.
namespace fw::game {
void registerMenuObjects();
}
