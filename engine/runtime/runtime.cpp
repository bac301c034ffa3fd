#include "engine/runtime/runtime.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace fw {

namespace {
Runtime* gCurrent = nullptr;
const std::vector<Instance*> kNoInstances;
const std::string kNoRoom;
}  // namespace

// Marks a walk over the instance lists; removal of destroyed instances waits until the
// outermost walk is over, so lists never shrink under an index.
class Runtime::PassGuard {
 public:
  explicit PassGuard(Runtime& rt) : rt_(rt) { ++rt_.passDepth_; }
  ~PassGuard() {
    if (--rt_.passDepth_ == 0 && rt_.dirty_) rt_.compact();
  }

 private:
  Runtime& rt_;
};

Runtime::Runtime() {
  cameras_.emplace_back();  // camera 0: the room's own view camera
  if (!gCurrent) gCurrent = this;
}

Runtime::~Runtime() {
  // Free instances without events: whoever wanted clean-up ran game_end first.
  for (Slot& slot : slots_)
    if (slot.inst) slot.inst->observer_ = nullptr;
  observer_.reset();
  slots_.clear();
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
      return static_cast<int>(i);
    }
  int idx = static_cast<int>(rooms_.size());
  assets().add(AssetKind::Room, def.name);
  rooms_.push_back(std::move(def));
  return idx;
}

const RoomDef* Runtime::roomDef(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= rooms_.size()) return nullptr;
  return &rooms_[static_cast<std::size_t>(index)];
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
  enterRoom(room);
  return true;
}

void Runtime::room_goto(int room) {
  if (!roomDef(room)) {
    log::debugf("room_goto: no room with index {}", room);
    return;
  }
  pendingRoom_ = room;
}

// --- instances ---------------------------------------------------------------------------

InstanceId Runtime::instance_create_layer(double x, double y, std::string_view layer, int object,
                                          const Record* values) {
  return createOn(x, y, layer, 0, false, object, values);
}

InstanceId Runtime::instance_create_depth(double x, double y, double depth, int object, const Record* values) {
  return createOn(x, y, {}, depth, true, object, values);
}

InstanceId Runtime::createOn(double x, double y, std::string_view layerName, double depth, bool useDepth,
                             int object, const Record* values) {
  const ObjectType* type = objects().get(object);
  if (!type || !type->make) {
    log::debugf("cannot create an instance of object {}: unknown object", object);
    return kNoInstance;
  }
  std::unique_ptr<Instance> made = type->make();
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

  in->rt_ = this;
  in->id_ = InstanceId::make(slot, slots_[slot].gen);
  in->object_ = object;
  in->x = in->xstart = in->xprevious = x;
  in->y = in->ystart = in->yprevious = y;
  if (useDepth) {
    in->depth = depth;
  } else {
    int lid = layer_get_id(layerName);
    if (lid < 0) {
      log::debugf("layer \"{}\" not found in room {}: created at depth 0", layerName, roomName());
      lid = layer_create(0, layerName);
    }
    in->layer_ = std::string(layerName);
    in->depth = layer(lid)->def.depth;
  }
  registerInList(in);
  if (values) applyValues(*in, *values);
  in->created_ = true;
  InstanceId id = in->id_;
  in->create();
  return id;
}

void Runtime::registerInList(Instance* in) {
  all_.push_back(in);
  in->observer_ = observer_.get();
  if (observer_) observer_->added(*in);
  if (byObject_.size() < objects().size()) byObject_.resize(objects().size());
  const ObjectType* t = objects().get(in->object_);
  byObject_[static_cast<std::size_t>(in->object_)].push_back(in);
  for (int a : t->ancestors) byObject_[static_cast<std::size_t>(a)].push_back(in);
}

void Runtime::applyValues(Instance& in, const Record& values) {
  for (const auto& [k, v] : values) in.setVar(k, v);
}

