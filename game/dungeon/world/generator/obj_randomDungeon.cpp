/*
 * Turns a floor plan into a playable room: painted tile layers, blocked path cells, placed
 * instances, gates and light occluders. layOut chooses between the level's fixed layout and a
 * random one, buildFloor turns that plan into lists, and generateNewDungeon writes them into the
 * room. The rooms must be in roomList before any object is made, because each object is filed
 * under its room by index. Tags registered by object name decide which objects sleep and which
 * count as enemies. The two oldest generators follow the same path with their own planner and
 * builder, and fall back to the live one when they get no plan.
 */
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"

#include <map>
#include <set>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/core/lighting/obj_bulb.hpp"
#include "game/core/props/walls_and_props.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/core/persistence/data_tables.hpp"
#include "game/dungeon/world/generator/old_floor.hpp"
#include "game/dungeon/world/generator/room_data.hpp"
#include "game/dungeon/world/run/obj_export.hpp"
#include "game/dungeon/world/run/obj_gate.hpp"
#include "game/dungeon/world/run/room_member.hpp"
#include "game/story/quest/quest_registry.hpp"

namespace fw::game {

namespace {

// Tells a placed object its room: through its typed field, or, for an object made from data
// that has none (an exit, a prop), as a variable its scripts and the dumps read.
void joinRoom(Instance& in, int room) {
  if (auto* m = dynamic_cast<RoomMember*>(&in)) m->joinRoom(room);
  else in.setVar("contRoom", Value(room));
}

// Built on first use, so a kind may register its tags during static initialisation, whatever order
// the source files are initialised in.
std::map<std::string, unsigned, std::less<>>& tagTable() {
  static std::map<std::string, unsigned, std::less<>> t;
  return t;
}

// Writes a built layer into the room's layer of that name (a room without it says so).
// `keep`: only the built layer's tiles are written over what the layer holds.
void writeLayer(Runtime& r, const char* name, const Grid<int>* cells, bool keep = false) {
  const int id = r.layer_get_id(name);
  Layer* l = r.layer(id);
  if (!l || l->def.type != LayerType::Tiles) {
    log::debugf("obj_randomDungeon: room {} has no tile layer \"{}\"", r.roomName(), name);
    return;
  }
  // The loop runs over the layer's own size, not the built grid's. With no cells given every tile
  // becomes 0, which is how a layer is cleared.
  for (int y = 0; y < l->def.rows; ++y)
    for (int x = 0; x < l->def.cols; ++x) {
      const int tile = cells ? cells->get(x, y, 0) : 0;
      // Under `keep` a 0 in the built layer means "nothing to add", so a later floor can paint
      // over the earlier one but never erase it.
      if (keep && tile == 0) continue;
      l->def.cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(l->def.cols) + static_cast<std::size_t>(x)] =
          tile;
    }
  r.tilesChanged(id);
}

// Blocks the path cells the instance's exact mask covers.
void blockUnder(Instance& in, PathGrid& grid) {
  // The bounding box only narrows the search; the exact test below decides. With 16-pixel cells, a
  // box from x 20 to 40 gives columns 1 to 2 (20/16 = 1.25, 40/16 = 2.5). An instance without a
  // box blocks nothing.
  auto box = collision::instanceBox(in);
  if (!box) return;
  const int cx0 = static_cast<int>(std::floor(box->left / dungeon::kCell));
  const int cy0 = static_cast<int>(std::floor(box->top / dungeon::kCell));
  const int cx1 = static_cast<int>(std::floor(box->right / dungeon::kCell));
  const int cy1 = static_cast<int>(std::floor(box->bottom / dungeon::kCell));
  // Each cell is tested as its own 16 pixels, from cx * 16 to cx * 16 + 15, so touching the first
  // pixel of the next cell does not count for this one. Only this instance's id is tested, so
  // whatever else stands there has no say.
  for (int cx = cx0; cx <= cx1; ++cx)
    for (int cy = cy0; cy <= cy1; ++cy)
      if (collision_rectangle(cx * 16.0, cy * 16.0, cx * 16.0 + 15, cy * 16.0 + 15, in.id(), true) != kNoInstance)
        grid.block({cx, cy});
}

// A boss room's boss that the game has no object for (a boss is named "obj_boss...").
bool isUnmadeBoss(const dungeon::CellObject& o, const std::vector<DungeonRoom>& rooms) {
  // Whether the object is really missing is not checked here; the caller asks only after its
  // lookup failed. rfind from position 0 can match only at the start of the name, which makes it a
  // prefix test.
  if (o.room < 0 || o.room >= static_cast<int>(rooms.size())) return false;
  return rooms[static_cast<std::size_t>(o.room)].type == "boss" && o.name.rfind("obj_boss", 0) == 0;
}

// A kind whose parent's parent is par_wall (the earlier generators' test for solid kinds).
bool wallGrandchild(int objectIndex) {
  // The distance must be exactly two: par_wall itself, its direct children and its
  // great-grandchildren do not pass by this test. A kind without a known parent gives false.
  const ObjectType* t = objects().get(objectIndex);
  if (!t) return false;
  const ObjectType* parent = objects().get(t->parent);
  return parent && parent->parent == par_wall::objectIndex();
}

}  // namespace

