#include "engine/runtime/runtime.hpp"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/by_name.hpp"
#include "engine/core/log.hpp"

namespace fw {

namespace {
// The object of the instance whose event asked for a name (the meter of by_name.hpp).
const std::string& objectOf(const void* who) { return static_cast<const Instance*>(who)->object_name(); }
using byname::Event;
}  // namespace


namespace {
Runtime* gCurrent = nullptr;
constexpr std::size_t kPrefetchAhead = 32;
const std::vector<Instance*> kNoInstances;
const std::string kNoRoom;
std::uint64_t gRuntimes = 0;

// Adds the time from its making to its end to one row of the pass times, when they are kept.
class PassTimer {
 public:
  PassTimer(Runtime::PassTimes* times, Runtime::PassTimes::Pass pass) : times_(times), pass_(pass) {
    if (times_) start_ = std::chrono::steady_clock::now();
  }
  ~PassTimer() { stop(); }
  PassTimer(const PassTimer&) = delete;
  PassTimer& operator=(const PassTimer&) = delete;
  void stop() {
    if (!times_) return;
    times_->ns[pass_] += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start_).count();
    times_ = nullptr;
  }

 private:
  Runtime::PassTimes* times_;
  Runtime::PassTimes::Pass pass_;
  std::chrono::steady_clock::time_point start_;
};
}  // namespace

const char* Runtime::PassTimes::name(int pass) {
  static constexpr const char* kNames[kPasses] = {"previous", "begin_step", "timelines",    "alarms",   "step",
                                                  "animation", "end_step",  "draw_order",   "draw",     "draw_end",
                                                  "gui_order", "draw_gui",  "draw_gui_end", "end_frame"};
  return pass >= 0 && pass < kPasses ? kNames[pass] : "";
}

Runtime::Runtime() : serial_(++gRuntimes) {
  cameras_.emplace_back();  // camera 0: the room's own view camera
  if (!gCurrent) gCurrent = this;
}

Runtime::~Runtime() {
  // Free instances without events: whoever wanted clean-up ran game_end first.
  for (Slot& slot : slots_)
    if (slot.inst) slot.inst->setObserver(nullptr);
  observer_.reset();
  slots_.clear();
  parked_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

Runtime& Runtime::current() { return *gCurrent; }
Runtime* Runtime::currentPtr() { return gCurrent; }
void Runtime::setCurrent(Runtime* rt) { gCurrent = rt; }

// --- rooms -------------------------------------------------------------------------------

int Runtime::addRoom(RoomDef def) {
  for (std::size_t i = 0; i < rooms_.size(); ++i)
    if (rooms_[i].name == def.name) {
      rooms_[i] = std::move(def);
      roomReaders_[i] = nullptr;
      return static_cast<int>(i);
    }
  int idx = static_cast<int>(rooms_.size());
  assets().add(AssetKind::Room, def.name);
  rooms_.push_back(std::move(def));
  roomReaders_.emplace_back();
  return idx;
}

int Runtime::addRoom(std::string name, RoomReader read) {
  RoomDef def;
  def.name = std::move(name);
  const int idx = addRoom(std::move(def));
  roomReaders_[static_cast<std::size_t>(idx)] = std::move(read);
  return idx;
}

const RoomDef* Runtime::roomDef(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= rooms_.size()) return nullptr;
  const std::size_t i = static_cast<std::size_t>(index);
  if (roomReaders_[i]) {
    // Read once: the reader is dropped first, so a reader that asks for its own room cannot loop.
    const RoomReader read = std::move(roomReaders_[i]);
    roomReaders_[i] = nullptr;
    RoomDef& def = rooms_[i];
    const std::string name = def.name;
    if (!read(def)) {
      def = RoomDef{};
      def.unreadable = true;
    }
    def.name = name;
  }
  return &rooms_[i];
}

int Runtime::findRoom(std::string_view name) const {
  for (std::size_t i = 0; i < rooms_.size(); ++i)
    if (rooms_[i].name == name) return static_cast<int>(i);
  log::debugf("unknown room \"{}\"", name);
  return noone;
}

const std::string& Runtime::roomName() const {
  const RoomDef* d = roomDef(room_);
  return d ? d->name : kNoRoom;
}

bool Runtime::start(int room) {
  if (!roomDef(room)) {
    log::debugf("cannot start in room {}: no such room", room);
    return false;
  }
  if (roomDef(room)->unreadable) {
    log::debugf("cannot start in room {}: its file could not be read", roomDef(room)->name);
    return false;
  }
  enterRoom(room);
  return true;
}

