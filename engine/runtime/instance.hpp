#pragma once
// Instance: the base of every object of the game. It carries the built-in state the game
// reads and writes (position, depth, sprite and animation, alarms ...) and one virtual
// method per event. An object overrides the events it has; an override that wants its
// parent's behaviour calls the parent's method explicitly.
//
// Lifetime: made by Runtime::create (which applies the creation values after the class's
// own defaults, then runs create() inside the creating call); destroyed by
// Runtime::destroy (destroy and clean-up events run at once, the memory goes when the
// current event pass is over). Refer to other instances by InstanceId, never by pointer.
//
// The values that place the collision box (x, y, sprite_index, mask_index, image_xscale,
// image_yscale, image_angle) are watched values: they read and compute as plain numbers, and a
// write that changes one tells the runtime's InstanceObserver (the collision index), so an
// index of boxes is never behind a move, however the code reached the instance.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "engine/runtime/events.hpp"
#include "engine/runtime/fields.hpp"
#include "engine/runtime/ids.hpp"

namespace fw {

class DrawOrder;
class Instance;
class Runtime;
class StateMachine;

// Hears of the instances of one runtime (Runtime::setObserver): each instance as it joins
// the runtime's lists (in creation order, before its creation values and create event),
// each change to one of the values that place its box, and each instance just before its memory goes.
class InstanceObserver {
 public:
  virtual ~InstanceObserver() = default;
  virtual void added(Instance& in) = 0;
  virtual void boxChanged(Instance& in) = 0;
  virtual void removed(Instance& in) = 0;
};

// A built-in value whose changes someone must hear of. Reads, converts and takes arithmetic
// as the T it holds; a write that changes the value tells the instance it belongs to (see
// Watch). It holds nothing but the value: the instance is found from the member's own
// place in it (each Watch names one member of Instance), so the built-ins the frame passes
// read of every instance fit their first cache line. It lives only as that member: it is
// not copied (`auto v = in.x` does not compile; write `double v = in.x`). Where a `T&` or a
// deduced template argument is needed (std::min, an out-parameter), read the value:
// `in.x.get()`.
template <typename T, Watch F>
class WatchedValue {
 public:
  explicit WatchedValue(T v) : v_(v) {}
  WatchedValue(const WatchedValue&) = delete;
  WatchedValue& operator=(const WatchedValue& o) { return set(o.v_); }
  WatchedValue& operator=(T v) { return set(v); }

  operator T() const { return v_; }
  T get() const { return v_; }

  WatchedValue& operator+=(T d) { return set(v_ + d); }
  WatchedValue& operator-=(T d) { return set(v_ - d); }
  WatchedValue& operator*=(T d) { return set(v_ * d); }
  WatchedValue& operator/=(T d) { return set(v_ / d); }
  WatchedValue& operator++() { return set(v_ + 1); }
  WatchedValue& operator--() { return set(v_ - 1); }
  T operator++(int) {
    const T old = v_;
    set(v_ + 1);
    return old;
  }
  T operator--(int) {
    const T old = v_;
    set(v_ - 1);
    return old;
  }

 private:
  friend class Instance;
  inline WatchedValue& set(T v);
  inline Instance& owner();
  // Sets the value without telling anyone; answers whether it changed (Instance::moveTo
  // tells once for two of them).
  bool setQuiet(T v) {
    const bool changed = !(v == v_);
    v_ = v;
    return changed;
  }

  T v_;
};

// The twelve alarm counters (frames left; -1 off). They read as ints; a write of a count
// above 0 tells the owner, whose runtime then counts it down in its alarm pass, which visits
// only the instances with an alarm running.
class Alarms {
 public:
  static constexpr std::size_t kCount = 12;
  class Ref {
   public:
    operator int() const { return a_.v_[i_]; }
    Ref& operator=(int v) {
      a_.set(i_, v);
      return *this;
    }
    Ref& operator=(const Ref& o) { return *this = static_cast<int>(o); }

   private:
    friend class Alarms;
    Ref(Alarms& a, std::size_t i) : a_(a), i_(i) {}
    Alarms& a_;
    std::size_t i_;
  };

  Alarms() { v_.fill(-1); }
  Alarms(const Alarms&) = delete;
  Alarms& operator=(const Alarms&) = delete;