void Runtime::destroy(InstanceId id, bool runDestroyEvent) {
  Instance* in = findAny(id);
  if (!in) return;
  in->dead_ = true;
  dirty_ = true;
  PassGuard guard(*this);  // the events below may walk lists; free only afterwards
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

std::vector<InstanceId> Runtime::all(int object) const {
  std::vector<InstanceId> out;
  if (object < 0 && object != -1) return out;
  for (Instance* in : listFor(object))
    if (in->active()) out.push_back(in->id_);
  return out;
}

void Runtime::with(int object, const std::function<void(Instance&)>& fn) {
  if (object < 0 && object != -1) return;
  PassGuard guard(*this);
  const std::size_t n = listFor(object).size();
  for (std::size_t i = 0; i < n; ++i) {
    Instance* in = listFor(object)[i];  // re-read: creation may grow the list
    if (in->active()) fn(*in);
  }
}

void Runtime::eachActive(const std::function<void(Instance&)>& fn) { with(-1, fn); }

std::size_t Runtime::instanceCount() const {
  std::size_t n = 0;
  for (Instance* in : all_)
    if (!in->dead_) ++n;
  return n;
}

std::vector<const Instance*> Runtime::liveInstances() const {
  std::vector<const Instance*> out;
  for (Instance* in : all_)
    if (!in->dead_) out.push_back(in);
  return out;
}

void Runtime::compact() {
  if (passDepth_ > 0) return;
  dirty_ = false;
  auto dead = [](Instance* in) { return in->dead_; };
  all_.erase(std::remove_if(all_.begin(), all_.end(), dead), all_.end());
  for (auto& list : byObject_) list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
  for (std::uint32_t s = 0; s < slots_.size(); ++s) {
    Slot& slot = slots_[s];
    if (slot.inst && slot.inst->dead_) {
      if (observer_) observer_->removed(*slot.inst);
      slot.inst.reset();
      ++slot.gen;
      freeSlots_.push_back(s);
    }
  }
}

// --- observer -----------------------------------------------------------------------------

void Runtime::setObserver(std::unique_ptr<InstanceObserver> observer) {
  observer_ = std::move(observer);
  for (Instance* in : all_) {
    in->observer_ = observer_.get();
    if (observer_) observer_->added(*in);
  }
}

// --- activation ---------------------------------------------------------------------------

void Runtime::deactivate(InstanceId id) {
  if (Instance* in = findAny(id)) in->active_ = false;
}

void Runtime::activate(InstanceId id) {
  if (Instance* in = findAny(id)) in->active_ = true;
}

void Runtime::deactivateObject(int object) {
  if (object < 0) return;
  for (Instance* in : listFor(object))
    if (!in->dead_) in->active_ = false;
}

void Runtime::activateObject(int object) {
  if (object < 0) return;
  for (Instance* in : listFor(object))
    if (!in->dead_) in->active_ = true;
}

void Runtime::activateAll() {
  for (Instance* in : all_)
    if (!in->dead_) in->active_ = true;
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
  l->def.cells[static_cast<std::size_t>(cy) * static_cast<std::size_t>(l->def.cols) + static_cast<std::size_t>(cx)] = tile;
}

int Runtime::tilemap_get_at_pixel(int layerId, double px, double py) const {
  const Layer* l = layer(layerId);
  if (!l || l->def.type != LayerType::Tiles || l->def.cellW <= 0 || l->def.cellH <= 0) return 0;
  if (px < 0 || py < 0) return 0;
  return tilemap_get(layerId, static_cast<int>(std::floor(px / l->def.cellW)),
                     static_cast<int>(std::floor(py / l->def.cellH)));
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

void Runtime::runStep() {
  ++frame_;
  // Image layers drift by their own speeds (pixels per step).
  for (Layer& l : layers_)
    if (l.def.type == LayerType::Image) {
      l.def.xoffset += l.def.hspeed;
      l.def.yoffset += l.def.vspeed;
    }
  eachActive([](Instance& in) {
    in.xprevious = in.x;
    in.yprevious = in.y;
  });
  eachActive([](Instance& in) { in.beginStep(); });
  eachActive([this](Instance& in) { runTimeline(in); });
  eachActive([](Instance& in) {
    for (int a = 0; a < 12; ++a) {
      if (in.alarm[static_cast<std::size_t>(a)] > 0 && --in.alarm[static_cast<std::size_t>(a)] == 0) {
        in.alarm[static_cast<std::size_t>(a)] = -1;
        in.alarmEvent(a);
        if (!in.active()) return;
      }
    }
  });
  eachActive([](Instance& in) { in.step(); });
  eachActive([this](Instance& in) { advanceAnimation(in); });
  eachActive([](Instance& in) { in.endStep(); });
}

void Runtime::drawPass(bool gui) {
  // One depth order for layers and instances: higher depth first; at equal depth layers
  // come before instances and each keeps its own order.
  struct Item {
    double depth;
    const Layer* layer;
    Instance* inst;
  };
  std::vector<Item> items;
  items.reserve(all_.size() + layers_.size());
  if (!gui)
    for (const Layer& l : layers_)
      if (l.def.visible && l.def.type != LayerType::Instances) items.push_back({l.def.depth, &l, nullptr});
  for (Instance* in : all_)
    if (in->active() && in->visible) items.push_back({in->depth, nullptr, in});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.layer && !b.layer;
  });
  PassGuard guard(*this);
  for (const Item& it : items) {
    if (it.layer) {
      if (drawLayerHook) drawLayerHook(*it.layer);
    } else if (it.inst->active()) {
      gui ? it.inst->drawGui() : it.inst->draw();
    }
  }
  for (const Item& it : items)
    if (it.inst && it.inst->active()) gui ? it.inst->drawGuiEnd() : it.inst->drawEnd();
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
  compact();
  if (endPending_ && !ended_) {
    eachActive([](Instance& in) { in.gameEnd(); });
    removeAll(true);
    ended_ = true;
    return;
  }
  if (restartPending_) {
    restartPending_ = false;
    pendingRoom_ = -1;
    removeAll(true);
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

void Runtime::removeAll(bool runCleanUp) {
  {
    PassGuard guard(*this);
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Instance* in = all_[i];
      if (in->dead_) continue;
      in->dead_ = true;
      dirty_ = true;
      if (runCleanUp) in->cleanUp();
    }
  }
  compact();
  // Instances made by clean-up events are removed as well.
  if (instanceCount() > 0) removeAll(false);
}

void Runtime::leaveRoom() {
  eachActive([](Instance& in) { in.roomEnd(); });
  {
    PassGuard guard(*this);
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Instance* in = all_[i];
      if (in->dead_ || in->persistent) continue;
      bool wasActive = in->active_;
      in->dead_ = true;
      dirty_ = true;
      if (wasActive) in->cleanUp();
    }
  }
  compact();
}

