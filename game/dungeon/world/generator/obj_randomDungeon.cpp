#include "game/dungeon/world/generator/obj_randomDungeon.hpp"

#include <map>
#include <set>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/core/lighting/obj_bulb.hpp"
#include "game/core/props/walls_and_props.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/generator/room_data.hpp"
#include "game/dungeon/world/run/obj_export.hpp"
#include "game/dungeon/world/run/obj_gate.hpp"

namespace fw::game {

namespace {

std::map<std::string, unsigned, std::less<>>& tagTable() {
  static std::map<std::string, unsigned, std::less<>> t;
  return t;
}

// Writes a built layer into the room's layer of that name (a room without it says so).
void writeLayer(Runtime& r, const char* name, const Grid<int>* cells) {
  const int id = r.layer_get_id(name);
  Layer* l = r.layer(id);
  if (!l || l->def.type != LayerType::Tiles) {
    log::debugf("obj_randomDungeon: room {} has no tile layer \"{}\"", r.roomName(), name);
    return;
  }
  for (int y = 0; y < l->def.rows; ++y)
    for (int x = 0; x < l->def.cols; ++x)
      l->def.cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(l->def.cols) + static_cast<std::size_t>(x)] =
          cells ? cells->get(x, y, 0) : 0;
  r.tilesChanged(id);
}

// Blocks the path cells the instance's exact mask covers.
void blockUnder(Instance& in, PathGrid& grid) {
  auto box = collision::instanceBox(in);
  if (!box) return;
  const int cx0 = static_cast<int>(std::floor(box->left / dungeon::kCell));
  const int cy0 = static_cast<int>(std::floor(box->top / dungeon::kCell));
  const int cx1 = static_cast<int>(std::floor(box->right / dungeon::kCell));
  const int cy1 = static_cast<int>(std::floor(box->bottom / dungeon::kCell));
  for (int cx = cx0; cx <= cx1; ++cx)
    for (int cy = cy0; cy <= cy1; ++cy)
      if (collision_rectangle(cx * 16.0, cy * 16.0, cx * 16.0 + 15, cy * 16.0 + 15, in.id(), true) != kNoInstance)
        grid.block({cx, cy});
}

// A boss room's boss that the game has no object for (a boss is named "obj_boss...").
bool isUnmadeBoss(const dungeon::CellObject& o, const std::vector<DungeonRoom>& rooms) {
  if (o.room < 0 || o.room >= static_cast<int>(rooms.size())) return false;
  return rooms[static_cast<std::size_t>(o.room)].type == "boss" && o.name.rfind("obj_boss", 0) == 0;
}

}  // namespace

void tagDungeonObject(std::string_view objectName, unsigned tags) { tagTable()[std::string(objectName)] |= tags; }

unsigned dungeonObjectTags(int objectIndex) {
  unsigned tags = 0;
  const ObjectType* t = objects().get(objectIndex);
  if (!t) return 0;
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
  if (!gen || index < 0 || index >= static_cast<int>(gen->roomList.size())) return nullptr;
  return &gen->roomList[static_cast<std::size_t>(index)];
}

void room_activate(DungeonRoom& room) {
  for (InstanceId id : room.waitForActiList) rt().activate(id);
}

