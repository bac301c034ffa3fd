#pragma once
// Mixer: the game's sound playback. Sounds are registered once (by index, in manifest
// order, and found by name); each play takes a voice from a fixed pool and answers a
// VoiceId for that one playing instance.
//
// - Priority: when every voice is busy, the lowest-priority voice yields, the oldest of
//   those first; a sound of lower priority than every playing voice does not start.
// - Gains: an instance's own gain (with an optional fade) x its group's gain (music or
//   effects) x the master gain. Changing a group or the master reaches playing voices at
//   once; fades advance in update(), which the game calls once a frame.
// - Ids are stale-safe: a finished or stopped instance's id never reaches a later voice.
// - No device (no sound card, or it fails to open): the mixer plays silent. Every call
//   still answers as if heard: play gives an id, is-playing holds for the sound's length
//   (forever when looping), the position runs with the clock.
// - Loopback output (tests): mixing happens only in render(), and the clock is the time
//   rendered so far, so a test controls time exactly.
// - Streamed sounds (addStream: the music): never held whole on the device. A voice playing
//   one keeps a short queue of buffers (kStreamBuffers x kStreamChunk samples, two seconds
//   at the music's rate) refilled from the sound's source in update() and between pieces of
//   render(); a queue that ran dry (a long stall) is refilled and goes on from where it
//   stopped. Looping, offsets, seeking, pitch and gains behave as for any other sound.
//
// Sections of mixer.cpp: set-up, sounds, voices (play, stop, state), gains, update/render.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/pcm.hpp"
#include "engine/audio/sound_group.hpp"

namespace fw::audio {

class AlDevice;
class PcmSource;
class DeferredPcm;
struct SoundBank;

inline constexpr int kNoSound = -4;

// One playing instance: slot + kSlotSpan x serial, so it travels as a plain number. The
// serial is unique for the mixer's life; -4 is "no instance".
struct VoiceId {
  static constexpr std::int64_t kSlotSpan = 1024;
  std::int64_t v = -4;

  constexpr VoiceId() = default;
  constexpr explicit VoiceId(std::int64_t raw) : v(raw) {}
  static constexpr VoiceId make(int slot, std::int64_t serial) { return VoiceId(serial * kSlotSpan + slot); }

  constexpr bool valid() const { return v >= kSlotSpan; }
  constexpr int slot() const { return static_cast<int>(v % kSlotSpan); }
  constexpr std::int64_t serial() const { return v / kSlotSpan; }
  constexpr explicit operator bool() const { return valid(); }
  friend constexpr bool operator==(VoiceId a, VoiceId b) { return a.v == b.v; }
};

inline constexpr VoiceId kNoVoice{};

struct PlayParams {
  int priority = 0;
  bool loop = false;
  double gain = 1;    // the instance's own gain
  double pitch = 1;   // playback speed factor
  double offset = 0;  // seconds into the sound to start from
};

class Mixer {
 public:
  enum class Output { Default, Loopback, None };
  struct Options {
    Output output = Output::Default;
    std::string device;    // for Default: open this device instead of the system's default
    int voices = 32;       // the pool: at most this many sounds at once
    int loopbackRate = 44100;
    std::function<double()> clock;  // seconds; default: rendered time for Loopback, else steady time
  };

  Mixer();
  explicit Mixer(Options options);
  // The run's mixer (set by the platform; nullptr in runs without sound).
  static Mixer* currentPtr();
  static void setCurrent(Mixer* m);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  bool hasDevice() const { return device_ != nullptr; }
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  // ---- sounds
  int addSound(std::string name, Group group, const Pcm& pcm);  // answers its index
  int addStream(std::string name, Group group, std::shared_ptr<PcmSource> source);
  // A sound whose samples are read when it is first played (none are, without a device).
  int addDeferred(std::string name, Group group, std::shared_ptr<DeferredPcm> samples);
  void addSounds(const SoundBank& bank);
  int soundCount() const { return static_cast<int>(sounds_.size()); }
  int find(std::string_view name) const;       // kNoSound and a debug line when unknown
  int findQuiet(std::string_view name) const;  // kNoSound, no line
  const std::string& soundName(int sound) const;  // "" when out of range
  // Changes whenever a sound is added, and differs between mixers: an index kept by name
  // (game code's kept sounds) holds while this stays the same.
  std::uint64_t namesVersion() const { return namesVersion_; }
  Group soundGroup(int sound) const;
  double soundLength(int sound) const;  // seconds; 0 when out of range