// Tags are or-ed in, so several calls for one name add up and none takes a tag away.
void tagDungeonObject(std::string_view objectName, unsigned tags) { tagTable()[std::string(objectName)] |= tags; }

unsigned dungeonObjectTags(int objectIndex) {
  unsigned tags = 0;
  const ObjectType* t = objects().get(objectIndex);
  if (!t) return 0;
  // Collects the tags of the kind and of all its ancestors, so tagging a parent covers every kind
  // derived from it, and a child cannot shed an inherited tag.
  auto add = [&](int o) {
    if (const ObjectType* ot = objects().get(o))
      if (auto it = tagTable().find(ot->name); it != tagTable().end()) tags |= it->second;
  };
  add(objectIndex);
  for (int a : t->ancestors) add(a);
  return tags;
}

DungeonRoom* dungeonRoom(int index) {
  Runtime* r = Runtime::currentPtr();
  auto* gen = r ? r->first<obj_randomDungeon>() : nullptr;
  // An index outside the list, such as kNoRoom, gives null. The pointer handed out points into
  // roomList, so it must not be held across a new floor or the clean-up, which both empty that
  // list.
  if (!gen || index < 0 || index >= static_cast<int>(gen->roomList.size())) return nullptr;
  return &gen->roomList[static_cast<std::size_t>(index)];
}

void room_activate(DungeonRoom& room) {
  // The list is not emptied, so a second call goes through the same ids again.
  for (InstanceId id : room.waitForActiList) rt().activate(id);
}

void obj_randomDungeon::create() { generateNewDungeon(false); }

namespace {

// The floor plan the generator's rules and the level ask for.
dungeon::FloorPlan layOut(const dungeon::PrefabLibrary& lib, int W, int H, bool levelLayouts, dungeon::PlanRules plan,
                          bool& fixed) {
  // Fixed and random plans draw from this one stream: after a failed fixed layout the random plan
  // starts from wherever those attempts left it.
  Random& rnd = rng(Stream::DungeonFloor);
  const bool boss = dungeonGlobal.hasBoss != 0;
  fixed = false;
  // Returns before the level row is read, since these rules take no level data; the empty level
  // only fills the parameter.
  if (plan == dungeon::PlanRules::Old3) return dungeon::planFloor(lib, {}, W, H, rnd, boss, dungeon::kPassCap, plan);
  const dungeon::DungeonLevel level = dungeon::readDungeonLevel(coreGlobal.Localdata, dungeonGlobal.dungeonLevel, lib);
  if (levelLayouts && !level.random) {
    const std::string where = fmt::format("DungeonRoomData.json \"{}\"", dungeonGlobal.dungeonLevel);
    const Value& trees = lib.fixedLayouts();
    if (!trees.rec().has(dungeonGlobal.dungeonLevel)) {
      log::debugf("{}: the level asks for a fixed layout (\"Random\" 0) and the file has none; the floor is "
                  "generated at random", where);
    } else {
      const dungeon::FixedLayout layout =
          dungeon::parseFixedLayout(trees.rec().get(dungeonGlobal.dungeonLevel), lib, where);
      dungeon::FloorPlan p = dungeon::planFixedFloor(lib, layout, W, H, rnd);
      if (p.accepted) {
        fixed = true;
        return p;
      }
      log::debugf("{}: the fixed layout cannot be placed; the floor is generated at random", where);
    }
  }
  // The plan is returned whether or not it was accepted; the caller gives up only when it holds no
  // rooms.
  dungeon::FloorPlan p = dungeon::planFloor(lib, level, W, H, rnd, boss, dungeon::kPassCap, plan);
  // Reached only by random plans, as an accepted fixed layout has returned above, so its named
  // rooms are never swapped.
  if (plan == dungeon::PlanRules::Live) dungeon::furnishOffices(p, lib, rng(Stream::DungeonFurnishing));
  return p;
}

}  // namespace