void obj_randomDungeon::create() {
  Runtime& r = runtime();
  const int W = r.room_width() / dungeon::kCell, H = r.room_height() / dungeon::kCell;
  dungeon::PrefabLibrary lib = dungeon::parsePrefabLibrary(coreGlobal.DunRoomData);
  if (lib.size() == 0) {
    log::debugf("obj_randomDungeon: no usable room prefabs; the night ends at once");
    return;
  }
  const dungeon::DungeonLevel level = dungeon::readDungeonLevel(coreGlobal.Localdata, dungeonGlobal.dungeonLevel, lib);
  dungeon::FloorPlan plan = dungeon::planFloor(lib, level, W, H, rng(Stream::DungeonFloor), dungeonGlobal.hasBoss != 0);
  passes = plan.passes;
  if (plan.rooms.empty()) return;
  dungeon::FloorBuild built = dungeon::buildFloor(plan);

  // Tiles: every floor layer cleared, then written whole.
  writeLayer(r, "Tiles_1", nullptr);
  for (int l = 0; l < dungeon::kFloorLayers; ++l)
    writeLayer(r, dungeon::kFloorLayerNames[l], &built.tiles.layers[static_cast<std::size_t>(l)]);

  auto grid = std::make_shared<PathGrid>(0, 0, W, H, dungeon::kCell, dungeon::kCell);
  for (int x = 0; x < W; ++x)
    for (int y = 0; y < H; ++y)
      if (built.tiles.blocked.get(x, y, 0)) grid->block({x, y});
  dungeonGlobal.aStarMap = grid;

  roomList.clear();
  for (dungeon::PlannedRoom& p : plan.rooms) {
    DungeonRoom d;
    static_cast<dungeon::PlannedRoom&>(d) = std::move(p);
    roomList.push_back(std::move(d));
  }
  hallwayList = plan.hallways;
  dungeon = std::move(plan.grid);

  // Objects of the cells, room by room, column by column; each name looked up once.
  std::map<std::string, int, std::less<>> assetLibrary;
  const int instances = r.layer_get_id("Instances");
  for (const dungeon::CellObject& o : built.objects) {
    auto [it, fresh] = assetLibrary.try_emplace(o.name, -4);
    if (fresh) it->second = objects().findQuiet(o.name);
    int object = it->second;
    if (object < 0 && !isUnmadeBoss(o, roomList)) {
      if (fresh) log::debugf("obj_randomDungeon: no object \"{}\" (in a prefab cell); none made", o.name);
    } else if (object < 0) {
      // The exit a defeated boss would leave stands where it would have begun, so the floor
      // still has its way out.
      object = obj_export::objectIndex();
      const dungeon::Prefab* prefab = roomList[static_cast<std::size_t>(o.room)].prefab;
      log::debugf("obj_randomDungeon: the boss \"{}\" of the prefab \"{}\" cannot be made; the exit stands at ({}, {})",
                  o.name, prefab ? prefab->name : std::string(), o.x, o.y);
    }
    if (object < 0) continue;
    const InstanceId id = instances >= 0 ? r.instance_create_layer(o.x, o.y, instances, object)
                                         : r.instance_create_layer(o.x, o.y, "Instances", object);
    Instance* in = r.findAny(id);
    if (!in) continue;  // it removed itself in its creation
    in->setVar("contRoom", Value(o.room));
    DungeonRoom& room = roomList[static_cast<std::size_t>(o.room)];
    if (in->isA(par_wall::objectIndex())) blockUnder(*in, *grid);
    const unsigned tags = dungeonObjectTags(in->object_index());
    if (tags & kTagWaitForActi) {
      room.waitForActiList.push_back(id);
      if (room.type != "start") r.deactivate(id);
    }
    if (tags & kTagEnemy) room.enemyList.push_back(id);
  }

  // Gates, two a hallway.
  gatePlaces = built.gates;
  for (const dungeon::GatePlacement& g : built.gates) {
    Record values;
    values.set("contRoom", g.room);
    values.set("gateDir", g.gateDir);
    values.set("image_angle", g.angle);
    const InstanceId id = r.instance_create_layer(g.x, g.y, "Instances", obj_gate::objectIndex(), &values);
    gates.push_back(id);
  }
  occluders = std::move(built.occluders);
  // The walls cast the shadows of the room's light host (placed before the floor).
  if (lights::LightRenderer* lr = bulbRenderer(r))
    for (const dungeon::WallOccluder& o : occluders) {
      const lights::OccluderId id = lr->addOccluder(o.x, o.y);
      for (const dungeon::OccluderEdge& e : o.edges) lr->addOccluderEdge(id, e.x1, e.y1, e.x2, e.y2);
      dungeonOccluders.push_back(id);
    }
  generateComplete = true;
}

void obj_randomDungeon::cleanUp() {
  dungeonGlobal.aStarMap.reset();
  // A host cleaned up before the floor took its occluders with it.
  if (lights::LightRenderer* lr = bulbRenderer(runtime()))
    for (lights::OccluderId id : dungeonOccluders) lr->removeOccluder(id);
  dungeonOccluders.clear();
  occluders.clear();
  roomList.clear();
}

}  // namespace fw::game
