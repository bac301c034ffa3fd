#pragma once
// The objects of the rooms' furnishing: the solid and breakable props, the bomb and its blast,
// the furniture, the wall lamps and the slowing patches' bases.
namespace fw::game {

void registerDungeonPropObjects();

}  // namespace fw::game