void Runtime::room_goto(int room) {
  const RoomDef* def = roomDef(room);
  if (!def) {
    log::debugf("room_goto: no room with index {}", room);
    return;
  }
  if (def->unreadable) {
    log::debugf("room_goto: room {} cannot be entered, its file could not be read; staying in {}", def->name,
                roomName());
    if (onRoomRefused) onRoomRefused(room);
    return;
  }
  pendingRoom_ = room;
}

// --- instances ---------------------------------------------------------------------------

InstanceId Runtime::instance_create_layer(double x, double y, std::string_view layer, int object,
                                          const Record* values) {
  int lid = layer_get_id(layer);
  if (lid < 0 && objects().get(object)) {
    log::debugf("layer \"{}\" not found in room {}: created at depth 0", layer, roomName());
    lid = layer_create(0, layer);
  }
  return createOn(x, y, lid, 0, false, object, values);
}

InstanceId Runtime::instance_create_layer(double x, double y, int layerId, int object, const Record* values) {
  if (!layer(layerId)) {
    log::debugf("cannot create object {} on layer {}: no such layer in room {}", object, layerId, roomName());
    return kNoInstance;
  }
  return createOn(x, y, layerId, 0, false, object, values);
}

InstanceId Runtime::instance_create_depth(double x, double y, double depth, int object, const Record* values) {
  return createOn(x, y, -1, depth, true, object, values);
}

InstanceId Runtime::createOn(double x, double y, int layerId, double depth, bool useDepth, int object,
                             const Record* values) {
  const ObjectType* type = objects().get(object);
  if (!type || (!type->construct && !type->make)) {
    log::debugf("cannot create an instance of object {}: unknown object", object);
    return kNoInstance;
  }
  InstancePtr made;
  if (type->construct) {
    const std::size_t o = static_cast<std::size_t>(object);
    if (pools_.size() <= o) pools_.resize(o + 1);
    if (!pools_[o]) pools_[o] = std::make_unique<InstancePool>(type->size);
    InstancePool& pool = *pools_[o];
    void* at = pool.take();
    try {
      made = InstancePtr(type->construct(at), InstanceDeleter{&pool});
    } catch (...) {
      pool.give(at);
      throw;
    }
  } else {
    made = InstancePtr(type->make().release(), InstanceDeleter{});
  }
  Instance* in = made.get();

  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[slot].inst = std::move(made);
  ++live_;

  in->rt_ = this;
  in->id_ = InstanceId::make(slot, slots_[slot].gen);
  in->slot_ = slot;
  in->object_ = object;
  in->events_ = type->events;
  in->lines_ = static_cast<std::uint8_t>(std::min<std::size_t>((type->eventReach + 63) / 64, 31));
  if (in->lines_) ++wholeReaders_;
  in->seq_ = nextSeq_++;
  in->x = in->xstart = in->xprevious = x;
  in->y = in->ystart = in->yprevious = y;
  if (useDepth) {
    in->depth = depth;
  } else {
    in->layerId_ = layerId;
    in->depth = layer(layerId)->def.depth;
  }
  registerInLists(in);
  if (values) applyValues(*in, *values);
  in->created_ = true;
  InstanceId id = in->id_;
  const auto notAPass = byname::PassScope::other();
  in->create();
  return id;
}

void Runtime::registerInLists(Instance* in) {
  all_.push_back(in);
  in->setObserver(observer_.get());
  if (observer_) observer_->added(*in);
  if (byObject_.size() < objects().size()) byObject_.resize(objects().size());
  const ObjectType* t = objects().get(in->object_);
  byObject_[static_cast<std::size_t>(in->object_)].push_back(in);
  for (int a : t->ancestors) byObject_[static_cast<std::size_t>(a)].push_back(in);
  const std::uint32_t e = in->events_;
  if (e & ev::BeginStep) byEvent_[kBeginStepList].push_back(in);
  if (e & ev::Step) byEvent_[kStepList].push_back(in);
  if (e & ev::EndStep) byEvent_[kEndStepList].push_back(in);
  if (e & (ev::DrawGui | ev::DrawGuiEnd)) byEvent_[kGuiList].push_back(in);
  // Set by the class's own defaults, before the instance knew its runtime.
  if (in->sprite_index >= 0) join(*in, kAnimatedList);
  if (in->timeline_index >= 0) join(*in, kTimelineList);
  if (in->alarm.anyRunning()) join(*in, kAlarmList);
}