  Ref operator[](std::size_t i) { return Ref(*this, i); }
  int operator[](std::size_t i) const { return v_[i]; }
  static constexpr std::size_t size() { return kCount; }
  std::array<int, kCount>::const_iterator begin() const { return v_.begin(); }
  std::array<int, kCount>::const_iterator end() const { return v_.end(); }
  bool anyRunning() const {
    bool any = false;
    for (int a : v_) any |= a > 0;
    return any;
  }

 private:
  friend class Runtime;  // counts down without telling itself
  // One step of the alarm pass when no alarm rings in it: every running alarm counts down at
  // once (no event runs, so the order they count in is not seen), the twelve read as three
  // vectors of four. Idle: none is running; Due: one would ring, so nothing was counted and
  // the pass counts them down in order, ringing each that reaches 0.
  enum class Step { Idle, Counted, Due };
  Step countDownUnlessDue() {
    using Four = int __attribute__((vector_size(16)));
    static_assert(sizeof(v_) == 3 * sizeof(Four));
    Four v[3];
    std::memcpy(v, v_.data(), sizeof v);
    const Four running = (v[0] > 0) | (v[1] > 0) | (v[2] > 0);  // -1 where true
    const Four due = (v[0] == 1) | (v[1] == 1) | (v[2] == 1);
    if ((running[0] | running[1] | running[2] | running[3]) == 0) return Step::Idle;
    if ((due[0] | due[1] | due[2] | due[3]) != 0) return Step::Due;
    for (Four& f : v) f += f > 0;  // adds -1 to each running alarm
    std::memcpy(v_.data(), v, sizeof v);
    return Step::Counted;
  }
  inline void set(std::size_t i, int v);
  inline Instance& owner();  // found from its place in Instance, as a WatchedValue's
  std::array<int, kCount> v_;
};

class alignas(64) Instance {
 public:
  Instance() = default;
  virtual ~Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  // --- built-in state -------------------------------------------------------------
  // The first line (the class starts on a cache line) holds all an event pass reads of
  // every instance's built-in state: the class's table, position, depth, the previous
  // position (which the first pass of a step writes), the creation number, the slot and the
  // runtime's flags. The second holds the alarms, for the alarm pass, which visits only the
  // instances that have one running. The third holds the sprite and its frame, for the
  // animation pass. A pass over many thousands of instances then touches this one line and
  // the object's own fields, hence the runtime's private members among the public ones here.
  WatchedValue<double, Watch::X> x{0};
  WatchedValue<double, Watch::Y> y{0};
  double depth = 0;                     // higher draws first (further back)
  double xprevious = 0, yprevious = 0;  // position at the start of the frame's step

 private:
  std::uint64_t seq_ : 44 = 0;   // creation number (draw ties keep creation order)
  std::uint64_t slot_ : 20 = 0;  // id_'s slot, read by the draw orders' walk

 public:
  bool visible = true;

 private:
  bool active_ = true;
  bool dead_ = false;
  std::uint8_t listed_ : 3 = 0;         // the runtime's watched lists it is in (kTimelines ...)
  std::uint8_t lines_ : 5 = 0;          // lines event passes ask for ahead (ObjectType::eventReach)
  std::uint32_t events_ : 16 = ev::All;  // its object's events
  std::uint32_t observed_ : 1 = 0;       // observer_ is set

 public:
  Alarms alarm;  // frames left; -1 off; fires when it reaches 0

 private:
  InstanceObserver* observer_ = nullptr;  // the runtime's, once this instance is in its lists
  InstanceId id_;

 public:
  WatchedValue<int, Watch::Sprite> sprite_index{-1};
  WatchedValue<int, Watch::Mask> mask_index{-1};  // collision mask sprite; -1: the sprite itself
  double image_index = 0;  // frame position (real)
  double image_speed = 1;  // multiplier of the sprite's frames per second
  // Timeline playback (see timeline.hpp). Setting an index tells the runtime, whose
  // timeline pass visits only the instances that have set one.
  // (The small members sit together, so that no padding makes the class a line longer.)
  WatchedValue<int, Watch::Timeline> timeline_index{-1};
  bool timeline_running = false;
  bool timeline_loop = false;
  bool persistent = false;        // lives across room changes
  int image_blend = 16777215;     // colour, red in the low byte
  double xstart = 0, ystart = 0;  // position at creation
  WatchedValue<double, Watch::XScale> image_xscale{1};
  WatchedValue<double, Watch::YScale> image_yscale{1};
  WatchedValue<double, Watch::Angle> image_angle{0};  // degrees, counter-clockwise
  double image_alpha = 1;
  double timeline_position = 0;
  double timeline_speed = 1;

