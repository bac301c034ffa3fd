#pragma once
// The two sound groups: music (every background track) and effects (every other sound).
// Each has its own gain under the master gain.
#include <cstdint>
#include <string_view>

namespace fw::audio {

enum class Group : std::uint8_t { Music, Effects };
inline constexpr int kGroupCount = 2;

// The names the sound manifest uses: "music" and "sfx".
inline std::string_view groupName(Group g) { return g == Group::Music ? "music" : "sfx"; }
inline bool parseGroup(std::string_view text, Group& g) {
  if (text == "music") return g = Group::Music, true;
  if (text == "sfx") return g = Group::Effects, true;
  return false;
}

}  // namespace fw::audio
