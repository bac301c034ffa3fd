/*
 * Plays listed sounds on a fixed set of voices, under voice, group and master gains that can each
 * fade. play() takes a slot, records timing and gain in it, then starts either one whole buffer or
 * a stream whose queue feed() keeps refilling. With no device the same calls run on the clock
 * alone, so voices still advance and end. update() must be called regularly: it refills streams,
 * retires ended voices and pushes moving gains to the device. Callers hold a slot with a serial
 * number, so an old id stops working once its slot is reused.
 */
#include "engine/audio/mixer.hpp"

// Sections: fades, set-up, sounds, voices (play, stop, state, position, pitch), gains,
// update/render. A voice's state lives here; the device only hears start/stop/set calls.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "engine/core/by_name.hpp"
#include "engine/audio/al_device.hpp"
#include "engine/audio/pcm_source.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/log.hpp"

namespace fw::audio {

namespace {
Mixer* gCurrentMixer = nullptr;
// Shared by every mixer, so two mixers (a test's, then the next one's) never show the same
// version of different sound lists.
std::uint64_t nextNamesVersion() {
  static std::atomic<std::uint64_t> next{0};
  // The first version handed out is 1, and the atomic keeps versions distinct across threads.
  return ++next;
}
}  // namespace

Mixer* Mixer::currentPtr() { return gCurrentMixer; }
void Mixer::setCurrent(Mixer* m) { gCurrentMixer = m; }


namespace {
// The floor above zero keeps a silent voice moving, so one that does not loop comes to its end.
constexpr double kMinPitch = 0.01, kMaxPitch = 16.0;

double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// ---- fades ------------------------------------------------------------------------------
double Mixer::Fade::at(double t) const {
  // Tested first so that a fade of no length gives its target even at its very start. Otherwise
  // the value is linear: from 1 to 0 over 2 s starting at 10, the gain at 11 is 1 + (0 - 1) * 1 /
  // 2 = 0.5.
  if (duration <= 0 || t >= start + duration) return to;
  if (t <= start) return from;
  return from + (to - from) * (t - start) / duration;
}

void Mixer::Fade::set(double t, double target, double seconds) {
  // Must be read before the other fields change. A fade cut short half way goes on from the level
  // it had reached, without a jump.
  from = at(t);
  to = std::max(target, 0.0);
  start = t;
  duration = std::max(seconds, 0.0);
}

// ---- set-up -----------------------------------------------------------------------------
Mixer::Mixer() : Mixer(Options{}) {}

Mixer::Mixer(Options options) : options_(std::move(options)), namesVersion_(nextNamesVersion()) {
  clockStart_ = steadySeconds();
  // At least one voice, and few enough that every slot number stays below kSlotSpan.
  const int wanted = std::clamp(options_.voices, 1, static_cast<int>(VoiceId::kSlotSpan) - 1);
  switch (options_.output) {
    case Output::Default: device_ = AlDevice::openOutput(options_.device); break;
    case Output::Loopback:
      device_ = AlDevice::openLoopback(options_.loopbackRate);
      if (!device_) log::debug("audio: no loopback output; playing silent");
      break;
    case Output::None: break;
  }
  if (device_) {
    // The device may give fewer sources than wanted; the voice count follows it, and each slot
    // keeps its source for the mixer's lifetime.
    const std::vector<unsigned> sources = device_->makeSources(wanted);
    if (sources.empty()) {
      log::debug("audio: the sound device gave no voices; playing silent");
      device_.reset();
    }
    voices_.resize(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) voices_[i].source = sources[i];
  }
  if (!device_) voices_.assign(static_cast<std::size_t>(wanted), Voice{});
}

Mixer::~Mixer() {
  // Another mixer may have become current since, and it must stay so.
  if (gCurrentMixer == this) gCurrentMixer = nullptr;
}

double Mixer::now() const {
  if (options_.clock) return options_.clock();
  // Loopback time moves only as frames are rendered: at a rate of 48000, 24000 frames make 0.5 s.
  // The test is on the output asked for, so this holds even when the loopback device failed to
  // open.
  if (options_.output == Output::Loopback) return static_cast<double>(renderedFrames_) / options_.loopbackRate;
  return steadySeconds() - clockStart_;
}

// ---- sounds -----------------------------------------------------------------------------
int Mixer::addSound(std::string name, Group group, const Pcm& pcm) {
  Sound s;
  s.name = std::move(name);
  s.group = group;
  s.length = pcm.seconds();
  if (device_ && !pcm.empty()) {
    s.buffer = device_->addBuffer(pcm);
    // The sound stays listed after a failure, so the indexes of later sounds do not shift.
    if (s.buffer == 0) log::debugf("audio: could not load {} onto the sound device", s.name);
  }
  const int index = static_cast<int>(sounds_.size());
  // A name added twice leads to the newer sound; the older one is still reachable by its index.
  byName_[s.name] = index;
  sounds_.push_back(std::move(s));
  namesVersion_ = nextNamesVersion();
  return index;
}

int Mixer::addStream(std::string name, Group group, std::shared_ptr<PcmSource> source) {
  Sound s;
  s.name = std::move(name);
  s.group = group;
  // A null source gets length 0, which play() treats as finished at once.
  s.length = source ? source->seconds() : 0.0;
  if (source && source->length() > 0) s.stream = std::move(source);
  const int index = static_cast<int>(sounds_.size());
  byName_[s.name] = index;
  sounds_.push_back(std::move(s));
  namesVersion_ = nextNamesVersion();
  return index;
}

// Only the length is needed now. The samples are loaded by the first play() that has a device, and
// never in a silent mixer.
int Mixer::addDeferred(std::string name, Group group, std::shared_ptr<DeferredPcm> samples) {
  Sound s;
  s.name = std::move(name);
  s.group = group;
  s.length = samples ? samples->seconds() : 0.0;
  if (s.length > 0) s.deferred = std::move(samples);
  const int index = static_cast<int>(sounds_.size());
  byName_[s.name] = index;
  sounds_.push_back(std::move(s));
  namesVersion_ = nextNamesVersion();
  return index;
}

// The samples of a deferred sound onto the device, once; they are not held here after.
void Mixer::loadDeferred(Sound& s) {
  // Emptied before loading, so a load that fails or gives no samples is not tried again at the
  // next play. Needs a device, which play() has checked.
  const std::shared_ptr<DeferredPcm> samples = std::move(s.deferred);  // leaves it empty
  const std::shared_ptr<const Pcm> pcm = samples->load();
  if (pcm->empty()) return;
  s.buffer = device_->addBuffer(*pcm);
  if (s.buffer == 0) log::debugf("audio: could not load {} onto the sound device", s.name);
}

void Mixer::addSounds(const SoundBank& bank) {
  // Adding in the bank's order makes the new indexes follow it. An asset with neither stream nor
  // deferred samples must carry pcm, as it is dereferenced.
  for (const SoundAsset& a : bank.sounds) {
    if (a.stream) addStream(a.name, a.group, a.stream);
    else if (a.deferred) addDeferred(a.name, a.group, a.deferred);
    else addSound(a.name, a.group, *a.pcm);
  }
}

int Mixer::findQuiet(std::string_view name) const {
  byname::note("sound", name);
  const auto it = byName_.find(std::string(name));
  return it == byName_.end() ? kNoSound : it->second;
}

int Mixer::find(std::string_view name) const {
  const int s = findQuiet(name);
  if (s == kNoSound) log::debugf("audio: no sound named {}", name);
  return s;
}

const std::string& Mixer::soundName(int sound) const {
  // Static, so the returned reference stays valid for an index out of range.
  static const std::string kNone;
  return sound >= 0 && sound < soundCount() ? sounds_[static_cast<std::size_t>(sound)].name : kNone;
}

Group Mixer::soundGroup(int sound) const {
  return sound >= 0 && sound < soundCount() ? sounds_[static_cast<std::size_t>(sound)].group : Group::Effects;
}

double Mixer::soundLength(int sound) const {
  return sound >= 0 && sound < soundCount() ? sounds_[static_cast<std::size_t>(sound)].length : 0.0;
}

// ---- voices -----------------------------------------------------------------------------
Mixer::Voice* Mixer::live(VoiceId id) {
  return const_cast<Voice*>(static_cast<const Mixer*>(this)->live(id));
}

// An id given for slot 3 with serial 10 gives null once serial 11 plays there. A voice that has
// ended stays active until update() notices, which is why callers also ask sounding().
const Mixer::Voice* Mixer::live(VoiceId id) const {
  if (!id.valid() || id.slot() >= voiceCount()) return nullptr;
  const Voice& v = voices_[static_cast<std::size_t>(id.slot())];
  return v.active && v.serial == id.serial() ? &v : nullptr;
}

double Mixer::silentPosition(const Voice& v, double t) const {
  // Not wrapped for loops: begun at offset 1 with pitch 2, it stands at 1 + 3 * 2 = 7 after 3 s.
  return v.startOffset + std::max(t - v.startClock, 0.0) * v.pitch;
}

bool Mixer::sounding(const Voice& v) const {
  if (!v.active) return false;
  // A stream whose queue ran dry is still playing: the next feed starts it again.
  if (device_ && streamed(v))
    return v.loop || device_->playing(v.source) ||
           v.streamRead < sounds_[static_cast<std::size_t>(v.sound)].stream->length();
  if (device_) return device_->playing(v.source);
  // A silent loop goes on until it is stopped; anything else ends when the clock has carried it
  // past its length.
  return v.loop || silentPosition(v, now()) < soundLength(v.sound);
}

void Mixer::halt(Voice& v) {
  if (device_ && streamed(v)) {
    device_->startQueue(v.source, 1, 0);  // stopped, its queue let go
    // The buffers stay with the slot, ready for the next stream played there.
    v.streamFree = v.streamOwned;
    v.streamQueued.clear();
  } else if (device_) {
    device_->stop(v.source);
  }
  v.active = false;
}

// ---- streams ----------------------------------------------------------------------------
bool Mixer::streamed(const Voice& v) const {
  // Goes by the sound now in the voice, so an old stream has to be halted before v.sound is
  // overwritten.
  return v.sound >= 0 && v.sound < soundCount() && sounds_[static_cast<std::size_t>(v.sound)].stream != nullptr;
}

void Mixer::startStream(Voice& v, std::int64_t fromSample) {
  // Made when a slot first plays a stream and reused after that, so repeated plays do not pile up
  // buffers on the device.
  if (v.streamOwned.empty())
    for (int i = 0; i < kStreamBuffers; ++i)
      if (const unsigned b = device_->newBuffer()) v.streamOwned.push_back(b);
  if (v.streamOwned.empty()) log::debug("audio: no buffers for a streamed sound; it plays silent");
  device_->startQueue(v.source, static_cast<float>(v.pitch), static_cast<float>(v.pushedGain));
  v.streamFree = v.streamOwned;
  v.streamQueued.clear();
  // streamRead is the next sample to queue and streamBase the sample at the front of the queue. In
  // a loop both keep growing past the length and are wrapped only when used.
  v.streamRead = v.streamBase = fromSample;
  feed(v);
  device_->play(v.source);
}

// Takes the finished buffers back and fills every free one with what comes next.
void Mixer::feed(Voice& v) {
  PcmSource& src = *sounds_[static_cast<std::size_t>(v.sound)].stream;
  // Above zero, since addStream keeps no empty source; the remainder below relies on that.
  const std::int64_t length = src.length();
  for (unsigned b : device_->unqueueFinished(v.source)) {
    if (!v.streamQueued.empty()) {
      // streamQueued holds the sample counts in the device's own queue order, so the front one
      // belongs to the buffer just returned.
      v.streamBase += v.streamQueued.front();
      v.streamQueued.pop_front();
    }
    v.streamFree.push_back(b);
  }
  bool added = false;
  while (!v.streamFree.empty() && (v.loop || v.streamRead < length)) {
    const std::int64_t n = v.loop ? kStreamChunk : std::min(kStreamChunk, length - v.streamRead);
    streamScratch_.resize(static_cast<std::size_t>(n));
    // Reads across the loop point as often as needed. With length 1000, streamRead 900 and n 300
    // it takes 100 samples from 900, then 200 from 0.
    for (std::int64_t done = 0; done < n;) {
      const std::int64_t at = (v.streamRead + done) % length;
      const std::int64_t k = std::min(n - done, length - at);
      src.read(at, std::span<std::int16_t>(streamScratch_.data() + done, static_cast<std::size_t>(k)));
      done += k;
    }
    const unsigned b = v.streamFree.back();
    v.streamFree.pop_back();
    if (!device_->fillBuffer(b, streamScratch_, src.rate())) {
      // Back on the free list for the next feed. The break is needed, as retrying here could loop
      // forever.
      v.streamFree.push_back(b);
      log::debugf("audio: could not refill the stream of {}", sounds_[static_cast<std::size_t>(v.sound)].name);
      break;
    }
    device_->queue(v.source, b);
    v.streamQueued.push_back(n);
    v.streamRead += n;
    added = true;
  }
  if (added && !device_->playing(v.source)) device_->play(v.source);  // ran dry: go on
}

void Mixer::feedStreams() {
  if (!device_) return;
  for (Voice& v : voices_)
    if (v.active && streamed(v)) feed(v);
}

// A free slot, or the one the newcomer may take: the lowest priority, oldest first.
int Mixer::takeSlot(int priority) {
  int victim = -1;
  for (int i = 0; i < voiceCount(); ++i) {
    const Voice& v = voices_[static_cast<std::size_t>(i)];
    // An ended voice needs no halt: starting the next sound resets its source and queue.
    if (!sounding(v)) return i;
    if (victim < 0) {
      victim = i;
      continue;
    }
    const Voice& w = voices_[static_cast<std::size_t>(victim)];
    // With priorities 5, 2, 2 and serials 7, 9, 8 the third voice is chosen. A newcomer of
    // priority 2 takes it, since equals may replace each other; one of priority 1 is turned away.
    if (v.priority < w.priority || (v.priority == w.priority && v.serial < w.serial)) victim = i;
  }
  if (victim < 0 || voices_[static_cast<std::size_t>(victim)].priority > priority) return -1;
  halt(voices_[static_cast<std::size_t>(victim)]);
  return victim;
}

VoiceId Mixer::play(int sound, const PlayParams& p) {
  if (sound < 0 || sound >= soundCount()) {
    log::debugf("audio: cannot play sound {}: there is no such sound", sound);
    return kNoVoice;
  }
  const double length = soundLength(sound);
  double offset = std::max(p.offset, 0.0);
  // A looped sound of 3 s asked to start at 7 starts at 1.
  if (p.loop && length > 0) offset = std::fmod(offset, length);
  // A sound with nothing to play finishes at once: its id is fresh and already stale.
  if (length <= 0 || offset >= length) return VoiceId::make(0, ++serial_);

  const int slot = takeSlot(p.priority);
  if (slot < 0) return kNoVoice;
  Voice& v = voices_[static_cast<std::size_t>(slot)];
  const double t = now();
  v.serial = ++serial_;
  v.active = true;
  v.sound = sound;
  v.priority = p.priority;
  v.loop = p.loop;
  v.pitch = std::clamp(p.pitch, kMinPitch, kMaxPitch);
  // Drops the fade of the slot's last voice; the zero-length fade then puts the gain at p.gain at
  // once.
  v.gain = Fade{};
  v.gain.set(t, p.gain, 0);
  v.startClock = t;
  v.startOffset = offset;
  // Needs v.sound and v.gain in place. Group and master are already in it, so the sound does not
  // start with a burst at the wrong level.
  v.pushedGain = effective(v, t);
  if (device_ && streamed(v))
    startStream(v, static_cast<std::int64_t>(offset * sounds_[static_cast<std::size_t>(sound)].stream->rate()));
  else if (device_) {
    // Must come before the buffer is read on the next line. Loading happens inside this call, so
    // the first play of such a sound can take longer.
    if (sounds_[static_cast<std::size_t>(sound)].deferred) loadDeferred(sounds_[static_cast<std::size_t>(sound)]);
    device_->start(v.source, sounds_[static_cast<std::size_t>(sound)].buffer, v.loop, static_cast<float>(v.pitch),
                   static_cast<float>(v.pushedGain), static_cast<float>(offset));
  }
  return VoiceId::make(slot, v.serial);
}

VoiceId Mixer::play(std::string_view name, const PlayParams& params) {
  const int s = find(name);
  return s == kNoSound ? kNoVoice : play(s, params);
}

VoiceId Mixer::restart(int sound, const PlayParams& params) {
  // Stops every voice playing this sound, not just the latest.
  stopSound(sound);
  return play(sound, params);
}

bool Mixer::isPlaying(VoiceId id) const {
  const Voice* v = live(id);
  return v && sounding(*v);
}

bool Mixer::isPlaying(int sound) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.active && v.sound == sound && sounding(v); });
}

