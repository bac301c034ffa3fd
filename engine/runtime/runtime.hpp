#pragma once
// Runtime: the instances, the current room and the frame loop.
//
// Sections:
//   rooms       room list, current room, change at the end of the frame, restart, end
//   instances   create / destroy / look-ups by id and by object (children included)
//   activation  deactivate and reactivate by instance or object
//   observer    the one InstanceObserver (the collision index) told of instances and moves
//   layers      named layers, tile cells, image layers
//   views       cameras and view 0
//   systems     room systems (room_system.hpp): physics worlds, particle stores ...
//   frame       runStep() -> runDraw() -> runDrawGui() -> endFrame()
//
// Frame order: begin step, timelines, alarms, step, animation (may fire animation end),
// end step; room systems step after the begin step, step or end step pass, as each one's
// phase says; then draw (by depth, higher first, ties in a stable order: layers, then room
// systems, then instances; instances in creation order), draw end; interface draw
// (instances and room systems by depth), interface draw end; then endFrame() removes
// destroyed instances and ended systems and carries out a requested room change, restart
// or end of game.
//
// Iteration rules: every event pass walks instances in creation order; instances created
// during a pass are not visited by that pass; a destroyed instance runs its destroy and
// clean-up events at once, is absent to every look-up from then on, and is freed when no
// pass is walking the list. Deactivated instances get no events and are absent to every
// look-up except findAny() and activation.
//
// Cost: a pass visits only the instances whose object has its event (events.hpp keeps one
// list per event); the timeline and animation passes visit only the instances that have
// set a timeline or a sprite (the write joins them to the pass's list); the draw order is kept from frame to frame and only instances whose
// depth changed are sorted again (draw_order.hpp); a death costs its slot's reclaim, and
// dead entries leave the lists in one sweep once they are a quarter of them.
//
// Room change: room end for every active instance; non-persistent instances then run
// clean-up and are removed (deactivated non-persistent ones are dropped without events);
// persistent instances stay, a deactivated persistent instance stays deactivated and
// keeps living across the change (it gets no room events until reactivated); then the
// room's non-persistent systems end. In the new room the system makers run, the placed
// instances are created in file order, kept systems hear their room start, then room
// start for every active instance. Restart: clean-up for every instance, every system
// ends, the restart hook (fresh run state), then the first room. End of game: game end
// for every active instance, clean-up for all, every system ends.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/runtime/assets.hpp"
#include "engine/runtime/draw_order.hpp"
#include "engine/runtime/ids.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/instance_pool.hpp"
#include "engine/runtime/object.hpp"
#include "engine/runtime/room.hpp"
#include "engine/runtime/room_system.hpp"
#include "engine/runtime/timeline.hpp"

namespace fw {

struct Layer {
  int id = -1;
  LayerDef def;
  // Which state of its tile cells this is: a number no other layer of any runtime of the
  // process has had, new when the layer is made and at each change of a cell through
  // tilemap_set or Runtime::tilesChanged. Whoever keeps a picture of the cells (a grid of
  // the walls) compares it instead of the cells.
  std::uint64_t version = 0;
};

struct Camera {
  double x = 0, y = 0, w = 320, h = 180;
  double angle = 0;
};

struct View {
  bool enabled = false;
  bool visible = true;
  int camera = 0;
  double portX = 0, portY = 0, portW = 320, portH = 180;
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // A number no other runtime of the process has had: caches keyed by runtime use it, as
  // a runtime made after another was freed may have the same address.
  std::uint64_t serial() const { return serial_; }

  // The runtime game code talks to (set by the app; tests set their own).
  static Runtime& current();
  static Runtime* currentPtr();
  static void setCurrent(Runtime* rt);

