/*
 * Lets task data read and change the running game by name, through callbacks placed in a
 * QuestEngine. The two registration functions at the end bind names to the helpers above them or
 * to short lambdas. A helper reads its parameters out of a Value record, resolves names to
 * objects, layers, rooms or fields, and gives up early when one is missing. Providers hand back a
 * record; actions change the game and then report completion through the engine's continue
 * callback. The only state kept here is the settlement hook; the rest belongs to the runtime, the
 * global registry, the backpack and the engine.
 */
#include "game/story/quest/quest_registry.hpp"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/state_machine.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/conversation.hpp"
#include "game/story/cutscene/cutscene_tables.hpp"
#include "game/story/dialogue/obj_textbox.hpp"
#include "game/story/quest/quest_engine.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

// --- reading params ----------------------------------------------------------------------------

// A text param; a whole number counts as its digits (task files write ids both ways).
std::optional<std::string> textParam(const Value& params, std::string_view key) {
  return nodeIdText(params.get(key));
}

// NaN and the infinities count as missing here, so callers can compare and round the result
// without testing for them again.
std::optional<double> numberParam(const Value& params, std::string_view key) {
  const Value v = params.get(key);
  if (!v.isNumber() || !std::isfinite(v.real())) return std::nullopt;
  return v.real();
}

// A count for the item functions: a whole number within int's range.
std::optional<int> wholeParam(const Value& params, std::string_view key) {
  const auto v = numberParam(params, key);
  // 2.5 fails because its floor is 2. The 1e9 limit lies below the largest 32-bit int
  // (2147483647), so neither the cast nor the later negation in changeItemCount can overflow.
  if (!v || std::floor(*v) != *v || std::fabs(*v) > 1e9) return std::nullopt;
  return static_cast<int>(*v);
}

// An undefined value leaves the record empty, so "no answer" and "nothing found" look the same to
// whoever reads the key.
Value answer(std::string_view key, Value v) {
  Value r = Value::record();
  if (!v.isUndefined()) r.rec().set(key, std::move(v));
  return r;
}

Value valueAnswer(Value v) { return answer("value", std::move(v)); }

// The first town player of the room, or nullptr.
Instance* townPlayer() {
  Runtime* r = Runtime::currentPtr();
  if (!r) return nullptr;
  Instance* found = nullptr;
  // The walk visits every town player; the test on found makes the first one stick.
  eachTownPlayer(*r, [&](Instance& in, TownPlayer&) {
    if (!found) found = &in;
  });
  return found;
}

// Whether the instance binds a field of that name (FW_FIELD): data may set only those.
bool hasBoundField(Instance& in, std::string_view name) {
  // The instance's own bindFields runs against a reader that looks for this one name, so the check
  // follows whatever the object binds and needs no separate list of permitted fields.
  Fields f = Fields::reader(name);
  in.bindFields(f);
  return f.found();
}

// Gives a negative index for an unknown name, which callers must test before using it. The quiet
// lookup leaves the single debug line here, where `what` tells which action or status asked.
int objectNamed(std::string_view name, std::string_view what) {
  const int o = objects().findQuiet(name);
  if (o < 0) log::debugf("quest {}: no object \"{}\"", what, name);
  return o;
}

// --- providers ----------------------------------------------------------------------------------

Value playerPosition(const Value&) {
  // Unlike the other providers this one answers under "x" and "y", not "value". Without a town
  // player both are -1, so the keys are there in either case.
  Value r = Value::record();
  Instance* p = townPlayer();
  r.rec().set("x", p ? p->x.get() : -1.0);
  r.rec().set("y", p ? p->y.get() : -1.0);
  return r;
}

Value nodeTitle(const Value&) { return valueAnswer(conversation().currentNode()); }

Value itemCount(const Value& params) {
  const auto id = textParam(params, "id");
  if (!id) return Value::record();
  return valueAnswer(itemCounts(uiGlobal.PlayerBackpack, *id));
}

Value counterValue(const QuestEngine& e, const Value& params) {
  const auto name = textParam(params, "counterName");
  // A missing name and a counter the engine does not know both end as a null pointer, and so as an
  // empty record; a known counter at 0 still answers 0.
  const QuestCounter* c = name ? e.counter(*name) : nullptr;
  return c ? valueAnswer(c->count) : Value::record();
}

