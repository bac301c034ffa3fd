#pragma once
// What the room files need of the art, shared by the content test and the export tool:
//  - the image files the rooms name (tileset "image" and image-layer "image" paths,
//    relative to the room file) with the sprite each stands for;
//  - the picture such a file must hold: the sprite's frames side by side, as built from
//    its sources (assets/sprites/manifest.json);
//  - a plain CPU picture of a room (visible tile and image layers by depth, then each
//    placed instance that has a sprite named after its object), to look at the content
//    before the objects that own it are written.
#include <string>
#include <vector>

#include "engine/runtime/room.hpp"
#include "engine/sprites/image.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace fw::content {

struct RoomImageRef {
  std::string room;    // room name
  std::string path;    // as written in the room file
  std::string file;    // the path resolved against the rooms folder
  std::string sprite;  // the sprite it stands for (the file name without extension)
  int declaredW = 0, declaredH = 0;  // a tileset's imagewidth and imageheight (0 for image layers)
};

// Every room listed in <root>/rooms/rooms.json. Unreadable rooms are named in *errors.
std::vector<std::string> listedRooms(const std::string& root, std::vector<std::string>* errors);
bool loadRoom(const std::string& root, const std::string& name, RoomDef& out, std::string* error);
std::vector<RoomImageRef> roomImages(const std::string& root, std::vector<std::string>* errors);

// The frames of a sprite side by side (the layout of a "png" manifest source).
Image spriteStrip(const SpriteInfo& s);

// The sprite a placed object shows in pictures: "spr_" and the object's name without "obj_".
std::string pictureSprite(const std::string& object);

// The room drawn on the CPU, the part (x, y, w, h) of it.
Image renderRoom(const RoomDef& room, const SpriteSet& set, int x, int y, int w, int h);

}  // namespace fw::content