  // --- rooms ----------------------------------------------------------------------------
  int addRoom(RoomDef def);                  // answers the room index (its place in order)
  // A room known by name now and read from its file when first needed (its definition is
  // asked for or it is entered), so that starting the game does not parse every map. The
  // reader fills the definition; a reader that fails leaves an empty room of that name,
  // marked unreadable, which is never entered (see room_goto).
  using RoomReader = std::function<bool(RoomDef&)>;
  int addRoom(std::string name, RoomReader read);
  int roomCount() const { return static_cast<int>(rooms_.size()); }
  const RoomDef* roomDef(int index) const;
  int findRoom(std::string_view name) const;  // -4 and a debug line when unknown
  // Enters the given room now (start of a run). Answers false for an unknown room.
  bool start(int room = 0);
  int room() const { return room_; }
  const std::string& roomName() const;
  int room_width() const { return roomW_; }
  int room_height() const { return roomH_; }
  // Requests a room change at the end of this frame (the last request wins). A room whose
  // file could not be read is refused: the game stays where it is, with a debug line and
  // onRoomRefused (the game tells the player).
  void room_goto(int room);
  int pendingRoom() const { return pendingRoom_; }
  void game_restart() { restartPending_ = true; }
  void game_end() { endPending_ = true; }
  bool ended() const { return ended_; }
  // After the end of the game, starts it again as a restart does: the restart hook, then
  // the first room. For runs that must go on past the game's own end (the runner's
  // --restart-on-end). False, and nothing happens, unless the game has ended.
  bool restartAfterEnd();
  // Called on restart after every instance is gone and before the first room is entered.
  std::function<void()> onRestart;
  // Called when room_goto refuses a room that could not be read.
  std::function<void(int room)> onRoomRefused;
  // Called after the placed instances of a newly entered room exist, before room start.
  std::function<void(int room)> onRoomEnter;

  // --- instances ------------------------------------------------------------------------
  // Creates an instance of `object` at (x, y) on the named layer of the current room (a
  // missing layer is created at depth 0 with a debug line): class defaults, then
  // `values`, then the create event, all inside this call. -4 for an unknown object.
  InstanceId instance_create_layer(double x, double y, std::string_view layer, int object,
                                   const Record* values = nullptr);
  // The same on a layer named by id (layer_get_id): no name look-up. -4 for an unknown layer.
  InstanceId instance_create_layer(double x, double y, int layerId, int object, const Record* values = nullptr);
  InstanceId instance_create_depth(double x, double y, double depth, int object, const Record* values = nullptr);
  template <typename T>
  T* create(double x, double y, std::string_view layer = "Instances", const Record* values = nullptr) {
    return made<T>(instance_create_layer(x, y, layer, T::objectIndex(), values));
  }
  template <typename T>
  T* create(double x, double y, int layerId, const Record* values = nullptr) {
    return made<T>(instance_create_layer(x, y, layerId, T::objectIndex(), values));
  }

  // Destroys an instance: its destroy event (unless runDestroyEvent is false) and clean-up
  // run now; look-ups no longer see it. A stale or unknown id does nothing.
  void destroy(InstanceId id, bool runDestroyEvent = true);
  void destroyObject(int object, bool runDestroyEvent = true);

  // Active, live instance by id (nullptr otherwise). findAny also sees deactivated ones.
  Instance* find(InstanceId id) const;
  Instance* findAny(InstanceId id) const;
  template <typename T>
  T* get(InstanceId id) const {
    return dynamic_cast<T*>(find(id));
  }

