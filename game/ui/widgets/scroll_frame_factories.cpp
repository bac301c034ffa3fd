/*
 * Creates scroll frames and gives them their layout before the caller sees the id. The general,
 * plain and bartending factories all pass through makeFrame, which checks the object's type. The
 * taskbar factory fetches its instance by class instead, because that frame's setup takes five
 * values rather than a ScrollFrameLayout.
 */
#include "game/ui/widgets/scroll_frame_factories.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/named.hpp"
#include "game/ui/widgets/obj_scrollable_frame.hpp"
#include "game/ui/widgets/obj_scrollable_frame_taskbar.hpp"

namespace fw::game {

namespace {

ScrollFrameLayout layoutOf(double sh, double x, double y, double w, double h, double bw, double inset, double bo,
                           double radius, Colour dc, Colour hc, Colour gc, Colour bc) {
  // The values are matched to the members of ScrollFrameLayout by position alone. Swapping two
  // members of the same type there would still compile and would exchange their values here.
  return ScrollFrameLayout{sh, x, y, w, h, bw, inset, bo, radius, dc, hc, gc, bc};
}

InstanceId makeFrame(int object, const ScrollFrameLayout& layout) {
  Runtime* r = Runtime::currentPtr();
  if (r == nullptr || object < 0) {
    log::debugf("scroll frame: no such frame object ({})", object);
    return kNoInstance;
  }
  const InstanceId id = r->instance_create_depth(0, 0, 0, object);
  // The cast gives null both when the instance is not found and when it is of another kind, so one
  // test covers both.
  auto* frame = dynamic_cast<ScrollFrameBase*>(r->find(id));
  if (frame == nullptr) {
    log::debugf("scroll frame: object {} is not a scroll frame", object);
    // The instance already exists at this point, so it is destroyed rather than left behind
    // without an owner.
    r->destroy(id);
    return kNoInstance;
  }
  // setup is virtual, so a child that overrides it lays itself out in its own way.
  frame->setup(layout);
  return id;
}

}  // namespace

InstanceId create_scrollable_frame_list(int object, const ScrollFrameLayout& layout) {
  return makeFrame(object, layout);
}

InstanceId create_scrollable_frame_list(int object, double sh, double x, double y, double w, double h, double bw,
                                        double inset, double bo, double radius, Colour dc, Colour hc, Colour gc,
                                        Colour bc) {
  return makeFrame(object, layoutOf(sh, x, y, w, h, bw, inset, bo, radius, dc, hc, gc, bc));
}

InstanceId create_scrollable_frame(double sh, double x, double y, double w, double h, double bw, double inset,
                                   double bo, double radius, Colour dc, Colour hc, Colour gc, Colour bc) {
  return makeFrame(obj_scrollable_frame::objectIndex(), layoutOf(sh, x, y, w, h, bw, inset, bo, radius, dc, hc, gc, bc));
}

InstanceId create_scrollable_frame_Bartending(double sh, double x, double y, double w, double h, double bw,
                                              double inset, double bo, double radius, Colour dc, Colour hc,
                                              Colour gc, Colour bc) {
  // The object is found by name, so this file does not need its class. The cast in makeFrame still
  // confirms that it is a scroll frame.
  return makeFrame(keptObject<"obj_scrollable_frame_bartending">(),
                   layoutOf(sh, x, y, w, h, bw, inset, bo, radius, dc, hc, gc, bc));
}

InstanceId create_scrollable_frame_taskbar(double sh, double x, double y, double w, double h) {
  Runtime* r = Runtime::currentPtr();
  if (r == nullptr) return kNoInstance;
  auto* frame = r->get<obj_scrollable_frame_taskbar>(
      r->instance_create_depth(0, 0, 0, obj_scrollable_frame_taskbar::objectIndex()));
  // Unlike makeFrame, this path gives kNoInstance without a debug line.
  if (frame == nullptr) return kNoInstance;
  frame->setup(sh, x, y, w, h);
  return frame->id();
}

}  // namespace fw::game