Value globalVariable(const Value& params) {
  const auto name = textParam(params, "variableName");
  if (!name) return Value::record();
  const auto v = globalRegistry().find(*name);  // quiet: the task bar asks every frame
  return v ? valueAnswer(*v) : Value::record();
}

Value roomName(const Value&) {
  Runtime* r = Runtime::currentPtr();
  return valueAnswer(r ? r->roomName() : std::string());
}

Value targetRoomName(const Value&) {
  Runtime* r = Runtime::currentPtr();
  // target_room may name no room, in which case roomDef gives null and the answer is an empty
  // string, still under "value".
  const RoomDef* def = r ? r->roomDef(coreGlobal.target_room) : nullptr;
  return valueAnswer(def ? def->name : std::string());
}

// Follows the player's dialogueCheck variable, read as an instance id, to the name of that
// instance's object. -4 stands for no player, a dialogueCheck that is not a number, or an id that
// finds no instance, so task data can compare the answer in each case.
Value interactInstancePlayer(const Value&) {
  Instance* p = townPlayer();
  if (!p) return valueAnswer(-4);
  const Value check = p->getVar("dialogueCheck");
  Instance* in = check.isNumber() ? p->runtime().find(InstanceId::fromReal(check.real())) : nullptr;
  return in ? valueAnswer(in->object_name()) : valueAnswer(-4);
}

Value getQuestNode(const QuestEngine& e, const Value& params) {
  const auto id = textParam(params, "id");
  const auto node = id ? e.nodeOf(*id) : std::nullopt;
  return node ? valueAnswer(*node) : Value::record();
}

Value getCurrentState(const Value& params) {
  const auto object = textParam(params, "instanceName");
  const auto index = numberParam(params, "instanceInd");
  const auto variable = textParam(params, "stateMachineNmae");
  // All three parameters are needed before anything is looked up; an unknown instance or state
  // machine then ends in the same empty record.
  if (!object || !index || !variable) return Value::record();
  Instance* in = nthInstanceOf(*object, *index, "status getCurrentState");
  if (!in) return Value::record();
  const StateMachine* sm = in->stateMachineNamed(*variable);
  if (!sm) return Value::record();
  return valueAnswer(sm->current());
}

// --- actions ------------------------------------------------------------------------------------

void creatInstance(const Value& params) {
  const auto x = numberParam(params, "x"), y = numberParam(params, "y");
  const auto layer = textParam(params, "layerId");
  const auto name = textParam(params, "objectName");
  // These tests ask whether a parameter was given, not whether it is nonzero, so a position of 0,
  // 0 is accepted.
  if (!x || !y || !layer || !name) {
    log::debugf("quest action creatInstance: needs x, y, layerId and objectName, not {}", params.debugString());
    return;
  }
  const int object = objectNamed(*name, "action creatInstance");
  Runtime* r = Runtime::currentPtr();
  if (object < 0 || !r) return;
  // The layer is looked up by its text in the current room, so the same task entry can work in one
  // room and stop at the debug line in another.
  const int layerId = r->layer_get_id(*layer);
  if (layerId < 0) {
    log::debugf("quest action creatInstance: room {} has no layer \"{}\"", r->roomName(), *layer);
    return;
  }
  r->instance_create_layer(*x, *y, layerId, object);
}

void changeItemCount(const Value& params) {
  const auto id = textParam(params, "id");
  const auto diff = wholeParam(params, "diffCount");
  if (!id || !diff) {
    log::debugf("quest action changeItemCount: needs an item id and a whole diffCount, not {}", params.debugString());
    return;
  }
  // A positive count adds and a negative one removes, but only when the backpack holds the full
  // amount: with diffCount -3 and 2 held nothing changes, with 3 held deleteItem gets 3. Zero does
  // neither.
  if (*diff > 0) addItem(uiGlobal.PlayerBackpack, *id, *diff);
  if (*diff < 0 && itemCounts(uiGlobal.PlayerBackpack, *id) >= -*diff) deleteItem(uiGlobal.PlayerBackpack, *id, -*diff);
}