  bool exists(InstanceId id) const { return find(id) != nullptr; }
  bool exists(int object) const { return count(object) > 0; }
  template <typename T>
  bool exists() const {
    return exists(T::objectIndex());
  }
  int count(int object) const;
  template <typename T>
  int count() const {
    return count(T::objectIndex());
  }
  // The n-th active instance of the object (children included) in creation order, or -4.
  InstanceId instance_find(int object, int n = 0) const;
  template <typename T>
  T* first() const {
    return get<T>(instance_find(T::objectIndex(), 0));
  }
  // The same through a handle kept by the caller from an earlier call: while that instance
  // lives it is answered from the handle, else the search runs and the handle follows its
  // answer (a player replaced by a new one). nullptr (and the handle none) while none exists
  // and for an object not registered (an index below 0, -1 included).
  Instance* firstKept(int object, InstanceId& kept) const;
  std::vector<InstanceId> all(int object) const;
  // Calls fn(Instance&) for every active instance of the object (children included), in
  // creation order; safe against creation and destruction inside fn. object -1: every one.
  void with(int object, const std::function<void(Instance&)>& fn) { forEach(object, fn); }
  template <typename F>
  void forEach(int object, F&& fn) {
    if (object < 0 && object != -1) return;
    PassGuard guard(*this);
    const std::size_t n = listFor(object).size();
    for (std::size_t i = 0; i < n; ++i) {
      Instance* in = listFor(object)[i];  // re-read: creation may grow the lists
      if (in->active()) fn(*in);
    }
  }
  template <typename T, typename F>
  void each(F&& fn) {
    forEach(T::objectIndex(), [&](Instance& i) { fn(static_cast<T&>(i)); });
  }
  std::size_t instanceCount() const { return live_; }  // every live instance, active or not
  // Every live instance, active or not, in creation order (for dumps and tools).
  std::vector<const Instance*> liveInstances() const;

  // --- activation -------------------------------------------------------------------------
  void deactivate(InstanceId id);
  void activate(InstanceId id);
  void deactivateObject(int object);
  void activateObject(int object);
  void activateAll();

  // --- observer -------------------------------------------------------------------------
  // Installs the runtime's one observer (replacing any other) and tells it of every live
  // instance at once, in creation order; from then on of each instance added, each change of
  // a value that places its box and each instance freed. The collision index installs itself on first use.
  void setObserver(std::unique_ptr<InstanceObserver> observer);
  InstanceObserver* observer() const { return observer_.get(); }

  // --- layers -----------------------------------------------------------------------------
  int layer_get_id(std::string_view name) const;  // -1 when the room has no such layer
  Layer* layer(int id);
  const Layer* layer(int id) const;
  const std::vector<Layer>& layers() const { return layers_; }
  int layer_create(double depth, std::string_view name);
  void layer_set_visible(int id, bool visible);
  bool layer_get_visible(int id) const;
  // Tile cells: 0 is empty; out-of-range reads answer 0, writes are ignored.
  int tilemap_get(int layerId, int cellX, int cellY) const;
  void tilemap_set(int layerId, int cellX, int cellY, int tile);
  // Code that writes a layer's def.cells directly says so here (the layer's version moves on).
  void tilesChanged(int layerId);
  // The last version given to any layer of the process: it moves on with every layer made
  // and every tile changed, so a picture of some layer's tiles that still sees the same
  // number needs no closer look.
  static std::uint64_t lastLayerVersion() { return layerVersions_; }
  int tilemap_get_at_pixel(int layerId, double px, double py) const;

  // --- views --------------------------------------------------------------------------------
  int camera_create();
  Camera* camera(int id);
  View& view(int n) { return views_[static_cast<std::size_t>(n)]; }
  const View& view(int n) const { return views_[static_cast<std::size_t>(n)]; }