// Watched lists stay in creation order: an instance older than the last one listed goes
// to its place (the lists are short, and joining late is rare).
void Runtime::join(Instance& in, WatchedList which) {
  const std::uint8_t bit = which == kTimelineList   ? Instance::kTimelines
                           : which == kAnimatedList ? Instance::kAnimated
                                                    : Instance::kAlarms;
  if (in.dead_ || (in.listed_ & bit)) return;
  in.listed_ |= bit;
  std::vector<Instance*>& list = watched_[which];
  if (list.empty() || list.back()->seq_ < in.seq_) {
    list.push_back(&in);
    return;
  }
  const auto at = std::upper_bound(list.begin(), list.end(), in.seq_,
                                   [](std::uint64_t seq, const Instance* o) { return seq < o->seq_; });
  list.insert(at, &in);
}

void Runtime::applyValues(Instance& in, const Record& values) {
  for (const auto& [k, v] : values) in.setVar(k, v);
}

// Marks the instance dead: absent to look-ups from now on, freed by reclaim().
void Runtime::kill(Instance* in) {
  in->dead_ = true;
  --live_;
  ++deadInLists_;
  dying_.push_back(in->id_.slot());
  drawOrder_.forget(in->id_.slot());
  if (in->events_ & (ev::DrawGui | ev::DrawGuiEnd)) guiOrder_.forget(in->id_.slot());
}

void Runtime::destroy(InstanceId id, bool runDestroyEvent) {
  Instance* in = findAny(id);
  if (!in) return;
  kill(in);
  PassGuard guard(*this);  // the events below may walk lists; free only afterwards
  const auto notAPass = byname::PassScope::other();
  if (runDestroyEvent) in->destroyEvent();
  in->cleanUp();
}

void Runtime::destroyObject(int object, bool runDestroyEvent) {
  for (InstanceId id : all(object)) destroy(id, runDestroyEvent);
}

Instance* Runtime::findAny(InstanceId id) const {
  if (!id.valid()) return nullptr;
  std::uint32_t s = id.slot();
  if (s >= slots_.size()) return nullptr;
  const Slot& slot = slots_[s];
  if (slot.gen != id.gen() || !slot.inst || slot.inst->dead_) return nullptr;
  return slot.inst.get();
}

Instance* Runtime::find(InstanceId id) const {
  Instance* in = findAny(id);
  return in && in->active_ ? in : nullptr;
}

const std::vector<Instance*>& Runtime::listFor(int object) const {
  if (object < 0) return all_;
  if (static_cast<std::size_t>(object) >= byObject_.size()) return kNoInstances;
  return byObject_[static_cast<std::size_t>(object)];
}

int Runtime::count(int object) const {
  if (object < 0 && object != -1) return 0;
  int n = 0;
  for (Instance* in : listFor(object))
    if (in->active()) ++n;
  return n;
}

InstanceId Runtime::instance_find(int object, int n) const {
  if (object < 0 && object != -1) return kNoInstance;
  for (Instance* in : listFor(object))
    if (in->active() && n-- == 0) return in->id_;
  return kNoInstance;
}

Instance* Runtime::firstKept(int object, InstanceId& kept) const {
  if (object < 0) {  // an object not registered (-1 included: no instance is its)
    kept = kNoInstance;
    return nullptr;
  }
  if (Instance* in = find(kept)) return in;
  kept = instance_find(object, 0);
  return find(kept);
}

std::vector<InstanceId> Runtime::all(int object) const {
  std::vector<InstanceId> out;
  if (object < 0 && object != -1) return out;
  for (Instance* in : listFor(object))
    if (in->active()) out.push_back(in->id_);
  return out;
}

std::vector<const Instance*> Runtime::liveInstances() const {
  std::vector<const Instance*> out;
  out.reserve(live_);
  for (Instance* in : all_)
    if (!in->dead_) out.push_back(in);
  return out;
}

// Frees the slots of the instances destroyed since the last call: each slot's generation
// grows (old ids stay dead) and it goes back to the free list. Their memory waits in
// parked_ until the lists are swept.
void Runtime::reclaim() {
  if (passDepth_ > 0) return;
  for (std::uint32_t s : dying_) {
    Slot& slot = slots_[s];
    if (InstanceObserver* o = slot.inst->observer_) o->removed(*slot.inst);
    slot.inst->setObserver(nullptr);  // nothing reaches it any more
    if (slot.inst->lines_) --wholeReaders_;
    parked_.push_back(std::move(slot.inst));
    ++slot.gen;
    freeSlots_.push_back(s);
  }
  dying_.clear();
  if (deadInLists_ * 4 >= all_.size()) sweep();
}

void Runtime::dropIdleAlarms() {
  std::erase_if(watched_[kAlarmList], [](Instance* in) {
    if (!in->dead_ && in->alarm.anyRunning()) return false;
    in->listed_ &= static_cast<std::uint8_t>(~Instance::kAlarms);
    return true;
  });
}

