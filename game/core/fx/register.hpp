#pragma once
// Registers the presentation effects with the object registry: the value tweener and the
// animation effect players.
namespace fw::game {
void registerFxObjects();
}