void obj_randomDungeon::generateNewDungeon(bool again) {
  Runtime& r = runtime();
  const Rules rules = this->rules();
  // Whole cells only: a room 1000 pixels wide gives 62 columns, and the last 8 pixels belong to no
  // cell.
  const int W = r.room_width() / dungeon::kCell, H = r.room_height() / dungeon::kCell;
  // The records of the rooms point into the library: it lives as long as the floor.
  auto lib = std::make_shared<dungeon::PrefabLibrary>(dungeon::parsePrefabLibrary(coreGlobal.DunRoomData));
  if (lib->size() == 0) {
    log::debugf("{}: no usable room prefabs; the night ends at once", object_name());
    return;
  }
  bool fixed = false;
  dungeon::FloorPlan plan = layOut(*lib, W, H, rules.levelLayouts, rules.plan, fixed);
  passes = plan.passes;
  fixedLayout = fixed;
  // Nothing in the room has been touched yet, so on a later call the earlier floor stays as it
  // was.
  if (plan.rooms.empty()) return;
  // Room numbers are indices into roomList, which is about to be refilled. An old object still
  // marked as room 3 would otherwise be taken for a member of the new floor's room 3.
  if (again) {
    // The earlier floor's objects and gates stay where they are, but its rooms are gone.
    for (InstanceId id : madeObjects_)
      if (Instance* in = r.findAny(id)) joinRoom(*in, dungeon::kNoRoom);
    for (InstanceId id : gates)
      if (Instance* in = r.findAny(id)) joinRoom(*in, dungeon::kNoRoom);
    // The first room's neighbours keep the states the plan was made with.
    for (dungeon::PlannedRoom& room : plan.rooms)
      room.mapState = room.type == "start" ? dungeon::kMapCurrent : dungeon::kMapUnseen;
  }
  // Must run while the plan still owns its rooms; they are moved out of it further down.
  dungeon::FloorBuild built = dungeon::buildFloor(plan, rules.build);

  // Tiles: every floor layer cleared, then written whole; a later floor leaves the carpet and
  // the floor mask of the earlier one and adds its own.
  writeLayer(r, "Tiles_1", nullptr);
  for (int l = 0; l < dungeon::kFloorLayers; ++l) {
    const bool lightOrWindow = l == dungeon::kLayerImpulseLight || l == dungeon::kLayerWindow;
    // A layer skipped here or below is not cleared either: it keeps whatever the room already has
    // on it.
    if (lightOrWindow && !rules.build.lightAndWindow) continue;
    if (l == dungeon::kLayerAntiSilhouette && !rules.build.antiSilhouette) continue;
    if (l == dungeon::kLayerGroundHallway && rules.build.hallwayOnGround) continue;
    const bool keep = again && (l == dungeon::kLayerCarpet || l == dungeon::kLayerAntiSilhouette);
    writeLayer(r, dungeon::kFloorLayerNames[l], &built.tiles.layers[static_cast<std::size_t>(l)], keep);
  }

  // A later floor goes on marking the same grid, so cells blocked by the earlier floor, whose
  // objects still stand, stay blocked.
  std::shared_ptr<PathGrid> grid = again ? dungeonGlobal.aStarMap : nullptr;
  if (!grid) grid = std::make_shared<PathGrid>(0, 0, W, H, dungeon::kCell, dungeon::kCell);
  for (int x = 0; x < W; ++x)
    for (int y = 0; y < H; ++y)
      if (built.tiles.blocked.get(x, y, 0)) grid->block({x, y});
  // Shared, not copied: the cells that walls block further down show up here too, and the grid is
  // already in place when the objects' create events run.
  dungeonGlobal.aStarMap = grid;

  roomList.clear();
  // Moves the planned part of each room into a full record. From here on the plan's own rooms are
  // spent, and only its hallways and grid are read.
  for (dungeon::PlannedRoom& p : plan.rooms) {
    DungeonRoom d;
    static_cast<dungeon::PlannedRoom&>(d) = std::move(p);
    roomList.push_back(std::move(d));
  }
  // Replaced only after the old rooms are gone, since their prefab pointers lead into the old
  // library. This member keeps the new one alive once the local pointer ends.
  library_ = lib;
  hallwayList = plan.hallways;
  dungeon = std::move(plan.grid);

  // Objects of the cells, room by room, column by column; each name looked up once.
  std::map<std::string, int, std::less<>> assetLibrary;
  const int instances = r.layer_get_id("Instances");
  for (const dungeon::CellObject& o : built.objects) {
    // `fresh` is true only the first time a name turns up, so a missing object named by forty
    // cells costs one lookup and one debug line. The -4 is overwritten at once.
    auto [it, fresh] = assetLibrary.try_emplace(o.name, -4);
    if (fresh) it->second = objects().findQuiet(o.name);
    int object = it->second;
    if (object < 0 && !isUnmadeBoss(o, roomList)) {
      if (fresh) log::debugf("{}: no object \"{}\" (in a prefab cell); none made", object_name(), o.name);
    } else if (object < 0) {
      // The exit a defeated boss would leave stands where it would have begun, so the floor
      // still has its way out.
      object = obj_export::objectIndex();
      const dungeon::Prefab* prefab = roomList[static_cast<std::size_t>(o.room)].prefab;
      log::debugf("{}: the boss \"{}\" of the prefab \"{}\" cannot be made; the exit stands at ({}, {})",
                  object_name(), o.name, prefab ? prefab->name : std::string(), o.x, o.y);
    }
    if (object < 0) continue;
    const InstanceId id = instances >= 0 ? r.instance_create_layer(o.x, o.y, instances, object)
                                         : r.instance_create_layer(o.x, o.y, "Instances", object);
    Instance* in = r.findAny(id);
    if (!in) continue;  // it removed itself in its creation
    madeObjects_.push_back(id);
    joinRoom(*in, o.room);
    DungeonRoom& room = roomList[static_cast<std::size_t>(o.room)];
    // The live rule accepts a descendant of par_wall at any depth, the earlier one grandchildren
    // only. The cells are blocked before the instance may be put to sleep below.
    if (rules.wallGrandchildOnly ? wallGrandchild(in->object_index()) : in->isA(par_wall::objectIndex()))
      blockUnder(*in, *grid);
    const unsigned tags = dungeonObjectTags(in->object_index());
    if (tags & kTagWaitForActi) {
      // Sleepers of the start room are listed too, but stay awake. The tags are separate bits, so
      // a sleeping enemy lands in both lists.
      room.waitForActiList.push_back(id);
      if (room.type != "start") r.deactivate(id);
    }
    if (tags & kTagEnemy) room.enemyList.push_back(id);
  }

  // Gates, two a hallway.
  if (!again) gatePlaces.clear();
  // Places and gate ids are appended in the same order, so entry i of gatePlaces describes entry i
  // of gates, also after a later floor has added its own.
  gatePlaces.insert(gatePlaces.end(), built.gates.begin(), built.gates.end());
  for (const dungeon::GatePlacement& g : built.gates) {
    // These values go in with the creation call, whereas an object made from a cell is told its
    // room only after it has been created.
    Record values;
    values.set("contRoom", g.room);
    values.set("gateDir", g.gateDir);
    values.set("image_angle", g.angle);
    const InstanceId id = r.instance_create_layer(g.x, g.y, "Instances", obj_gate::objectIndex(), &values);
    gates.push_back(id);
  }
  // The walls cast the shadows of the room's light host (placed before the floor).
  if (lights::LightRenderer* lr = bulbRenderer(r))
    for (const dungeon::WallOccluder& o : built.occluders) {
      // The ids are kept because clean-up needs them to take the occluders off the renderer again.
      const lights::OccluderId id = lr->addOccluder(o.x, o.y);
      for (const dungeon::OccluderEdge& e : o.edges) lr->addOccluderEdge(id, e.x1, e.y1, e.x2, e.y2);
      dungeonOccluders.push_back(id);
    }
  // Recorded even when the room has no light renderer; only the renderer's ids are then lacking.
  occluders.insert(occluders.end(), built.occluders.begin(), built.occluders.end());
  generateComplete = true;
  // The last pass is the one in use, so 3 passes report 2 thrown away.
  if (rules.tellPasses) show_message(fmt::format("Floor laid out; passes thrown away: {}", passes - 1));
}

