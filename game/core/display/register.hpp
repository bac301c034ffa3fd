#pragma once
// Registers the camera and its anchors with the object registry: o_vorn_cam (placed on the
// title) and obj_cameraFollow_player (made by the town player).
namespace fw::game {
void registerDisplayObjects();
}