  // --- room systems (room_system.hpp) ------------------------------------------------------
  // Adds a system to the current room now; its begin() runs inside this call.
  template <typename T, typename... A>
  T& addSystem(A&&... args) {
    auto made = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *made;
    adoptSystem(std::move(made));
    return ref;
  }
  // The first live system of type T (or derived from it), else nullptr.
  template <typename T>
  T* system() const {
    for (const auto& s : systems_)
      if (!s->ended_)
        if (T* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  // Ends a system now (its end() runs); it is freed at the end of the frame.
  void removeSystem(RoomSystem& s);
  std::size_t systemCount() const;  // live systems
  // Run at every room entry, before the room's placed instances are created: each adds
  // the systems the room wants (and may look for a kept persistent one first).
  using SystemMaker = std::function<void(Runtime&, const RoomDef&)>;
  void addSystemMaker(SystemMaker maker) { systemMakers_.push_back(std::move(maker)); }

  // --- timelines ------------------------------------------------------------------------
  int addTimeline(Timeline t);
  const Timeline* timeline(int index) const;

  // --- frame ----------------------------------------------------------------------------
  void runStep();
  void runDraw();
  void runDrawGui();
  void endFrame();
  // One whole frame without presenting: step, draw passes, end of frame.
  void runFrame();

  // Where a frame's time goes, pass by pass (the runtime benchmark's breakdown): while set,
  // each pass adds its wall time to its row. Off (null), a pass pays one test for it.
  struct PassTimes {
    enum Pass {
      kPrevious,    // the previous position of every instance
      kBeginStep,
      kTimelines,
      kAlarms,
      kStep,        // with the room systems after each step pass
      kAnimation,
      kEndStep,
      kDrawOrder,   // bringing the draw order up to date (depth changes sorted in)
      kDraw,        // the depth-ordered walk, with layers and systems between instances
      kDrawEnd,
      kGuiOrder,
      kDrawGui,
      kDrawGuiEnd,
      kEndFrame,    // freeing the destroyed, room changes
      kPasses
    };
    static const char* name(int pass);
    std::array<double, kPasses> ns{};
    long frames = 0;  // step passes run while set
  };
  void setPassTimes(PassTimes* times) { passTimes_ = times; }

  long frame() const { return frame_; }
  // Frame-time factor: elapsed microseconds / 1e6 * 60 (exactly 1 in fixed-step mode).
  double deltaFactor() const { return fixedStep_ ? 1.0 : frameMicros_ / 1e6 * 60.0; }
  double frameMicros() const { return fixedStep_ ? 1e6 / 60.0 : frameMicros_; }
  void setFixedStep(bool on) { fixedStep_ = on; }
  bool fixedStep() const { return fixedStep_; }
  void setFrameMicros(double us) { frameMicros_ = us; }
  // Milliseconds since the run started (derived from frames in fixed-step mode).
  double current_time() const;
  void setClockMillis(std::function<double()> clock) { clock_ = std::move(clock); }

  // Drawing hooks set by the app: the default draw of an instance with a sprite, and
  // the drawing of tile and image layers.
  std::function<void(Instance&)> drawSelfHook;
  std::function<void(const Layer&)> drawLayerHook;
  // When set, takes the place of drawLayerHook for each run of layers the draw pass draws
  // back to back (no instance, room system or anything else runs between them), in drawing
  // order: the drawer may then use what a later layer of the run paints over. A run holds
  // one layer or more; the layers stay valid until the hook returns.
  std::function<void(std::span<const Layer* const>)> drawLayerRunHook;

 private:
  struct Slot {
    InstancePtr inst;
    std::uint32_t gen = 1;
  };
  // Marks a walk over the instance lists; freeing waits until the outermost walk is over,
  // so lists never shrink under an index.
  class PassGuard {
   public:
    explicit PassGuard(Runtime& rt) : rt_(rt) { ++rt_.passDepth_; }
    ~PassGuard() {
      if (--rt_.passDepth_ == 0 && !rt_.dying_.empty()) rt_.reclaim();
    }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;

   private:
    Runtime& rt_;
  };
  // The per-event lists (creation order) the step and interface passes walk.
  enum EventList { kBeginStepList, kStepList, kEndStepList, kGuiList, kEventLists };
  // The watched lists (creation order): instances that have set a timeline, instances
  // that have set a sprite. An instance joins on the write that qualifies it and leaves
  // when the lists are swept, so a pass still checks what it serves.
  enum WatchedList { kTimelineList, kAnimatedList, kAlarmList, kWatchedLists };
  friend class Instance;
  void join(Instance& in, WatchedList which);
  void dropIdleAlarms();
  template <unsigned Lines = lines::Head, typename F>
  void walkWatched(WatchedList which, F&& fn);

  template <typename T>
  T* made(InstanceId id) const;
  InstanceId createOn(double x, double y, int layerId, double depth, bool useDepth, int object,
                      const Record* values);
  void registerInLists(Instance* in);
  void kill(Instance* in);
  void setActive(Instance& in, bool on);
  void reclaim();
  void sweep();
  void enterRoom(int room);
  void leaveRoom();
  void removeAll(bool runCleanUp);
  void applyValues(Instance& in, const Record& values);
  template <unsigned Lines = lines::Head, typename F>
  void walk(const std::vector<Instance*>& list, F&& fn);
  void drawPass(bool gui);
  void adoptSystem(std::unique_ptr<RoomSystem> s);
  void stepSystems(RoomSystem::Phase phase);
  void endSystems(bool keepPersistent);
  void freeEndedSystems();
  void advanceAnimation(Instance& in);
  void runTimeline(Instance& in);
  const std::vector<Instance*>& listFor(int object) const;

  mutable std::vector<RoomDef> rooms_;  // mutable: a room read on first need (roomDef)
  mutable std::vector<RoomReader> roomReaders_;  // beside rooms_: set until the room is read
  int room_ = -1;
  int roomW_ = 0, roomH_ = 0;
  int pendingRoom_ = -1;
  bool restartPending_ = false, endPending_ = false, ended_ = false;

  // Instances. A destroyed instance is marked dead at once; at the end of the outermost
  // walk its slot is reclaimed (O(deaths)) and its memory parked until the lists are swept
  // of dead entries, which happens once they make up a quarter of the list (amortised O(1)
  // per death).
  // The memory of pooled classes' instances, by object index (declared before the slots,
  // so that it goes after every instance).
  std::vector<std::unique_ptr<InstancePool>> pools_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> dying_;                  // slots destroyed, not yet reclaimed
  std::vector<InstancePtr> parked_;                   // reclaimed, still named by lists
  std::size_t deadInLists_ = 0;                       // dead entries left in all_
  std::size_t wholeReaders_ = 0;  // live instances whose event passes fetch them whole
  std::size_t live_ = 0;
  std::uint64_t nextSeq_ = 0;
  std::vector<Instance*> all_;                        // creation order
  std::vector<std::vector<Instance*>> byObject_;      // per object, children included
  std::array<std::vector<Instance*>, kEventLists> byEvent_;
  std::array<std::vector<Instance*>, kWatchedLists> watched_;
  DrawOrder drawOrder_{0}, guiOrder_{1};
  // Room systems in the order they were added; ended ones are freed at the end of the frame.
  std::vector<std::unique_ptr<RoomSystem>> systems_;
  std::vector<SystemMaker> systemMakers_;
  // Scratch for a draw pass: the layers and systems drawn, by depth.
  struct Backdrop {
    double depth;
    int kind;  // 0 layer, 1 system: the order at equal depth
    std::size_t index;
  };
  std::vector<Backdrop> backdrops_;
  std::vector<const Layer*> layerRun_;  // the run of layers being gathered for drawLayerRunHook
  int passDepth_ = 0;
  PassTimes* passTimes_ = nullptr;
  std::unique_ptr<InstanceObserver> observer_;

  std::vector<Layer> layers_;
  int nextLayerId_ = 0;
  std::vector<Camera> cameras_;
  std::array<View, 8> views_{};
  std::vector<Timeline> timelines_;

  long frame_ = 0;
  std::uint64_t serial_;
  static inline std::uint64_t layerVersions_ = 0;  // the last Layer::version given
  bool fixedStep_ = false;
  double frameMicros_ = 1e6 / 60.0;
  std::function<double()> clock_;
};

// T's own FW_OBJECT gives its object index, whose registered factory makes a T: the cast
// needs no search.
template <typename T>
T* Runtime::made(InstanceId id) const {
  static_assert(std::is_same_v<typename T::ObjectSelf, T>, "the class has no FW_OBJECT of its own");
  return static_cast<T*>(find(id));
}

// Shorthands for game code over the current runtime.
inline Runtime& rt() { return Runtime::current(); }
template <typename T>
inline bool instance_exists() {
  return rt().exists<T>();
}
inline bool instance_exists(InstanceId id) { return rt().exists(id); }
inline bool instance_exists(int object) { return rt().exists(object); }
template <typename T>
inline int instance_number() {
  return rt().count<T>();
}
inline void instance_destroy(InstanceId id) { rt().destroy(id); }
inline void room_goto(int room) { rt().room_goto(room); }

}  // namespace fw