void Runtime::sweep() {
  auto dead = [](Instance* in) { return in->dead_; };
  auto drop = [&](std::vector<Instance*>& list) { list.erase(std::remove_if(list.begin(), list.end(), dead), list.end()); };
  drop(all_);
  for (auto& list : byObject_) drop(list);
  for (auto& list : byEvent_) drop(list);
  // The watched lists also lose the instances that no longer have what the pass serves.
  std::erase_if(watched_[kTimelineList], [](Instance* in) {
    if (!in->dead_ && in->timeline_index >= 0) return false;
    in->listed_ &= static_cast<std::uint8_t>(~Instance::kTimelines);
    return true;
  });
  std::erase_if(watched_[kAnimatedList], [](Instance* in) {
    if (!in->dead_ && in->sprite_index >= 0) return false;
    in->listed_ &= static_cast<std::uint8_t>(~Instance::kAnimated);
    return true;
  });
  dropIdleAlarms();
  parked_.clear();
  deadInLists_ = 0;
}

// --- observer -----------------------------------------------------------------------------

void Runtime::setObserver(std::unique_ptr<InstanceObserver> observer) {
  observer_ = std::move(observer);
  for (Instance* in : all_) {
    in->setObserver(in->dead_ ? nullptr : observer_.get());  // the dead are gone already
    if (in->observer_) in->observer_->added(*in);
  }
}

// --- activation ---------------------------------------------------------------------------

void Runtime::setActive(Instance& in, bool on) {
  in.active_ = on;
  drawOrder_.setOff(in.id_.slot(), !on);
  guiOrder_.setOff(in.id_.slot(), !on);
}

void Runtime::deactivate(InstanceId id) {
  if (Instance* in = findAny(id)) setActive(*in, false);
}

void Runtime::activate(InstanceId id) {
  if (Instance* in = findAny(id)) setActive(*in, true);
}

void Runtime::deactivateObject(int object) {
  if (object < 0) return;
  for (Instance* in : listFor(object))
    if (!in->dead_) setActive(*in, false);
}

void Runtime::activateObject(int object) {
  if (object < 0) return;
  for (Instance* in : listFor(object))
    if (!in->dead_) setActive(*in, true);
}

void Runtime::activateAll() {
  for (Instance* in : all_)
    if (!in->dead_) setActive(*in, true);
}

// --- layers --------------------------------------------------------------------------------

int Runtime::layer_get_id(std::string_view name) const {
  for (const Layer& l : layers_)
    if (l.def.name == name) return l.id;
  return -1;
}

Layer* Runtime::layer(int id) {
  for (Layer& l : layers_)
    if (l.id == id) return &l;
  return nullptr;
}

const Layer* Runtime::layer(int id) const {
  for (const Layer& l : layers_)
    if (l.id == id) return &l;
  return nullptr;
}

int Runtime::layer_create(double depth, std::string_view name) {
  Layer l;
  l.id = nextLayerId_++;
  l.version = ++layerVersions_;
  l.def.type = LayerType::Instances;
  l.def.name = std::string(name);
  l.def.depth = depth;
  layers_.push_back(std::move(l));
  return layers_.back().id;
}

void Runtime::layer_set_visible(int id, bool visible) {
  if (Layer* l = layer(id)) l->def.visible = visible;
}

bool Runtime::layer_get_visible(int id) const {
  const Layer* l = layer(id);
  return l && l->def.visible;
}

int Runtime::tilemap_get(int layerId, int cx, int cy) const {
  const Layer* l = layer(layerId);
  if (!l || l->def.type != LayerType::Tiles) return 0;
  if (cx < 0 || cy < 0 || cx >= l->def.cols || cy >= l->def.rows) return 0;
  return l->def.cells[static_cast<std::size_t>(cy) * static_cast<std::size_t>(l->def.cols) + static_cast<std::size_t>(cx)];
}

void Runtime::tilemap_set(int layerId, int cx, int cy, int tile) {
  Layer* l = layer(layerId);
  if (!l || l->def.type != LayerType::Tiles) return;
  if (cx < 0 || cy < 0 || cx >= l->def.cols || cy >= l->def.rows) return;
  int& cell = l->def.cells[static_cast<std::size_t>(cy) * static_cast<std::size_t>(l->def.cols) + static_cast<std::size_t>(cx)];
  if (cell == tile) return;
  cell = tile;
  l->version = ++layerVersions_;
}

void Runtime::tilesChanged(int layerId) {
  if (Layer* l = layer(layerId)) l->version = ++layerVersions_;
}