  // ---- voices
  VoiceId play(int sound, const PlayParams& params = {});
  VoiceId play(std::string_view name, const PlayParams& params = {});
  // Stops every playing instance of the sound, then plays it: interface sounds restart
  // rather than pile up.
  VoiceId restart(int sound, const PlayParams& params = {});
  bool isPlaying(VoiceId id) const;
  bool isPlaying(int sound) const;  // any instance of it
  int soundOf(VoiceId id) const;    // kNoSound unless playing
  void stop(VoiceId id);
  void stopSound(int sound);        // every instance of it
  void stopAll();
  int playingCount() const;

  double position(VoiceId id) const;  // seconds into the sound; 0 unless playing
  // Seeks; a looping sound wraps, a non-looping one stops when sent past its end.
  void setPosition(VoiceId id, double seconds);
  double pitch(VoiceId id) const;
  void setPitch(VoiceId id, double pitch);

  // ---- gains (0..1 and up; negative counts as 0)
  void setGain(VoiceId id, double gain, double fadeMs = 0);
  double gain(VoiceId id) const;  // the instance's own gain now (part-way through a fade)
  void setGroupGain(Group group, double gain, double fadeMs = 0);
  double groupGain(Group group) const;
  void setMasterGain(double gain, double fadeMs = 0);
  double masterGain() const;
  // The gain the voice is heard at: as set on the device when there is one.
  double effectiveGain(VoiceId id) const;

  // ---- time
  // Once a frame: moves fades on and frees finished voices.
  void update();
  // Loopback only: mixes the next frames (interleaved stereo) and moves the clock on.
  void render(std::span<float> stereo);
  double now() const;

 private:
  // A gain that may be on its way from one value to another.
  struct Fade {
    double from = 1, to = 1, start = 0, duration = 0;
    double at(double t) const;
    void set(double t, double target, double seconds);
  };
  struct Sound {
    std::string name;
    Group group = Group::Effects;
    double length = 0;
    unsigned buffer = 0;
    std::shared_ptr<PcmSource> stream;  // streamed sounds only
    std::shared_ptr<DeferredPcm> deferred;  // samples not read yet
  };
  struct Voice {
    std::int64_t serial = 0;
    bool active = false;
    int sound = kNoSound;
    int priority = 0;
    bool loop = false;
    double pitch = 1;
    Fade gain;
    double pushedGain = -1;  // last gain given to the device
    unsigned source = 0;
    // Silent playing: the position is startOffset + (clock - startClock) x pitch.
    double startClock = 0, startOffset = 0;
    // Streaming (with a device): the voice's own buffers, those free to fill, the sample
    // counts queued (oldest first), the next sample to read and the first one still queued.
    // Sample positions run on past the end of a loop; they are taken modulo its length.
    std::vector<unsigned> streamOwned, streamFree;
    std::deque<std::int64_t> streamQueued;
    std::int64_t streamRead = 0, streamBase = 0;
  };

 public:
  static constexpr std::int64_t kStreamChunk = 16384;  // samples per queued buffer
  static constexpr int kStreamBuffers = 4;

 private:

  Voice* live(VoiceId id);
  const Voice* live(VoiceId id) const;
  bool sounding(const Voice& v) const;
  double silentPosition(const Voice& v, double t) const;
  int takeSlot(int priority);
  void halt(Voice& v);
  double effective(const Voice& v, double t) const;
  void pushGains();
  bool streamed(const Voice& v) const;
  void loadDeferred(Sound& s);
  void startStream(Voice& v, std::int64_t fromSample);
  void feed(Voice& v);
  void feedStreams();

  Options options_;
  std::unique_ptr<AlDevice> device_;
  std::vector<Sound> sounds_;
  std::unordered_map<std::string, int> byName_;
  std::uint64_t namesVersion_ = 0;
  std::vector<Voice> voices_;
  std::int64_t serial_ = 0;
  Fade groups_[kGroupCount];
  Fade master_;
  std::int64_t renderedFrames_ = 0;
  std::vector<std::int16_t> streamScratch_;
  double clockStart_ = 0;
};

}  // namespace fw::audio
