#pragma once
namespace fw::game {

// Registers the objects of room travel and of the language set-up, with the dialogue box
// and the toasts they open: obj_language, obj_transition, obj_roomchage and
// obj_roomchage_myroom, obj_textbox and par_notification.
void registerTravelObjects();

}  // namespace fw::game