int Runtime::tilemap_get_at_pixel(int layerId, double px, double py) const {
  const Layer* l = layer(layerId);
  if (!l || l->def.type != LayerType::Tiles || l->def.cellW <= 0 || l->def.cellH <= 0) return 0;
  // Outside the layer (NaN included) before any cast: a far or broken coordinate must not
  // become an out-of-range integer.
  if (!(px >= 0) || !(py >= 0)) return 0;
  const double cx = std::floor(px / l->def.cellW), cy = std::floor(py / l->def.cellH);
  if (cx >= l->def.cols || cy >= l->def.rows) return 0;
  return tilemap_get(layerId, static_cast<int>(cx), static_cast<int>(cy));
}

// --- views -----------------------------------------------------------------------------------

int Runtime::camera_create() {
  cameras_.emplace_back();
  return static_cast<int>(cameras_.size()) - 1;
}

Camera* Runtime::camera(int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= cameras_.size()) return nullptr;
  return &cameras_[static_cast<std::size_t>(id)];
}

// --- timelines ---------------------------------------------------------------------------

int Runtime::addTimeline(Timeline t) {
  int idx = assets().add(AssetKind::Timeline, t.name);
  if (timelines_.size() <= static_cast<std::size_t>(idx)) timelines_.resize(static_cast<std::size_t>(idx) + 1);
  timelines_[static_cast<std::size_t>(idx)] = std::move(t);
  return idx;
}

const Timeline* Runtime::timeline(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= timelines_.size()) return nullptr;
  return &timelines_[static_cast<std::size_t>(index)];
}

void Runtime::runTimeline(Instance& in) {
  const Timeline* tl = timeline(in.timeline_index);
  if (!tl || !in.timeline_running || in.timeline_speed <= 0) return;
  const double pos = in.timeline_position;
  const double next = pos + in.timeline_speed;
  for (auto it = tl->moments.lower_bound(static_cast<int>(std::ceil(pos))); it != tl->moments.end(); ++it) {
    if (it->first >= next) break;
    it->second(in);
    // A moment that jumps (sets the position) or stops the timeline ends this step's run.
    if (in.timeline_position != pos || !in.timeline_running || !in.alive()) return;
  }
  in.timeline_position = next;
  if (in.timeline_loop && in.timeline_position > tl->lastMoment()) in.timeline_position = 0;
}

// --- frame ---------------------------------------------------------------------------------

void Runtime::advanceAnimation(Instance& in) {
  const SpriteMeta* m = assets().sprite(in.sprite_index);
  if (!m || m->frames <= 0 || m->fps == 0 || in.image_speed == 0) return;
  in.image_index += m->fps / 60.0 * in.image_speed;
  const double frames = m->frames;
  if (in.image_index >= frames) {
    in.image_index = std::fmod(in.image_index, frames);
    in.animationEnd();
  } else if (in.image_index < 0) {
    in.image_index = frames + std::fmod(in.image_index, frames);
    if (in.image_index >= frames) in.image_index = 0;
    in.animationEnd();
  }
}

// Walks `list` in creation order over the instances active when reached; instances made
// during the walk are not visited (the count is taken first, the list re-read by index).
// Instances live apart in memory: asking early for the lines the pass reads of the next
// ones (Lines, see prefetchInstance) keeps a walk over thousands of them from waiting on
// each in turn.
//
// The step pass (Lines has Whole) runs the class's main code. For classes whose events read
// fields all over the instance (ObjectType::eventReach), it asks halfway there for every
// line of it, the count read from its first line, asked for earlier; while no such instance
// lives, nothing is read for it.
template <unsigned Lines, typename F>
void Runtime::walk(const std::vector<Instance*>& list, F&& fn) {
  PassGuard guard(*this);
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kPrefetchAhead < list.size()) prefetchInstance(list[i + kPrefetchAhead], Lines);
    if constexpr ((Lines & lines::Whole) != 0)
      if (wholeReaders_ && i + kPrefetchAhead / 2 < list.size()) prefetchWhole(list[i + kPrefetchAhead / 2]);
    Instance* in = list[i];
    if (in->active()) fn(*in);
  }
}

// Walks a watched list as walk() does its list: creation order, the instances active when
// reached, none made during the walk. An instance may join the list during the walk (a
// moment or an event sets another's timeline or sprite): one older than the walk's place
// is served next frame, one younger is reached this pass, as in a walk over all of them.
template <unsigned Lines, typename F>
void Runtime::walkWatched(WatchedList which, F&& fn) {
  std::vector<Instance*>& list = watched_[which];
  if (list.empty()) return;
  PassGuard guard(*this);
  const std::uint64_t madeBefore = nextSeq_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i + kPrefetchAhead < list.size()) prefetchInstance(list[i + kPrefetchAhead], Lines);
    Instance* in = list[i];
    if (in->seq_ >= madeBefore) break;  // the rest were made during the walk
    if (!in->active()) continue;
    const std::size_t size = list.size();
    fn(*in);
    if (list.size() != size)  // joined ahead of or behind this one: find its place again
      i = static_cast<std::size_t>(
          std::lower_bound(list.begin(), list.end(), in->seq_,
                           [](const Instance* o, std::uint64_t seq) { return o->seq_ < seq; }) -
          list.begin());
  }
}