int Mixer::soundOf(VoiceId id) const { return isPlaying(id) ? live(id)->sound : kNoSound; }

void Mixer::stop(VoiceId id) {
  if (Voice* v = live(id)) halt(*v);
}

void Mixer::stopSound(int sound) {
  for (Voice& v : voices_)
    if (v.active && v.sound == sound) halt(v);
}

void Mixer::stopAll() {
  for (Voice& v : voices_)
    if (v.active) halt(v);
}

int Mixer::playingCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return sounding(v); }));
}

double Mixer::position(VoiceId id) const {
  const Voice* v = live(id);
  if (!v || !sounding(*v)) return 0;
  if (device_ && streamed(*v)) {
    const PcmSource& src = *sounds_[static_cast<std::size_t>(v->sound)].stream;
    const std::int64_t at = v->streamBase + device_->sampleOffset(v->source);
    // A loop of 1000 samples with streamBase 2400 and a device offset of 150 stands at 2550 % 1000
    // = 550.
    return static_cast<double>(v->loop ? at % src.length() : std::min(at, src.length())) / src.rate();
  }
  if (device_) return device_->offset(v->source);
  const double pos = silentPosition(*v, now());
  return v->loop ? std::fmod(pos, soundLength(v->sound)) : pos;
}

void Mixer::setPosition(VoiceId id, double seconds) {
  Voice* v = live(id);
  if (!v || !sounding(*v)) return;
  const double length = soundLength(v->sound);
  seconds = std::max(seconds, 0.0);
  if (v->loop) seconds = std::fmod(seconds, length);
  // Only a sound that does not loop gets here; moving it to or past its end finishes it.
  if (seconds >= length) {
    halt(*v);
    return;
  }
  if (device_ && streamed(*v)) {
    // A stream moves by rebuilding its queue from the new place, and startStream sets the source
    // to this gain, so it is brought up to date first.
    v->pushedGain = effective(*v, now());
    startStream(*v, static_cast<std::int64_t>(seconds * sounds_[static_cast<std::size_t>(v->sound)].stream->rate()));
  } else if (device_) {
    device_->setOffset(v->source, static_cast<float>(seconds));
  }
  v->startOffset = seconds;
  v->startClock = now();
}

