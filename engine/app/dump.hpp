#pragma once
// The headless runner's dump: the run's state after a frame, as JSON.
//   {"frame": N, "room": "room_x", "globals": {name: value ...},
//    "instances": [{"object", "id", "x", "y", "depth", "state"}, ...]}
// Instances are listed in creation order; "state" is the current state of the object's
// state machine ("" when it has none). Deactivated instances are listed with
// "active": false. "byNameInEvents" lists what step and draw events looked up by name
// since the run began (engine/core/by_name.hpp), one text an entry.
#include <string>

namespace fw {
class Runtime;
class VarRegistry;
}  // namespace fw

namespace fw::app {

std::string makeDump(const Runtime& rt, const VarRegistry& globals);
bool writeDump(const std::string& path, const Runtime& rt, const VarRegistry& globals);

}  // namespace fw::app