void setTextNode(const Value& params) {
  const auto name = textParam(params, "objectName");
  const auto node = textParam(params, "nodeId");
  Runtime* r = Runtime::currentPtr();
  if (!name || !node || !r) return;
  const int object = objectNamed(*name, "action setTextNode");
  if (object < 0) return;
  // The walk takes in children of the named object too, so the field is checked on each instance
  // rather than once for the object.
  r->with(object, [&](Instance& in) {
    if (hasBoundField(in, "StartNode"))
      in.setVar("StartNode", *node);
    else
      log::debugf("quest action setTextNode: {} has no StartNode", in.object_name());
  });
}

void textboxCreat(const Value& params) {
  const auto node = textParam(params, "startNode");
  if (!node) {
    log::debugf("quest action textboxCreat: no startNode in {}", params.debugString());
    return;
  }
  textbox_open(*node);
}

void textboxInit(const Value& params) {
  const auto node = textParam(params, "startNode");
  Runtime* r = Runtime::currentPtr();
  if (!node || !r) return;
  // Gives the new start node to the boxes that already exist and calls set_function on each after
  // the assignment. Unlike textboxCreat it opens nothing, so without a box it has no effect.
  r->each<obj_textbox>([&](obj_textbox& box) {
    box.startNode = *node;
    box.set_function();
  });
}

void changeGlobalVariable(const Value& params) {
  const auto name = textParam(params, "variableName");
  if (!name || name->empty()) {
    log::debugf("quest action changeGlobalVariable: no variableName in {}", params.debugString());
    return;
  }
  VarRegistry& g = globalRegistry();
  // Names the registry has go through set, which can refuse a value of the wrong kind; other names
  // take the setData path. An empty name was turned away above, so it never becomes a data
  // variable.
  if (g.has(*name)) {
    g.set(*name, params.get("value"));  // a refused kind is a debug line there
    return;
  }
  // A name the game does not know: kept for the data that reads it back.
  g.setData(*name, params.get("value"));
}

void changeInstanceVariable(const Value& params) {
  const auto object = textParam(params, "_objectName");
  const auto index = numberParam(params, "_ind");
  const auto variable = textParam(params, "variableName");
  if (!object || !index || !variable) {
    log::debugf("quest action changeInstanceVariable: needs _objectName, _ind and variableName, not {}",
                params.debugString());
    return;
  }
  Instance* in = nthInstanceOf(*object, *index, "action changeInstanceVariable");
  if (!in) return;
  // The field test comes before setVar so that a misspelt name in task data ends in a debug line
  // and does not reach the instance.
  if (!hasBoundField(*in, *variable)) {
    log::debugf("quest action changeInstanceVariable: {} has no field \"{}\"", *object, *variable);
    return;
  }
  in->setVar(*variable, params.get("value"));
}

// `key` is the cutscene group and `index` the chain within it. Both are read as text, so a whole
// number such as 1 is looked up as "1". `what` only labels the debug line, as two actions share
// this function.
void cutsceneChain(const Value& params, std::string_view what) {
  const auto key = textParam(params, "key");
  const auto index = textParam(params, "index");
  if (!key || !index) {
    log::debugf("quest action {}: needs key and index, not {}", what, params.debugString());
    return;
  }
  get_cutscene(*key, *index);
}

void cutsceneStart(const Value& params) {
  const auto room = textParam(params, "roomName");
  Runtime* r = Runtime::currentPtr();
  if (!room || !r) return;
  // The first room of that name in room order.
  int target = -4;
  // The loop ends as soon as target is no longer negative, which keeps the first match when names
  // repeat. Indexes without a room definition are skipped.
  for (int i = 0; i < r->roomCount() && target < 0; ++i)
    if (r->roomDef(i) && r->roomDef(i)->name == *room) target = i;
  // The room is resolved before the chain is fetched, so an unknown room name leaves both the
  // current chain and target_room as they were.
  if (target < 0) {
    log::debugf("quest action cutscene_start: no room \"{}\"", *room);
    return;
  }
  cutsceneChain(params, "cutscene_start");
  coreGlobal.target_room = target;
}

// An action that does its work at once and goes on.
QuestEngine::Action now(void (*fn)(const Value&)) {
  // The function pointer is captured by value, so the stored action depends on nothing local.
  // done() comes after fn, so the engine goes on only once the change has been made.
  return [fn](const Value& params, const QuestEngine::Continue& done) {
    fn(params);
    done();
  };
}

}  // namespace