  // --- identity ---------------------------------------------------------------------
  InstanceId id() const { return id_; }
  int object_index() const { return object_; }
  const std::string& object_name() const;
  bool isA(int objectIndex) const;      // this object or a descendant of it
  // The instance layer it was created on ("" and -1 when created at a depth).
  const std::string& layer() const;
  int layer_id() const { return layerId_; }
  bool alive() const { return !dead_; }
  bool active() const { return active_ && !dead_; }
  Runtime& runtime() const { return *rt_; }

  // --- events -----------------------------------------------------------------------
  virtual void create() {}
  virtual void destroyEvent() {}
  virtual void cleanUp() {}
  virtual void beginStep() {}
  virtual void step() {}
  virtual void endStep() {}
  virtual void draw() { draw_self(); }  // with a sprite and no draw event, draw the sprite
  virtual void drawEnd() {}
  virtual void drawGui() {}
  virtual void drawGuiEnd() {}
  virtual void alarmEvent(int /*n*/) {}
  virtual void roomStart() {}
  virtual void roomEnd() {}
  virtual void animationEnd() {}
  virtual void userEvent(int /*n*/) {}
  virtual void gameEnd() {}

  // Moves to (nx, ny) with one notice to whoever hears of box changes, where `x = nx;
  // y = ny;` gives two: for movers that change both every step.
  void moveTo(double nx, double ny) {
    const bool movedX = x.setQuiet(nx), movedY = y.setQuiet(ny);
    if (movedX || movedY) boxChanged();
  }

  // Draws the instance's sprite with its own frame, scale, angle, blend and alpha.
  void draw_self();
  // Destroys this instance (destroy and clean-up events run now).
  void instance_destroy();

  // --- variables by name --------------------------------------------------------------
  // Lists this object's named fields; overrides call their parent's first.
  virtual void bindFields(Fields& f);
  // The state machine shown in dumps, if the object has one.
  virtual const StateMachine* stateMachine() const { return nullptr; }
  // The state machine held in the variable of that name, for data that names it (a quest's
  // "getCurrentState"). "StateMachine" names the one above; an object with more machines
  // answers its other names too.
  virtual const StateMachine* stateMachineNamed(std::string_view variable) const {
    return variable == "StateMachine" ? stateMachine() : nullptr;
  }

  // A field by name, else a dynamic variable, else undefined.
  //
  // The slow accessor, on purpose: it walks the object's fields comparing names (some forty
  // on the dungeon player) and copies the answer into a Value. It is for where data leaves
  // C++: dialogue functions, dumps, input scripts, saves, room files' creation values. A
  // step or draw event never reads another instance this way; it keeps that instance's
  // handle (Runtime::firstKept, a field of InstanceId) and reads its typed fields (through
  // an interface its class offers, where the reader's module is below it), and names a
  // sprite, object or sound through a kept index (named.hpp). Every call tells the meter of
  // by-name look-ups (engine/core/by_name.hpp), which lists the ones made inside step and
  // draw events in each dump ("byNameInEvents").
  Value getVar(std::string_view name);
  // Sets a field by name (false and a debug line when the value's kind does not fit);
  // a name the object does not declare becomes a dynamic variable.
  bool setVar(std::string_view name, const Value& v);
  bool hasVar(std::string_view name);
  const Record& dynamicVars() const { return vars_; }

  // Sprite size and box at the instance's scale (0 without a sprite).
  double sprite_width() const;
  double sprite_height() const;

 private:
  friend class Runtime;
  friend void prefetchWhole(const Instance* in);
  friend class DrawOrder;
  friend class Alarms;
  template <typename T, Watch F>
  friend class WatchedValue;
  // The runtime's watched lists: instances with a timeline, instances with a sprite
  // (whose animation advances), instances with an alarm running. Joined on the write that
  // qualifies the instance, left when the runtime sweeps its lists (and the alarm list when
  // its pass finds many idle).
  static constexpr std::uint8_t kTimelines = 1, kAnimated = 2, kAlarms = 4;
  // The observer is read only when there is one (its pointer lies beyond the first line).
  void boxChanged() {
    if (observed_) observer_->boxChanged(*this);
  }
  void setObserver(InstanceObserver* o) {
    observer_ = o;
    observed_ = o != nullptr;
  }
  // A sprite set on an instance not in the animated list joins it (the list drops those
  // left without a sprite when it is swept).
  void spriteChanged() {
    if (!(listed_ & kAnimated) && sprite_index.get() >= 0) joinAnimated();
  }
  void timelineChanged() {
    if (!(listed_ & kTimelines) && timeline_index.get() >= 0) joinTimelines();
  }
  void joinAnimated();
  void joinTimelines();
  void joinAlarms();

