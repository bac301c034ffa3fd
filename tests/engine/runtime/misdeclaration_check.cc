// Compiled (not linked) by the test suite, which expects the registration below to fail:
// obj_wrong derives from par_middle but its FW_OBJECT names par_top.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

class par_top : public fw::Instance {
  FW_OBJECT(par_top, Instance)
};
class par_middle : public par_top {
  FW_OBJECT(par_middle, par_top)
};
class obj_wrong : public par_middle {
  FW_OBJECT(obj_wrong, par_top)
};

int registerWrong() { return fw::objects().add<obj_wrong>(); }