void obj_randomDungeon::cleanUp() {
  dungeonGlobal.aStarMap.reset();
  // A host cleaned up before the floor took its occluders with it.
  if (lights::LightRenderer* lr = bulbRenderer(runtime()))
    for (lights::OccluderId id : dungeonOccluders) lr->removeOccluder(id);
  // Emptied so that a repeated clean-up does not remove the same ids twice.
  dungeonOccluders.clear();
  occluders.clear();
  // The rooms go before the library, because their prefab pointers lead into it.
  roomList.clear();
  library_.reset();
}

namespace {

// A free function, so that _old3, which does not derive from _old4, can start from the same
// answers and change only what differs.
obj_randomDungeon::Rules old4Rules() {
  obj_randomDungeon::Rules r;
  r.plan = dungeon::PlanRules::Old4;
  r.levelLayouts = false;
  r.build.lightAndWindow = false;
  r.build.lengthenCap = room_size::kBig;
  r.wallGrandchildOnly = true;
  r.tellPasses = true;
  return r;
}

}  // namespace

obj_randomDungeon::Rules obj_randomDungeon_old4::rules() const { return old4Rules(); }

void obj_randomDungeon_old4::step() {
  // With the developer shortcuts on, T ends the day (obj_game) and lays out nothing here.
  if (coreGlobal.Shortcut) return;
  const input::Devices* dev = input::Devices::currentPtr();
  // Without input devices nothing happens. Each press adds a whole set of objects and gates to
  // those already standing, while roomList describes only the newest floor.
  if (dev && dev->keyboard().pressed(input::vk::letter('T'))) generateNewDungeon(true);
}

