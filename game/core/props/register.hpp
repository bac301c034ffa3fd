#pragma once
// Registers the walls and small props (walls_and_props.hpp).
namespace fw::game {
void registerPropObjects();
}