void Runtime::runStep() {
  ++frame_;
  // Image layers drift by their own speeds (pixels per step).
  for (Layer& l : layers_)
    if (l.def.type == LayerType::Image) {
      l.def.xoffset += l.def.hspeed;
      l.def.yoffset += l.def.vspeed;
    }
  using P = PassTimes;
  if (passTimes_) ++passTimes_->frames;
  constexpr unsigned kEvent = lines::Head | lines::Own;
  {
    PassTimer t(passTimes_, P::kPrevious);
    // Written only where they differ (bit for bit, so -0 and NaN are copied as they are):
    // the line of an instance that stood still stays clean, and is not written back.
    walk<lines::Head>(all_, [](Instance& in) {
      const double x = in.x, y = in.y;
      if (std::bit_cast<std::uint64_t>(in.xprevious) != std::bit_cast<std::uint64_t>(x)) in.xprevious = x;
      if (std::bit_cast<std::uint64_t>(in.yprevious) != std::bit_cast<std::uint64_t>(y)) in.yprevious = y;
    });
  }
  {
    PassTimer t(passTimes_, P::kBeginStep);
    walk<kEvent>(byEvent_[kBeginStepList], [](Instance& in) {
      const byname::PassScope pass(Event::beginStep, &in, objectOf);
      in.beginStep();
    });
    stepSystems(RoomSystem::Phase::AfterBeginStep);
  }
  {
    PassTimer t(passTimes_, P::kTimelines);
    walkWatched(kTimelineList, [this](Instance& in) {
      if (in.timeline_index >= 0) runTimeline(in);
    });
  }
  PassTimer alarms(passTimes_, P::kAlarms);
  std::size_t idle = 0;
  walkWatched<lines::Head | lines::Second>(kAlarmList, [&idle](Instance& in) {
    // Alarms count down on every instance that has one running; only objects with an alarm
    // event hear them.
    switch (in.alarm.countDownUnlessDue()) {
      case Alarms::Step::Idle:
        ++idle;
        return;
      case Alarms::Step::Counted:
        return;
      case Alarms::Step::Due:
        break;
    }
    const bool hears = (in.events_ & ev::Alarm) != 0;
    std::array<int, Alarms::kCount>& alarm = in.alarm.v_;
    for (std::size_t a = 0; a < alarm.size(); ++a) {
      if (alarm[a] > 0 && --alarm[a] == 0) {
        alarm[a] = -1;
        if (!hears) continue;
        in.alarmEvent(static_cast<int>(a));
        if (!in.active()) return;
      }
    }
  });
  // Instances whose alarms have all run out leave the list once they are half of it.
  if (idle * 2 > watched_[kAlarmList].size()) dropIdleAlarms();
  alarms.stop();
  {
    PassTimer t(passTimes_, P::kStep);
    walk<kEvent | lines::Whole>(byEvent_[kStepList], [](Instance& in) {
      const byname::PassScope pass(Event::step, &in, objectOf);
      in.step();
    });
    stepSystems(RoomSystem::Phase::AfterStep);
  }
  {
    PassTimer t(passTimes_, P::kAnimation);
    walkWatched<lines::Head | lines::Frames>(kAnimatedList, [this](Instance& in) {
      if (in.sprite_index >= 0) advanceAnimation(in);
    });
  }
  PassTimer t(passTimes_, P::kEndStep);
  walk<kEvent>(byEvent_[kEndStepList], [](Instance& in) {
    const byname::PassScope pass(Event::endStep, &in, objectOf);
    in.endStep();
  });
  stepSystems(RoomSystem::Phase::AfterEndStep);
}