Instance* nthInstanceOf(std::string_view objectName, double index, std::string_view what) {
  Runtime* r = Runtime::currentPtr();
  const int object = objectNamed(objectName, what);
  if (!r || object < 0) return nullptr;
  // Negative and fractional positions are refused, so the equality test in the walk below compares
  // whole numbers exactly.
  if (index < 0 || std::floor(index) != index) {
    log::debugf("quest {}: instance index {} is not a whole number from 0", what, index);
    return nullptr;
  }
  double n = 0;
  Instance* found = nullptr;
  r->with(object, [&](Instance& in) {
    // Only exact matches advance n: for index 1 the first match sees n = 0 and raises it to 1, and
    // the second is taken. Later instances return at once because found is set.
    if (found || in.object_index() != object) return;  // exactly that object, not its children
    if (n == index) found = &in;
    n += 1;
  });
  return found;
}

std::function<bool()>& settlementContinueToCutscenes() {
  // One hook for the whole program, made on the first call and empty until someone assigns it;
  // calling an empty std::function throws, so test it first as the bartending action does.
  static std::function<bool()> hook;
  return hook;
}

void show_message(std::string_view text) {
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL gives a null driver name before its video system is up, and the "offscreen" and "dummy"
  // drivers have no screen to show a box on.
  const bool window = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
  // A string_view need not end in a zero byte, which SDL's C string needs, hence the copy.
  const std::string t(text);
  // SDL returns nonzero when the box could not be shown, so the text then goes to the log instead
  // of being lost.
  if (!window || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Fizzlewick", t.c_str(), nullptr) != 0)
    log::debugf("message: {}", t);
}

void doRegisterAction(QuestEngine& e) {
  e.registerAction("creatInstance", now(creatInstance));
  e.registerAction("showMessage", [](const Value& params, const QuestEngine::Continue& done) {
    const auto text = textParam(params, "text");
    // A text that is neither a string nor a whole number is shown in its debug form, so the box
    // still tells what the task file held.
    show_message(text ? *text : params.get("text").debugString());
    done();
  });
  e.registerAction("changeItemCount", now(changeItemCount));
  e.registerAction("setTextNode", now(setTextNode));
  e.registerAction("textboxCreat", now(textboxCreat));
  e.registerAction("textboxInit", now(textboxInit));
  // The engine adds the actions it carries out itself; changeQuestNode, startCounter and
  // endCounter from the header's list are not registered by name in this function.
  e.registerOwnActions();
  e.registerAction("changeGlobalVariable", now(changeGlobalVariable));
  e.registerAction("changeInstanceVariable", now(changeInstanceVariable));
  e.registerAction("bartending_free_cutscene_start", [](const Value& params, const QuestEngine::Continue& done) {
    cutsceneChain(params, "bartending_free_cutscene_start");
    // The hook runs after the chain has been fetched and may be empty; its answer is ignored, so
    // the queue goes on whether or not a settlement screen was there.
    if (auto& hook = settlementContinueToCutscenes()) hook();
    done();
  });
  e.registerAction("cutscene_start", now(cutsceneStart));
  e.registerAction("game_restart", [](const Value&, const QuestEngine::Continue& done) {
    if (Runtime* r = Runtime::currentPtr()) r->game_restart();
    done();
  });
}

void doRegisterStatusProvider(QuestEngine& e) {
  e.registerStatusProvider("playerPosition", playerPosition);
  e.registerStatusProvider("nodeTitle", nodeTitle);
  e.registerStatusProvider("itemCount", itemCount);
  // This provider and getQuestNode read the engine they are registered in and hold it by
  // reference, so the engine must stay at the same address as long as they can be called.
  e.registerStatusProvider("counter", [&e](const Value& p) { return counterValue(e, p); });
  e.registerStatusProvider("globalVariable", globalVariable);
  e.registerStatusProvider("roomName", roomName);
  e.registerStatusProvider("targetRoomName", targetRoomName);
  e.registerStatusProvider("interactInstance_player", interactInstancePlayer);
  e.registerStatusProvider("getQuestNode", [&e](const Value& p) { return getQuestNode(e, p); });
  e.registerStatusProvider("getCurrentState", getCurrentState);
}

}  // namespace fw::game
