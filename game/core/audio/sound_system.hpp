#pragma once
// The run's sound mixer as game code reaches it (set by the platform at start-up; absent in
// runs without sound, where every sound call does nothing).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/mixer.hpp"
#include "engine/runtime/named.hpp"

namespace fw::game {

audio::Mixer* mixer();
void setMixer(audio::Mixer* m);

// A sound's index by name: the mixer's (a debug line when unknown), or without sound the
// asset registry's, which numbers sounds the same way; -4 when there is no such sound.
int soundIndex(std::string_view name);

// A sound named in the code, its index kept (like kept sprites, engine/runtime/named.hpp):
// searched for on first use and again only when the mixer, or its list of sounds, changed.
// Step events play and test sounds through these, never by name each frame.
class KeptSound {
 public:
  constexpr KeptSound() = default;
  constexpr explicit KeptSound(std::string_view name) : name_(name) {}
  int get() const;

 private:
  std::string_view name_;
  mutable int index_ = -4;
  mutable std::uint64_t version_ = 0;
  mutable const void* mixer_ = nullptr;
};

// A sound whose name is held at run time (a bullet kind's shot, taken from its table): the
// index is kept with the name it was found for, and searched for again only when that name,
// the mixer or its list of sounds changes. Comparing the name held with the one kept walks
// the string but asks no registry.
class KeptSoundName {
 public:
  int get(std::string_view name) const;

 private:
  mutable std::string name_;
  mutable int index_ = -4;
  mutable std::uint64_t version_ = 0;
  mutable const void* mixer_ = nullptr;
};

// By the literal's address, as keptSpriteAt: only text of static storage (a literal, a
// constant table of names), never a string's buffer.
int keptSoundAt(const char* literal);

template <CodeName Name>
int keptSound() {
  static const KeptSound kept(Name.view());
  return kept.get();
}

}  // namespace fw::game
