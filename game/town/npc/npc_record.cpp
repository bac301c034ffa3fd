/*
 * Builds townsfolk records, keeps them findable by name and turns them into script-style values.
 * Schedules point into step tables owned elsewhere, and the value conversion follows those
 * pointers to write each step out in full.
 */
#include "game/town/npc/npc_record.hpp"

#include "engine/runtime/assets.hpp"
#include "game/town/town_globals.hpp"

namespace fw::game {

const char* stepFunctionName(StepKind k) {
  switch (k) {
    case StepKind::creat: return "npc_creat";
    case StepKind::start_path: return "npc_start_path";
    case StepKind::run_path: return "npc_run_path";
    case StepKind::state_change: return "npc_state_change";
    case StepKind::position_move: return "npc_position_move";
    case StepKind::wait_to_time: return "npc_wait_to_time";
    case StepKind::change_global_variable: return "npc_change_global_variable";
    case StepKind::destroy: return "npc_destroy";
  }
  return "?";
}

std::string dailyTextOf(const std::string& name) {
  auto it = townGlobal.NPC_dailyText.find(name);
  // An entry with empty text counts as no entry: "baker" then gets "baker_daily_first".
  if (it == townGlobal.NPC_dailyText.end() || it->second.empty()) return name + "_daily_first";
  return it->second;
}

// Sprites and texts follow from the name alone: "baker" looks up "spr_baker_idle" and
// "spr_baker_run" and gets "baker_angry". The record starts idle, with the daily text as its
// current node.
NPC makeNPC(const std::string& name, int object) {
  NPC n;
  n.name = name;
  n.sprite_idle = assets().find(AssetKind::Sprite, "spr_" + name + "_idle");
  n.sprite_run = assets().find(AssetKind::Sprite, "spr_" + name + "_run");
  n.sprite = n.sprite_idle;
  n.object = object;
  n.dailyText = dailyTextOf(name);
  n.angryText = name + "_angry";
  n.textNode = n.dailyText;
  return n;
}

namespace {
// The function name comes first, then only the arguments that kind uses, in a fixed order: a wait
// until 28800 becomes ["npc_wait_to_time", 28800].
Value stepValue(const NpcStep& s) {
  Array a{Value(stepFunctionName(s.kind))};
  // A step's room is written by name, or as -4 when its index is negative.
  auto room = [&] { return s.room < 0 ? Value(-4) : Value(s.roomName); };
  switch (s.kind) {
    case StepKind::creat:
      a.insert(a.end(), {Value(s.time), room(), Value(s.x), Value(s.y), Value(s.facing)});
      break;
    case StepKind::start_path: a.insert(a.end(), {room(), Value(s.path)}); break;
    case StepKind::position_move: a.insert(a.end(), {room(), Value(s.x), Value(s.y), Value(s.facing)}); break;
    case StepKind::wait_to_time: a.push_back(Value(s.time)); break;
    case StepKind::state_change: a.push_back(Value(s.name)); break;
    case StepKind::change_global_variable: a.insert(a.end(), {Value(s.name), s.value}); break;
    case StepKind::run_path:
    case StepKind::destroy: break;
  }
  return Value::arrayOf(std::move(a));
}
}  // namespace

Value NPC::toValue() const {
  Value r = Value::record();
  Record& o = r.rec();
  const AssetRegistry& a = assets();
  // Sprites go out as asset names, not as indices, with -1 for none.
  auto spriteName = [&](int s) { return s < 0 ? Value(-1) : Value(a.name(AssetKind::Sprite, s)); };
  o.set("name", name);
  o.set("sprite_idle", spriteName(sprite_idle));
  o.set("sprite_run", spriteName(sprite_run));
  o.set("sprite", spriteName(sprite));
  o.set("state", state);
  Array steps;
  for (const NpcStep* s : behaviour) steps.push_back(stepValue(*s));
  o.set("behaviour", Value::arrayOf(std::move(steps)));
  o.set("exist", exist);
  o.set("curRoom", curRoom < 0 ? Value(-4) : Value(curRoom));
  o.set("x", x);
  o.set("y", y);
  o.set("direction", direction);
  o.set("isPathing", isPathing);
  o.set("endTime", endTime);
  // The path itself is not written: its number stands for it, and only while a path is set.
  o.set("path", path ? Value(pathNumber) : Value(-4));
  o.set("pathingEmotion", pathingEmotion);
  o.set("pathingWaitTimer", pathingWaitTimer);
  o.set("flee", flee);
  o.set("localImage", localImage);
  o.set("dailyText", dailyText);
  o.set("angryText", angryText);
  o.set("textNode", textNode);
  return r;
}

NPC& NpcMap::add(NPC n) {
  auto it = byName_.find(n.name);
  // A known name is overwritten in its old slot, so the indices in byName_ stay right.
  if (it != byName_.end()) return records_[it->second] = std::move(n);
  // The size before the push is the new record's index, and the name must be read before n is
  // moved from.
  byName_.emplace(n.name, records_.size());
  records_.push_back(std::move(n));
  return records_.back();
}

NPC* NpcMap::find(std::string_view name) {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : &records_[it->second];
}

// Dropping const is harmless here because the other overload only looks up; the result is const
// again.
const NPC* NpcMap::find(std::string_view name) const { return const_cast<NpcMap*>(this)->find(name); }

// Both containers must be emptied together, or names would lead to records that are gone.
void NpcMap::clear() {
  records_.clear();
  byName_.clear();
}

Value NpcMap::toValue() const {
  Value r = Value::record();
  for (const NPC& n : records_) r.rec().set(n.name, n.toValue());
  return r;
}

// The schedule holds addresses of the table's own steps, in table order. The table must outlive it
// and must not grow or be reassigned meanwhile; a temporary table would leave the pointers
// dangling.
Schedule npc_get_behaviour(const std::vector<NpcStep>& table) {
  Schedule s;
  s.reserve(table.size());
  for (const NpcStep& step : table) s.push_back(&step);
  return s;
}

}  // namespace fw::game
