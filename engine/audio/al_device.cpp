/*
 * Opens an OpenAL device and context and works its buffers and sources by their plain integer
 * names. The two open functions give either a finished object with its context bound, or null
 * after closing what they had opened. Buffer and source names handed out are also recorded in the
 * object, and the destructor deletes them before the context and device go. A one-shot sound needs
 * only addBuffer and start; a stream goes through startQueue, then fillBuffer and queue for each
 * buffer, then play, and later gets its spent buffers back from unqueueFinished.
 */
#include "engine/audio/al_device.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/core/log.hpp"

namespace fw::audio {

namespace {
// The header holds the handles as void* and so needs no OpenAL include; these casts bring the
// types back.
ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }
}  // namespace

std::unique_ptr<AlDevice> AlDevice::openOutput(const std::string& name) {
  ALCdevice* d = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!d) {
    log::debugf("audio: no sound device opened{}{}; playing silent", name.empty() ? "" : " for ", name);
    return nullptr;
  }
  ALCcontext* c = alcCreateContext(d, nullptr);
  if (!c) {
    log::debug("audio: the sound device gave no context; playing silent");
    // No AlDevice owns the handle yet, so it has to be closed by hand here.
    alcCloseDevice(d);
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique. From here on the destructor
  // releases both handles.
  std::unique_ptr<AlDevice> out(new AlDevice);
  out->device_ = d;
  out->context_ = c;
  ALCint rate = 0;
  alcGetIntegerv(d, ALC_FREQUENCY, 1, &rate);
  out->rate_ = rate;
  out->bind();
  return out;
}

std::unique_ptr<AlDevice> AlDevice::openLoopback(int rate) {
  // Asked with a null device because none is open yet. The entry points belong to an extension, so
  // they are looked up at run time.
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) return nullptr;
  ALCdevice* d = open(nullptr);
  if (!d) return nullptr;
  // A loopback device has no hardware format to take over, so the context must be told one. Stereo
  // floats match the span that render() fills, and the 0 ends the list.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, rate, 0};
  ALCcontext* c = alcCreateContext(d, attrs);
  if (!c) {
    alcCloseDevice(d);
    return nullptr;
  }
  std::unique_ptr<AlDevice> out(new AlDevice);
  out->device_ = d;
  out->context_ = c;
  out->renderFn_ = reinterpret_cast<void*>(render);
  out->loopback_ = true;
  out->rate_ = rate;
  out->bind();
  return out;
}

AlDevice::~AlDevice() {
  // The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources go
  // first. The context must not be current when it is destroyed, and the device closes last.
  bind();
  if (!sources_.empty()) {
    alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  }
  if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(ctx(context_));
  alcCloseDevice(dev(device_));
}

void AlDevice::bind() {
  if (alcGetCurrentContext() != ctx(context_)) alcMakeContextCurrent(ctx(context_));
}

unsigned AlDevice::addBuffer(const Pcm& pcm) {
  if (pcm.empty()) return 0;
  bind();
  // Clears any older error, so that the check below speaks for these calls alone.
  alGetError();
  ALuint b = 0;
  alGenBuffers(1, &b);
  // OpenAL wants the size in bytes: 1000 mono samples of 16 bits are 2000.
  alBufferData(b, AL_FORMAT_MONO16, pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * 2), pcm.rate);
  if (alGetError() != AL_NO_ERROR) {
    if (b) alDeleteBuffers(1, &b);
    return 0;
  }
  buffers_.push_back(b);
  return b;
}

std::vector<unsigned> AlDevice::makeSources(int wanted) {
  bind();
  std::vector<unsigned> made;
  // Sources are made one at a time, so running out at the ninth still leaves the caller eight.
  for (int i = 0; i < wanted; ++i) {
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) break;
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    made.push_back(s);
    sources_.push_back(s);
  }
  return made;
}

void AlDevice::start(unsigned s, unsigned buffer, bool loop, float pitch, float gain, float offset) {
  bind();
  // The buffer of a playing source cannot be changed, so the source is stopped before the new one
  // is attached.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(s, AL_PITCH, pitch);
  alSourcef(s, AL_GAIN, gain);
  // An offset set on a stopped source applies when it starts.
  alSourcef(s, AL_SEC_OFFSET, offset);
  alSourcePlay(s);
}

void AlDevice::stop(unsigned s) {
  bind();
  alSourceStop(s);
}

bool AlDevice::playing(unsigned s) {
  bind();
  // This value stands if the query fails, so an unknown source counts as not playing.
  ALint state = AL_STOPPED;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

float AlDevice::offset(unsigned s) {
  bind();
  ALfloat v = 0;
  alGetSourcef(s, AL_SEC_OFFSET, &v);
  return v;
}

void AlDevice::setOffset(unsigned s, float seconds) {
  bind();
  alSourcef(s, AL_SEC_OFFSET, seconds);
}

void AlDevice::setGain(unsigned s, float g) {
  bind();
  alSourcef(s, AL_GAIN, g);
}

float AlDevice::gain(unsigned s) {
  bind();
  ALfloat v = 0;
  alGetSourcef(s, AL_GAIN, &v);
  return v;
}

void AlDevice::setPitch(unsigned s, float p) {
  bind();
  alSourcef(s, AL_PITCH, p);
}

unsigned AlDevice::newBuffer() {
  bind();
  alGetError();
  ALuint b = 0;
  alGenBuffers(1, &b);
  if (alGetError() != AL_NO_ERROR) return 0;
  buffers_.push_back(b);
  return b;
}

bool AlDevice::fillBuffer(unsigned buffer, std::span<const std::int16_t> samples, int rate) {
  bind();
  alGetError();
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * 2), rate);
  return alGetError() == AL_NO_ERROR;
}

// Leaves the source stopped: the caller queues buffers and then calls play().
void AlDevice::startQueue(unsigned s, float pitch, float gain) {
  bind();
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, 0);  // a stopped source lets go of its whole queue
  alSourcei(s, AL_LOOPING, AL_FALSE);
  alSourcef(s, AL_PITCH, pitch);
  alSourcef(s, AL_GAIN, gain);
}

void AlDevice::queue(unsigned s, unsigned buffer) {
  bind();
  ALuint b = buffer;
  alSourceQueueBuffers(s, 1, &b);
}

std::vector<unsigned> AlDevice::unqueueFinished(unsigned s) {
  bind();
  ALint done = 0;
  alGetSourcei(s, AL_BUFFERS_PROCESSED, &done);
  std::vector<unsigned> out(static_cast<std::size_t>(std::max(done, 0)));
  // OpenAL writes the names into `out`, which was sized to exactly the processed count.
  if (!out.empty()) alSourceUnqueueBuffers(s, done, out.data());
  return out;
}

void AlDevice::play(unsigned s) {
  bind();
  alSourcePlay(s);
}

std::int64_t AlDevice::sampleOffset(unsigned s) {
  bind();
  ALint v = 0;
  // Counted from the front of the queue, including finished buffers not yet taken off. A caller
  // tracking the whole stream adds the samples already unqueued.
  alGetSourcei(s, AL_SAMPLE_OFFSET, &v);
  return v;
}

void AlDevice::render(std::span<float> stereo) {
  if (!loopback_ || stereo.empty()) return;
  bind();
  // The count is in frames, so 2048 interleaved floats ask for 1024.
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderFn_)(dev(device_), stereo.data(),
                                                      static_cast<ALCsizei>(stereo.size() / 2));
}

}  // namespace fw::audio