void Runtime::enterRoom(int room) {
  const RoomDef& def = rooms_[static_cast<std::size_t>(room)];
  room_ = room;
  roomW_ = def.width;
  roomH_ = def.height;
  layers_.clear();
  for (const LayerDef& ld : def.layers) {
    Layer l;
    l.id = nextLayerId_++;
    l.def = ld;
    layers_.push_back(std::move(l));
  }
  // Persistent instances keep their layer by name; a room without it gets one at their depth.
  for (Instance* in : all_)
    if (!in->dead_ && !in->layer_.empty() && layer_get_id(in->layer_) < 0) layer_create(in->depth, in->layer_);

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

  for (const PlacedInstance& p : def.instances) {
    int obj = objects().find(p.object);
    if (obj == noone) {
      log::debugf("room {}: placed instance of unknown object \"{}\" skipped", def.name, p.object);
      continue;
    }
    instance_create_layer(p.x, p.y, p.layer, obj, p.values.isRecord() ? &p.values.rec() : nullptr);
  }
  if (onRoomEnter) onRoomEnter(room);
  eachActive([](Instance& in) { in.roomStart(); });
}

double Runtime::current_time() const {
  if (fixedStep_ || !clock_) return static_cast<double>(frame_) * 1000.0 / 60.0;
  return clock_();
}

}  // namespace fw