// One depth order for layers, room systems and instances: higher depth first; at equal
// depth layers, then systems, then instances; layers in room order, systems in the order
// they were added, instances in creation order. Who is drawn is settled when the pass
// begins (active and visible then); an instance destroyed or deactivated during the pass
// is skipped when its turn comes, as is a system ended during it.
void Runtime::drawPass(bool gui) {
  using P = PassTimes;
  DrawOrder& order = gui ? guiOrder_ : drawOrder_;
  PassTimer ordering(passTimes_, gui ? P::kGuiOrder : P::kDrawOrder);
  order.update(gui ? byEvent_[kGuiList] : all_);
  backdrops_.clear();
  if (!gui)
    for (std::size_t i = 0; i < layers_.size(); ++i)
      if (layers_[i].def.visible && layers_[i].def.type != LayerType::Instances)
        backdrops_.push_back({layers_[i].def.depth, 0, i});
  for (std::size_t i = 0; i < systems_.size(); ++i)
    if (!systems_[i]->ended_ && systems_[i]->visible) backdrops_.push_back({systems_[i]->depth, 1, i});
  std::stable_sort(backdrops_.begin(), backdrops_.end(), [](const Backdrop& a, const Backdrop& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.kind < b.kind;
  });

  ordering.stop();

  PassTimer drawing(passTimes_, gui ? P::kDrawGui : P::kDraw);
  PassGuard guard(*this);
  std::size_t bi = 0;
  // Layers next to one another in the order are drawn as one run when the run hook is set:
  // a run ends at a room system and where the backdrops give way to an instance.
  auto drawLayerRun = [&] {
    if (layerRun_.empty()) return;
    drawLayerRunHook(std::span<const Layer* const>(layerRun_));
    layerRun_.clear();
  };
  auto drawBackdropsDownTo = [&](double depth) {
    for (; bi < backdrops_.size() && backdrops_[bi].depth >= depth; ++bi) {
      const Backdrop& b = backdrops_[bi];
      if (b.kind == 0) {
        if (drawLayerRunHook) {
          layerRun_.push_back(&layers_[b.index]);
        } else if (drawLayerHook) {
          drawLayerHook(layers_[b.index]);
        }
      } else if (RoomSystem& s = *systems_[b.index]; !s.ended_) {
        drawLayerRun();
        const byname::PassScope pass(Event::system);
        gui ? s.drawGui(*this) : s.draw(*this);
      }
    }
    drawLayerRun();
  };
  // Without a sprite hook the default draw does nothing, so only objects with their own
  // draw event are called.
  const bool selfDraw = !gui && static_cast<bool>(drawSelfHook);
  const std::span<const DrawOrder::Entry> entries = order.entries();
  // Depth order is not memory order: asking early for the instances a few entries ahead
  // keeps the pass from waiting on each in turn. Whether one is still drawn is the order's
  // mark (destruction and deactivation during the pass set it), so the walk reads only the
  // instance's first line (its class's table) and what its draw event reads.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i + kPrefetchAhead < entries.size()) prefetchInstance(entries[i + kPrefetchAhead].in, lines::Head | lines::Own);
    if (wholeReaders_ && i + kPrefetchAhead / 2 < entries.size()) prefetchWhole(entries[i + kPrefetchAhead / 2].in);
    const DrawOrder::Entry& e = entries[i];
    drawBackdropsDownTo(e.depth());
    if (!order.drawn(e) || (!e.draws() && !selfDraw)) continue;
    const byname::PassScope pass(gui ? Event::drawGui : Event::draw, e.in, objectOf);
    gui ? e.in->drawGui() : e.in->draw();
  }
  drawBackdropsDownTo(-std::numeric_limits<double>::infinity());
  drawing.stop();
  PassTimer ending(passTimes_, gui ? P::kDrawGuiEnd : P::kDrawEnd);
  for (const DrawOrder::Entry& e : entries)
    if (e.ends() && order.drawn(e)) {
      const byname::PassScope pass(gui ? Event::drawGuiEnd : Event::drawEnd, e.in, objectOf);
      gui ? e.in->drawGuiEnd() : e.in->drawEnd();
    }
}

// --- room systems ----------------------------------------------------------------------------

void Runtime::adoptSystem(std::unique_ptr<RoomSystem> s) {
  RoomSystem& ref = *s;
  systems_.push_back(std::move(s));
  ref.begin(*this);
}

void Runtime::removeSystem(RoomSystem& s) {
  if (s.ended_) return;
  s.ended_ = true;
  s.end(*this);
}

std::size_t Runtime::systemCount() const {
  std::size_t n = 0;
  for (const auto& s : systems_)
    if (!s->ended_) ++n;
  return n;
}

void Runtime::stepSystems(RoomSystem::Phase phase) {
  const std::size_t n = systems_.size();  // systems added while stepping wait for the next step
  for (std::size_t i = 0; i < n; ++i) {
    RoomSystem& s = *systems_[i];
    if (!s.ended_ && s.phase == phase) {
      const byname::PassScope pass(Event::system);
      s.step(*this);
    }
  }
}

void Runtime::endSystems(bool keepPersistent) {
  for (std::size_t i = 0; i < systems_.size(); ++i) {  // end() may add or end others
    RoomSystem& s = *systems_[i];
    if (!(keepPersistent && s.persistent)) removeSystem(s);
  }
  freeEndedSystems();
}