double Mixer::pitch(VoiceId id) const {
  const Voice* v = live(id);
  return v && sounding(*v) ? v->pitch : 1.0;
}

void Mixer::setPitch(VoiceId id, double pitch) {
  Voice* v = live(id);
  if (!v || !sounding(*v)) return;
  // Silent timing: restart the reckoning from here at the new speed.
  const double t = now();
  // Uses the old pitch, so it must come before v->pitch changes. After 4 s at pitch 1 the offset
  // is 4, and 3 s more at pitch 2 lead to 10.
  v->startOffset = silentPosition(*v, t);
  v->startClock = t;
  v->pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  if (device_) device_->setPitch(v->source, static_cast<float>(v->pitch));
}

// ---- gains ------------------------------------------------------------------------------
double Mixer::effective(const Voice& v, double t) const {
  // The three levels multiply: a voice at 0.5 in a group at 0.8 under a master of 1 sounds at 0.4.
  return v.gain.at(t) * groups_[static_cast<int>(soundGroup(v.sound))].at(t) * master_.at(t);
}

void Mixer::pushGains() {
  const double t = now();
  for (Voice& v : voices_) {
    if (!v.active) continue;
    const double g = effective(v, t);
    // A finished fade returns its exact target, so the comparison holds and the device gets no
    // further calls.
    if (g == v.pushedGain) continue;
    v.pushedGain = g;
    if (device_) device_->setGain(v.source, static_cast<float>(g));
  }
}

