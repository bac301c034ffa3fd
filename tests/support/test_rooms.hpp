#pragma once
// Rooms for tests that run the runtime: a named room of a given size with the one instance
// layer "Instances" that objects are created on.
#include <string>

#include "engine/runtime/room.hpp"

namespace fw::test {

inline RoomDef testRoom(const std::string& name, int width = 320, int height = 180) {
  RoomDef d;
  d.name = name;
  d.width = width;
  d.height = height;
  LayerDef instances;
  instances.name = "Instances";
  d.layers.push_back(instances);
  return d;
}

}  // namespace fw::test
