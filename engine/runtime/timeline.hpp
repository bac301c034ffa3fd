#pragma once
// Timelines: moments at whole frame positions, each a function run on the instance that
// plays the timeline. Each step a running timeline runs every moment m with
// position <= m < position + speed, then advances; setting timeline_position jumps.
// A looping timeline wraps past its last moment back to 0.
#include <functional>
#include <map>
#include <string>

namespace fw {

class Instance;

struct Timeline {
  std::string name;
  std::map<int, std::function<void(Instance&)>> moments;
  int lastMoment() const { return moments.empty() ? 0 : moments.rbegin()->first; }
};

}  // namespace fw
