#pragma once
// Fields: how an instance exposes its variables by name (for the creation values a room
// gives its placed instances, for scripts, and for dumps). An object declares each named
// field once, in its class, with FW_FIELD (type, name, default value); its FW_OBJECT's
// bindFields binds the parent's fields first, then its own in declaration order:
//
//   class par_entity : public Instance {
//     FW_OBJECT(par_entity, Instance)
//    public:
//     FW_FIELD(std::string, StartNode, "empty");  // dialogue node the entity opens
//     FW_FIELD(bool, Collider, true);             // blocks walkers
//   };
//
// A Fields pass either looks one name up (read or write) or collects every field.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/runtime/ids.hpp"

namespace fw {

// The built-in values whose writes their instance must hear of (instance.hpp): the ones
// that place the collision box (the observer hears of a move; a sprite set also joins the
// animation pass), and the timeline index (a timeline switched on joins the timeline pass).
// Each names one member of Instance.
enum class Watch : unsigned char { X, Y, Sprite, Mask, XScale, YScale, Angle, Timeline };
template <typename T, Watch F>
class WatchedValue;

class Fields {
 public:
  enum class Mode { Read, Write, Collect };

  static Fields reader(std::string_view name) { return Fields(Mode::Read, name, nullptr); }
  static Fields writer(std::string_view name, const Value& v) { return Fields(Mode::Write, name, &v); }
  static Fields collector() { return Fields(Mode::Collect, {}, nullptr); }

  void bind(std::string_view name, double& f);
  void bind(std::string_view name, int& f);
  void bind(std::string_view name, bool& f);
  void bind(std::string_view name, std::string& f);
  void bind(std::string_view name, Value& f);
  void bind(std::string_view name, InstanceId& f);
  // A watched built-in, through a plain copy written back on a write pass (an unchanged
  // value tells nobody).
  template <typename T, Watch F>
  void bind(std::string_view name, WatchedValue<T, F>& f) {
    T v = f;
    bind(name, v);
    if (mode_ == Mode::Write) f = v;
  }

  bool found() const { return found_; }
  bool refused() const { return refused_; }  // Write: the name matched but the value's kind did not fit
  const Value& value() const { return out_; }
  const std::vector<std::pair<std::string, Value>>& all() const { return all_; }

 private:
  Fields(Mode m, std::string_view name, const Value* in) : mode_(m), name_(name), in_(in) {}
  template <typename T>
  void visit(std::string_view name, T& f);

  Mode mode_;
  std::string_view name_;
  const Value* in_;
  bool found_ = false;
  bool refused_ = false;
  Value out_;
  std::vector<std::pair<std::string, Value>> all_;
};

namespace detail {

// The named fields one class declares (FW_FIELD), in declaration order. Each field adds
// its binder once, when the program starts.
template <typename Self>
struct FieldList {
  using Binder = void (*)(Fields&, Self&);
  static std::vector<Binder>& binders() {
    static std::vector<Binder> b;
    return b;
  }
  static void bindAll(Fields& f, Self& self) {
    for (Binder b : binders()) b(f, self);
  }
};

template <typename Self>
struct FieldEntry {
  explicit FieldEntry(typename FieldList<Self>::Binder b) { FieldList<Self>::binders().push_back(b); }
};

}  // namespace detail

}  // namespace fw

// A member reachable by its own name (inside a class with FW_OBJECT or FW_BASE). The
// default value is optional; the type is one Fields::bind takes.
#define FW_FIELD(Type, Name, ...)                                                               \
  Type Name{__VA_ARGS__};                                                                       \
  static inline const ::fw::detail::FieldEntry<ObjectSelf> fwField_##Name {                     \
    [](::fw::Fields& f, ObjectSelf& self) { f.bind(#Name, self.Name); }                         \
  }

// A named field that lives inside a member (a part of a member struct): bound by the name
// given, read and written through `Path` (a member access from the object, as curt.mask).
#define FW_FIELD_AT(Name, Path)                                                               \
  static inline const ::fw::detail::FieldEntry<ObjectSelf> fwField_##Name {                   \
    [](::fw::Fields& f, ObjectSelf& self) { f.bind(#Name, self.Path); }                       \
  }
