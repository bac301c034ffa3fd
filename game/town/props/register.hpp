#pragma once
// Registers the town's room controllers and scenery props.
namespace fw::game {
void registerTownPropObjects();
}
