#pragma once
// Small objects for the runtime tests: each appends what happens to it to a shared trace.
#include <string>
#include <vector>

#include "engine/runtime/runtime.hpp"

namespace rtest {

inline std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}
inline void mark(const fw::Instance& in, const std::string& what) {
  trace().push_back(in.object_name() + "." + what);
}

class par_thing : public fw::Instance {
  FW_OBJECT(par_thing, Instance)
 public:
  FW_FIELD(double, speed, 1);  // per-class default a child overrides
  FW_FIELD(std::string, tag, "parent");
  void create() override { mark(*this, "create:" + tag); }
  void step() override { mark(*this, "step"); }
};

class obj_child : public par_thing {
  FW_OBJECT(obj_child, par_thing)
 public:
  obj_child() { speed = 3; }
  void step() override {
    par_thing::step();  // inherited behaviour first
    mark(*this, "childstep");
  }
};

class obj_events : public fw::Instance {
  FW_OBJECT(obj_events, Instance)
 public:
  void create() override { mark(*this, "create"); }
  void beginStep() override { mark(*this, "begin"); }
  void step() override { mark(*this, "step"); }
  void endStep() override { mark(*this, "end"); }
  void draw() override { mark(*this, "draw"); }
  void drawEnd() override { mark(*this, "drawend"); }
  void drawGui() override { mark(*this, "gui"); }
  void drawGuiEnd() override { mark(*this, "guiend"); }
  void alarmEvent(int n) override { mark(*this, "alarm" + std::to_string(n)); }
  void roomStart() override { mark(*this, "roomstart"); }
  void roomEnd() override { mark(*this, "roomend"); }
  void cleanUp() override { mark(*this, "cleanup"); }
  void destroyEvent() override { mark(*this, "destroy"); }
  void gameEnd() override { mark(*this, "gameend"); }
  void animationEnd() override { mark(*this, "animend"); }
};

inline void registerAll() {
  fw::objects().add<par_thing>();
  fw::objects().add<obj_child>();
  fw::objects().add<obj_events>();
}

inline fw::RoomDef room(const std::string& name, int w = 320, int h = 180) {
  fw::RoomDef d;
  d.name = name;
  d.width = w;
  d.height = h;
  fw::LayerDef inst;
  inst.name = "Instances";
  inst.depth = 0;
  d.layers.push_back(inst);
  return d;
}

}  // namespace rtest
