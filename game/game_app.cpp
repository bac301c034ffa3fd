#include "game/game_app.hpp"

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/paths.hpp"
#include "engine/input/verbs.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/launch_options.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/persistence/file_roots.hpp"
#include "game/modules.hpp"
#include "game/ui/input/verb_table.hpp"
#include "game/ui/popup/obj_popupNotification.hpp"

namespace fw::game {

bool FizzlewickGame::loadRooms(Runtime& rt) {
  auto listPath = files::gamePath("rooms/rooms.json");
  auto listText = listPath ? files::readText(*listPath) : std::nullopt;
  std::vector<std::string> names;
  std::string err;
  if (!listText || !parseRoomList(*listText, names, &err)) {
    log::debugf("cannot read the room list rooms/rooms.json: {}", err.empty() ? "missing" : err);
    return false;
  }
  // Each map is read when its room is first needed: starting the game then parses none but
  // the title's.
  // A room whose map cannot be read is never entered: the player stays and is told why. The
  // run's first room holds only its managers and leads on at once: refused there, nothing is
  // left to stay in, so closing the message goes back to the title.
  rt.onRoomRefused = [&rt](int room) {
    const RoomDef* def = rt.roomDef(room);
    const std::string text = loc("notic_room_unreadable", {"rooms/" + (def ? def->name : std::string("?")) + ".json"});
    const bool nowhere = rt.roomName() == "room_parent";
    obj_popupNotification* p = popup_message(text);
    if (p && nowhere) p->whenClosed = [&rt] { rt.game_restart(); };
    else if (!p && nowhere) rt.game_restart();
  };
  for (const std::string& name : names)
    rt.addRoom(name, [name](RoomDef& def) {
      std::string why = "file missing";
      auto p = files::gamePath("rooms/" + name + ".json");
      if (!p || !loadTiledRoom(*p, name, def, &why)) {
        log::debugf("room {}: {}", name, why);
        return false;
      }
      return true;
    });
  return true;
}

bool FizzlewickGame::init(app::App& app) {
  const app::Options& o = app.options();
  launchOptions().compliance = app::hasGameFlag(o, kComplianceFlag);
  setupFileRoots(o.storageDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(o.storageDir),
                 o.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(o.dataDir));
  installGameModules();
  resetGlobals();
  registerGlobals();
  registerGameObjects();
  if (input::Verbs* v = input::Verbs::currentPtr()) v->setTable(gameVerbTable());
  if (!loadRooms(app.runtime())) return false;
  int title = app.runtime().findRoom("room_title");
  firstRoom_ = title >= 0 ? title : 0;
  return true;
}

VarRegistry& FizzlewickGame::globals() { return globalRegistry(); }

void FizzlewickGame::onRestart() { resetGlobals(); }

bool FizzlewickGame::callFunction(const std::string& name, const std::vector<Value>& args) {
  dialogue::Runner& runner = conversation();
  if (!runner.hasFunction(name)) return false;
  runner.callFunction(name, args);
  return true;
}

}  // namespace fw::game