void Runtime::freeEndedSystems() {
  std::erase_if(systems_, [](const std::unique_ptr<RoomSystem>& s) { return s->ended_; });
}

void Runtime::runDraw() { drawPass(false); }
void Runtime::runDrawGui() { drawPass(true); }

void Runtime::runFrame() {
  runStep();
  runDraw();
  runDrawGui();
  endFrame();
}

void Runtime::endFrame() {
  PassTimer t(passTimes_, PassTimes::kEndFrame);
  reclaim();
  freeEndedSystems();
  if (endPending_ && !ended_) {
    walk(all_, [](Instance& in) {
      if (in.events_ & ev::GameEnd) in.gameEnd();
    });
    removeAll(true);
    endSystems(false);
    ended_ = true;
    return;
  }
  if (restartPending_) {
    restartPending_ = false;
    pendingRoom_ = -1;
    removeAll(true);
    endSystems(false);
    layers_.clear();
    if (onRestart) onRestart();
    if (!rooms_.empty()) enterRoom(0);
    return;
  }
  if (pendingRoom_ >= 0) {
    int next = pendingRoom_;
    pendingRoom_ = -1;
    leaveRoom();
    enterRoom(next);
  }
}

bool Runtime::restartAfterEnd() {
  if (!ended_) return false;
  ended_ = endPending_ = restartPending_ = false;
  pendingRoom_ = -1;
  layers_.clear();
  if (onRestart) onRestart();
  if (!rooms_.empty()) enterRoom(0);
  return true;
}

void Runtime::removeAll(bool runCleanUp) {
  {
    PassGuard guard(*this);
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Instance* in = all_[i];
      if (in->dead_) continue;
      kill(in);
      if (runCleanUp) in->cleanUp();
    }
  }
  // Instances made by clean-up events are removed as well.
  if (live_ > 0) removeAll(false);
}

void Runtime::leaveRoom() {
  walk(all_, [](Instance& in) {
    if (in.events_ & ev::RoomEnd) in.roomEnd();
  });
  {
    PassGuard guard(*this);
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Instance* in = all_[i];
      if (in->dead_ || in->persistent) continue;
      bool wasActive = in->active_;
      kill(in);
      if (wasActive) in->cleanUp();
    }
  }
  endSystems(true);
}

void Runtime::enterRoom(int room) {
  const RoomDef& def = *roomDef(room);
  // Persistent instances keep their layer by name; a room without it gets one at their depth.
  std::vector<std::pair<Instance*, std::string>> keptLayers;
  for (Instance* in : all_)
    if (!in->dead_ && in->layerId_ >= 0) keptLayers.emplace_back(in, in->layer());
  room_ = room;
  roomW_ = def.width;
  roomH_ = def.height;
  layers_.clear();
  for (const LayerDef& ld : def.layers) {
    Layer l;
    l.id = nextLayerId_++;
    l.version = ++layerVersions_;
    l.def = ld;
    layers_.push_back(std::move(l));
  }
  for (auto& [in, name] : keptLayers) {
    int lid = layer_get_id(name);
    in->layerId_ = lid >= 0 ? lid : layer_create(in->depth, name);
  }

  Camera& cam = cameras_[0];
  cam = Camera{def.view0.x, def.view0.y, def.view0.w, def.view0.h, 0};
  for (View& v : views_) v = View{};
  View& v0 = views_[0];
  v0.enabled = def.view0.enabled;
  v0.camera = 0;
  v0.portX = def.view0.portX;
  v0.portY = def.view0.portY;
  v0.portW = def.view0.portW;
  v0.portH = def.view0.portH;

  const std::size_t kept = systems_.size();
  for (const SystemMaker& make : systemMakers_) make(*this, def);

  for (const PlacedInstance& p : def.instances) {
    int obj = objects().findQuiet(p.object);  // the line below names the room too
    if (obj == noone) {
      log::debugf("room {}: placed instance of unknown object \"{}\" skipped", def.name, p.object);
      continue;
    }
    instance_create_layer(p.x, p.y, p.layer, obj, p.values.isRecord() ? &p.values.rec() : nullptr);
  }
  if (onRoomEnter) onRoomEnter(room);
  for (std::size_t i = 0; i < kept; ++i)
    if (!systems_[i]->ended_) systems_[i]->roomStart(*this);
  walk(all_, [](Instance& in) {
    if (in.events_ & ev::RoomStart) in.roomStart();
  });
}

double Runtime::current_time() const {
  if (fixedStep_ || !clock_) return static_cast<double>(frame_) * 1000.0 / 60.0;
  return clock_();
}

}  // namespace fw