  static constexpr std::size_t offsetOf(Watch f);
  static constexpr std::size_t alarmsOffset();

  Runtime* rt_ = nullptr;
  int object_ = -1;
  int layerId_ = -1;
  bool created_ = false;  // create event has run
  Record vars_;
};

// The lines of an instance a pass asks for ahead of time (see "built-in state"): the first
// (the class's table, position, depth, the runtime's flags), the second (alarms, placed
// depths), and the first line of the object's own fields, which follow Instance's.
namespace lines {
// Frames: image_index's line. Whole: every line, for instances whose class asks for it
// (ObjectType::eventReach).
inline constexpr unsigned Head = 1, Second = 2, Own = 8, Frames = 16, Whole = 32;
}

inline void prefetchInstance(const Instance* in, unsigned which = lines::Head | lines::Second) {
  static_assert(sizeof(Instance) % 64 == 0, "Own names the first line after the built-in state");
  // Six lines: every pass over thousands of instances pays for each line more.
  static_assert(sizeof(Instance) <= 6 * 64, "the built-in state grew by a cache line");
  const char* p = reinterpret_cast<const char*>(in);
  if (which & lines::Head) __builtin_prefetch(p);
  if (which & lines::Second) __builtin_prefetch(p + 64);
  if (which & lines::Own) __builtin_prefetch(p + sizeof(Instance));
  if (which & lines::Frames) __builtin_prefetch(&in->image_index);
}

// Every line of the instance after its first two, up to kWholeLines: for passes that run
// the class's own code. Reads the instance's first line, so that line should be on its way.
inline void prefetchWhole(const Instance* in) {
  constexpr unsigned kWholeLines = 24;
  const char* p = reinterpret_cast<const char*>(in);
  const unsigned n = in->lines_ < kWholeLines ? in->lines_ : kWholeLines;
  for (unsigned k = 2; k < n; ++k) __builtin_prefetch(p + 64 * k);
}

// Where each watched member lies in Instance: its owner is that far before it. (offsetof
// of a class with virtual functions is one every compiler we build with gives; the
// assertions below hold the first line to what the passes read.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr std::size_t Instance::offsetOf(Watch f) {
  switch (f) {
    case Watch::X: return offsetof(Instance, x);
    case Watch::Y: return offsetof(Instance, y);
    case Watch::Sprite: return offsetof(Instance, sprite_index);
    case Watch::Mask: return offsetof(Instance, mask_index);
    case Watch::XScale: return offsetof(Instance, image_xscale);
    case Watch::YScale: return offsetof(Instance, image_yscale);
    case Watch::Angle: return offsetof(Instance, image_angle);
    case Watch::Timeline: return offsetof(Instance, timeline_index);
  }
  return 0;
}
constexpr std::size_t Instance::alarmsOffset() { return offsetof(Instance, alarm); }
static_assert(offsetof(Instance, yprevious) + sizeof(double) <= 48, "position and depth fill the first line");
static_assert(offsetof(Instance, alarm) == 64, "the alarms begin the second line");
#pragma GCC diagnostic pop
static_assert(ev::All < (1u << 16), "an instance keeps its object's events in 16 bits");

Instance& Alarms::owner() { return *reinterpret_cast<Instance*>(reinterpret_cast<char*>(this) - Instance::alarmsOffset()); }

void Alarms::set(std::size_t i, int v) {
  v_[i] = v;
  if (v > 0 && !(owner().listed_ & Instance::kAlarms)) owner().joinAlarms();
}

template <typename T, Watch F>
Instance& WatchedValue<T, F>::owner() {
  return *reinterpret_cast<Instance*>(reinterpret_cast<char*>(this) - Instance::offsetOf(F));
}

template <typename T, Watch F>
WatchedValue<T, F>& WatchedValue<T, F>::set(T v) {
  const bool changed = !(v == v_);
  v_ = v;
  if (changed) {
    if constexpr (F == Watch::Timeline) {
      owner().timelineChanged();
    } else {
      owner().boxChanged();
      if constexpr (F == Watch::Sprite) owner().spriteChanged();
    }
  }
  return *this;
}

}  // namespace fw