obj_randomDungeon::Rules obj_randomDungeon_old3::rules() const {
  Rules r = old4Rules();
  r.plan = dungeon::PlanRules::Old3;
  r.build.antiSilhouette = false;
  r.build.hallwayOnGround = true;
  return r;
}

void obj_randomDungeon_old2::create() {
  Runtime& r = runtime();
  const char* file = "DungeonRoomData_old.json";
  const Value doc = load_roomData("DungeonRoomData_old");
  // A document that is not a record becomes an empty library, which leads to the same fallback as
  // a plan without rooms.
  auto lib = std::make_shared<dungeon::PrefabLibrary>(
      doc.isRecord() ? dungeon::parsePrefabLibrary(doc, file, dungeon::CellFormat::Seven) : dungeon::PrefabLibrary());
  const dungeon::OldRules rules = oldest() ? dungeon::OldRules::Old : dungeon::OldRules::Old2;
  // This comes before the plan is known, so a fallback floor is also built in the emptied room.
  if (oldest()) {
    // The room is cleared for the floor: only what is kept, or lives across rooms, stays.
    r.with(-1, [&](Instance& in) {
      if (!in.persistent && !(dungeonObjectTags(in.object_index()) & kTagKeep)) in.instance_destroy();
    });
  }
  const int W = r.room_width() / dungeon::kCell, H = r.room_height() / dungeon::kCell;
  dungeon::FloorPlan plan;
  if (lib->size() > 0)
    plan = dungeon::planOldFloor(*lib, W, H, rng(Stream::DungeonFloor), dungeonGlobal.hasBoss != 0, rules);
  // rules() is not overridden in this class, so the fallback runs with the live defaults. The step
  // event below still applies to the rooms it makes.
  if (plan.rooms.empty()) {
    log::debugf("{}: {} is missing, not JSON or gives no first room; the floor is laid out as on a live night",
                object_name(), file);
    generateNewDungeon(false);
    return;
  }
  passes = plan.passes;
  dungeon::OldFloorBuild built = dungeon::buildOldFloor(plan, rules);
  writeLayer(r, "Tiles", nullptr);
  for (int l = 0; l < dungeon::kOldLayers; ++l) {
    if (l == dungeon::kOldIce && oldest()) continue;
    writeLayer(r, dungeon::kOldLayerNames[l], &built.layers[static_cast<std::size_t>(l)]);
  }
  auto grid = std::make_shared<PathGrid>(0, 0, W, H, dungeon::kCell, dungeon::kCell);
  for (int x = 0; x < W; ++x)
    for (int y = 0; y < H; ++y)
      if (built.blocked.get(x, y, 0)) grid->block({x, y});
  dungeonGlobal.aStarMap = grid;
  roomList.clear();
  // As in the live generator, the rooms are moved out after the build has read them, and before
  // objects are filed under them.
  for (dungeon::PlannedRoom& p : plan.rooms) {
    DungeonRoom d;
    static_cast<dungeon::PlannedRoom&>(d) = std::move(p);
    roomList.push_back(std::move(d));
  }
  library_ = lib;
  hallwayList = plan.hallways;
  dungeon = std::move(plan.grid);
  std::map<std::string, int, std::less<>> assetLibrary;
  for (const dungeon::CellObject& o : built.objects) {
    auto [it, fresh] = assetLibrary.try_emplace(o.name, -4);
    if (fresh) it->second = objects().findQuiet(o.name);
    // No exit stands in for a missing boss here: any unknown name is skipped, with one debug line
    // at its first cell.
    if (it->second < 0) {
      if (fresh) log::debugf("{}: no object \"{}\" (in a prefab cell of {}); none made", object_name(), o.name, file);
      continue;
    }
    const InstanceId id = r.instance_create_layer(o.x, o.y, "Instances", it->second);
    Instance* in = r.findAny(id);
    if (!in) continue;
    madeObjects_.push_back(id);
    joinRoom(*in, o.room);
    DungeonRoom& room = roomList[static_cast<std::size_t>(o.room)];
    if (wallGrandchild(in->object_index())) blockUnder(*in, *grid);
    const unsigned tags = dungeonObjectTags(in->object_index());
    if (tags & kTagWaitForActi) {
      room.waitForActiList.push_back(id);
      if (room.type != "start") r.deactivate(id);
    }
    if (tags & kTagEnemy) room.enemyList.push_back(id);
  }
  // Emptied first, so the global list holds this floor's gates alone.
  dungeonGlobal.gateList.clear();
  for (const dungeon::OldGate& g : built.gates) {
    Record values;
    values.set("contRoom", g.room);
    values.set("gateDir", g.gateDir);
    values.set("image_angle", g.angle);
    values.set("image_xscale", g.xscale);
    values.set("image_yscale", g.yscale);
    const InstanceId id = r.instance_create_layer(g.x, g.y, "Instances", obj_gate::objectIndex(), &values);
    gates.push_back(id);
    dungeonGlobal.gateList.push_back(id);
    gatePlaces.push_back(g);
  }
  generateComplete = true;
}

void obj_randomDungeon_old2::step() {
  // Looks only at whether the list is empty, so a room that never had enemies is cleared at the
  // first step. It runs every step and never sets a room back, so another state given to an empty
  // room lasts until the next step at most.
  for (DungeonRoom& room : roomList)
    if (room.enemyList.empty()) room.roomState = dungeon::kRoomCleared;
}

void obj_randomDungeon_old2::cleanUp() {
  // The shared clean-up does not know the global gate list, so its ids are dropped here.
  obj_randomDungeon::cleanUp();
  dungeonGlobal.gateList.clear();
}

}  // namespace fw::game
