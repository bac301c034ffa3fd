#pragma once
// AlDevice: the one place that speaks OpenAL. It owns a device and its context, the sample
// buffers and the sources, and offers the handful of source operations the mixer needs.
// Every call first makes its own context current, so two devices (a test's loopback next to
// a real output) never act on each other's sources.
//
// Sources play mono buffers with no 3D placement: relative to the listener, at its position,
// with no distance roll-off.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/pcm.hpp"

namespace fw::audio {

class AlDevice {
 public:
  // The named output, or the system's default for an empty name; null when none opens.
  static std::unique_ptr<AlDevice> openOutput(const std::string& name);
  // An output that mixes only when render() asks, at `rate` frames per second: the same
  // mixing as a real output with time under the caller's control. Null when unsupported.
  static std::unique_ptr<AlDevice> openLoopback(int rate);

  ~AlDevice();
  AlDevice(const AlDevice&) = delete;
  AlDevice& operator=(const AlDevice&) = delete;

  bool isLoopback() const { return loopback_; }
  int rate() const { return rate_; }

  // 0 when the buffer cannot be made (an empty Pcm included).
  unsigned addBuffer(const Pcm& pcm);
  // Up to `wanted` sources; fewer when the device runs out.
  std::vector<unsigned> makeSources(int wanted);

  void start(unsigned source, unsigned buffer, bool loop, float pitch, float gain, float offset);
  void stop(unsigned source);
  bool playing(unsigned source);
  float offset(unsigned source);  // seconds into the buffer
  void setOffset(unsigned source, float seconds);
  void setGain(unsigned source, float gain);
  float gain(unsigned source);
  void setPitch(unsigned source, float pitch);

  // ---- streaming: a source playing a queue of buffers refilled as they finish
  // An empty buffer for a queue (freed with the device); 0 when none can be made.
  unsigned newBuffer();
  bool fillBuffer(unsigned buffer, std::span<const std::int16_t> samples, int rate);
  // Stops the source and takes every buffer off it, then sets it up for a queue.
  void startQueue(unsigned source, float pitch, float gain);
  void queue(unsigned source, unsigned buffer);
  // The buffers the source has played through, taken off its queue (oldest first).
  std::vector<unsigned> unqueueFinished(unsigned source);
  void play(unsigned source);
  // Samples played into the first buffer still queued.
  std::int64_t sampleOffset(unsigned source);

  // Loopback only: mixes the next frames into `stereo` (left, right interleaved).
  void render(std::span<float> stereo);

 private:
  AlDevice() = default;
  void bind();
  void* device_ = nullptr;
  void* context_ = nullptr;
  void* renderFn_ = nullptr;
  bool loopback_ = false;
  int rate_ = 0;
  std::vector<unsigned> buffers_;
  std::vector<unsigned> sources_;
};

}  // namespace fw::audio
