/*
 * Gathers the run's state into one JSON document and saves it to a file. writeDump opens the
 * target, then streams in the text makeDump builds from the runtime and the globals registry.
 * App::frame asks for it after drawing and before the end of the frame, so it shows the state that
 * frame's step left.
 */
#include "engine/app/dump.hpp"

#include <fstream>

#include "engine/core/by_name.hpp"
#include "engine/files/json.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/state_machine.hpp"
#include "engine/vars/registry.hpp"

namespace fw::app {

std::string makeDump(const Runtime& rt, const VarRegistry& globals) {
  Value doc = Value::record();
  Record& d = doc.rec();
  d.set("frame", Value(static_cast<double>(rt.frame())));
  d.set("room", Value(rt.roomName()));
  Value g = Value::record();
  for (const std::string& name : globals.names()) g.rec().set(name, globals.get(name));
  d.set("globals", g);
  Array list;
  for (const Instance* in : rt.liveInstances()) {
    Value e = Value::record();
    Record& r = e.rec();
    r.set("object", Value(in->object_name()));
    r.set("id", Value(in->id().real()));
    r.set("x", Value(in->x));
    r.set("y", Value(in->y));
    r.set("depth", Value(in->depth));
    const StateMachine* sm = in->stateMachine();
    r.set("state", Value(sm ? sm->current() : std::string()));
    // Written for deactivated instances alone; a reader must take a missing "active" as true.
    if (!in->active()) r.set("active", Value(false));
    list.push_back(std::move(e));
  }
  d.set("instances", Value::arrayOf(std::move(list)));
  // What step and draw events looked up by name since the run began (by_name.hpp): none in
  // a sound game.
  Array byName;
  // describe takes a list, so each lookup is wrapped in a list of one to get its own entry.
  for (const byname::Lookup& l : byname::seen()) byName.emplace_back(byname::describe({l}));
  d.set("byNameInEvents", Value::arrayOf(std::move(byName)));
  return files::toJson(doc, 1);
}

bool writeDump(const std::string& path, const Runtime& rt, const VarRegistry& globals) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // The false answer makes App::frame count a failed output, which turns the exit code to 1.
  if (!out) {
    log::debugf("cannot write dump {}", path);
    return false;
  }
  out << makeDump(rt, globals) << '\n';
  return static_cast<bool>(out);
}

}  // namespace fw::app