void Mixer::setGain(VoiceId id, double gain, double fadeMs) {
  Voice* v = live(id);
  if (!v || !sounding(*v)) return;
  v->gain.set(now(), gain, fadeMs / 1000.0);
  pushGains();
}

double Mixer::gain(VoiceId id) const {
  const Voice* v = live(id);
  // The voice's own level, without group and master.
  return v && sounding(*v) ? v->gain.at(now()) : 0.0;
}

void Mixer::setGroupGain(Group group, double gain, double fadeMs) {
  // Voices started later take this level too, as play() reads the group's fade.
  groups_[static_cast<int>(group)].set(now(), gain, fadeMs / 1000.0);
  pushGains();
}

double Mixer::groupGain(Group group) const { return groups_[static_cast<int>(group)].at(now()); }

void Mixer::setMasterGain(double gain, double fadeMs) {
  master_.set(now(), gain, fadeMs / 1000.0);
  pushGains();
}

double Mixer::masterGain() const { return master_.at(now()); }

double Mixer::effectiveGain(VoiceId id) const {
  const Voice* v = live(id);
  if (!v || !sounding(*v)) return 0;
  // With a device this is the gain last pushed, which trails a running fade until the next push.
  return device_ ? device_->gain(v->source) : effective(*v, now());
}

// ---- update / render --------------------------------------------------------------------
void Mixer::update() {
  // Streams come first, so a queue that ran dry is going again before its voice is judged. Gains
  // go last and skip the voices just retired.
  feedStreams();
  for (Voice& v : voices_)
    if (v.active && !sounding(v)) v.active = false;
  pushGains();
}

void Mixer::render(std::span<float> stereo) {
  if (device_ && device_->isLoopback()) {
    // In pieces short enough that no stream's queue runs dry between refills, whatever
    // length the caller asks for (at the highest pitch a queue lasts an eighth of a second).
    constexpr std::size_t kPiece = 2 * 1024;
    // A request for 5000 floats is mixed as 2048, 2048 and 904. Gains are not pushed here, so a
    // fade moves only as often as update() is called between renders.
    for (std::size_t at = 0; at < stereo.size(); at += kPiece) {
      feedStreams();
      device_->render(stereo.subspan(at, std::min(kPiece, stereo.size() - at)));
    }
  } else {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
  }
  // Counted after mixing, and for a silent loopback mixer as well, so its voices still advance and
  // end.
  if (options_.output == Output::Loopback) renderedFrames_ += static_cast<std::int64_t>(stereo.size() / 2);
}

}  // namespace fw::audio
