#pragma once
// Registers the item objects (obj_item_controller, par_item and its base par_entity) with
// the object registry, so rooms can place them by name.
namespace fw::game {
void registerItemObjects();
}
