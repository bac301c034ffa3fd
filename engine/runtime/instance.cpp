/*
 * Gives access to an instance's variables by name, and passes its requests on to the runtime. A
 * named read or write first runs a Fields pass over bindFields() and turns to vars_ only when no
 * bound field has the name. Requests through rt_ do nothing while it is null.
 */
#include "engine/runtime/instance.hpp"

#include "engine/core/by_name.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw {

namespace {
const std::string kEmpty;
}

const std::string& Instance::object_name() const {
  const ObjectType* t = objects().get(object_);
  return t ? t->name : kEmpty;
}

const std::string& Instance::layer() const {
  const Layer* l = rt_ ? rt_->layer(layerId_) : nullptr;
  return l ? l->def.name : kEmpty;
}

bool Instance::isA(int objectIndex) const { return objects().isA(object_, objectIndex); }

void Instance::draw_self() {
  // A negative index such as -4 means there is no sprite to draw, and the hook may be unset.
  if (sprite_index < 0 || !rt_ || !rt_->drawSelfHook) return;
  rt_->drawSelfHook(*this);
}

// Before the runtime made it its own (the class's defaults), there is no list to join:
// the runtime looks at those values itself when it lists the instance.
void Instance::joinAnimated() {
  if (rt_) rt_->join(*this, Runtime::kAnimatedList);
}

void Instance::joinTimelines() {
  if (rt_) rt_->join(*this, Runtime::kTimelineList);
}

void Instance::joinAlarms() {
  if (rt_) rt_->join(*this, Runtime::kAlarmList);
}

void Instance::instance_destroy() {
  if (rt_) rt_->destroy(id_);
}

// A built-in missing from this list, and not bound by a derived class, is out of reach by name:
// setVar() would put the value in vars_ and leave the member unchanged.
void Instance::bindFields(Fields& f) {
  f.bind("x", x);
  f.bind("y", y);
  f.bind("xstart", xstart);
  f.bind("ystart", ystart);
  f.bind("depth", depth);
  f.bind("visible", visible);
  f.bind("persistent", persistent);
  f.bind("sprite_index", sprite_index);
  f.bind("image_index", image_index);
  f.bind("image_speed", image_speed);
  f.bind("image_xscale", image_xscale);
  f.bind("image_yscale", image_yscale);
  f.bind("image_angle", image_angle);
  f.bind("image_blend", image_blend);
  f.bind("image_alpha", image_alpha);
  f.bind("mask_index", mask_index);
}

Value Instance::getVar(std::string_view name) {
  byname::note("variable", name);
  Fields f = Fields::reader(name);
  bindFields(f);
  if (f.found()) return f.value();
  return vars_.get(name);
}

bool Instance::setVar(std::string_view name, const Value& v) {
  byname::note("variable", name);
  // A sprite may be given by name (room files and data cells name sprites).
  if ((name == "sprite_index" || name == "mask_index") && v.isString()) {
    // The second call carries a number, so it cannot come back into this branch. An unknown sprite
    // name arrives as -4 and is written as such.
    return setVar(name, Value(assets().find(AssetKind::Sprite, v.str())));
  }
  Fields f = Fields::writer(name, v);
  bindFields(f);
  if (f.found()) {
    if (f.refused())
      log::debugf("{}: variable \"{}\" refused a value of kind {}", object_name(), name, Value::kindName(v.kind()));
    return !f.refused();
  }
  // No bound field has the name, so the instance gets or updates a variable of its own, whatever
  // the value's kind. A misspelt field name therefore ends up here and still answers true.
  vars_.set(name, v);
  return true;
}

bool Instance::hasVar(std::string_view name) {
  Fields f = Fields::reader(name);
  bindFields(f);
  return f.found() || vars_.has(name);
}

double Instance::sprite_width() const {
  const SpriteMeta* m = assets().sprite(sprite_index);
  // The sign of the scale is kept: a sprite 32 wide at scale -2 answers -64. An index without a
  // sprite record gives 0.
  return m ? m->width * image_xscale : 0;
}

double Instance::sprite_height() const {
  const SpriteMeta* m = assets().sprite(sprite_index);
  return m ? m->height * image_yscale : 0;
}

}  // namespace fw
