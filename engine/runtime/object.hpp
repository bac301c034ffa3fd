#pragma once
// Object types: each object of the game is a C++ class derived from fw::Instance (its
// parent object is its base class, named once in its FW_OBJECT). The process-wide
// ObjectRegistry knows every type by name and index, with its parent chain, so look-ups by
// object include children.
//
//   class obj_player : public par_entity { FW_OBJECT(obj_player, par_entity) ... };
//   objects().add<obj_player>();    // par_entity is registered first
//   class par_entity : public Instance { FW_OBJECT(par_entity, Instance) ... };  // a root
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/runtime/fields.hpp"
#include "engine/runtime/events.hpp"

namespace fw {

class Instance;

// The index an object class was registered under (-1 before registration).
template <typename T>
struct ObjectTag {
  static inline int index = -1;
};

namespace detail {
// Answers the nearest declared object (or shared base) above T: every FW_OBJECT and
// FW_BASE class adds an overload as a hidden friend, so overload resolution on a T*
// picks the most derived of them other than T itself; Instance is the last resort.
template <typename D>
Instance* fwNearestDeclared(Instance*, D*) {
  return nullptr;
}
template <typename T>
using NearestDeclared = std::remove_pointer_t<decltype(fwNearestDeclared(static_cast<T*>(nullptr),
                                                                          static_cast<T*>(nullptr)))>;

// The registered object a class counts as for its children: itself when it is an object,
// its own parent's when it is a shared base (FW_BASE); void for Instance.
template <typename P>
struct ObjectOf;
template <>
struct ObjectOf<Instance> {
  using type = void;
};
template <typename P>
struct ObjectOf {
  using type = std::conditional_t<P::kIsObject, P, typename ObjectOf<typename P::ObjectParent>::type>;
};
}  // namespace detail

// The common part of FW_OBJECT and FW_BASE: the class and its C++ base, the check hook,
// and the named fields (FW_FIELD) bound after the base's.
#define FW_DECLARED_CLASS_(Name, Parent)                                                              \
 public:                                                                                              \
  using ObjectSelf = Name;                                                                            \
  using ObjectParent = Parent;                                                                        \
  template <typename D>                                                                               \
  friend std::enable_if_t<!std::is_same_v<D, Name>, Name*> fwNearestDeclared(Name*, D*) {             \
    return nullptr;                                                                                   \
  }                                                                                                   \
  void bindFields(::fw::Fields& f) override {                                                         \
    Parent::bindFields(f);                                                                            \
    ::fw::detail::FieldList<Name>::bindAll(f, *this);                                                 \
  }

// Put first inside the body of an object's class: names the object and its parent, which
// must be the class's C++ base (registration checks it at compile time), gives it its
// object index, and binds its FW_FIELD members by name. A root object names Instance.
//
//   class obj_player : public par_entity {
//     FW_OBJECT(obj_player, par_entity)
//    public:
//     FW_FIELD(double, direction, 270);  // facing, degrees
//   };
#define FW_OBJECT(Name, Parent)                                      \
  FW_DECLARED_CLASS_(Name, Parent)                                   \
  static constexpr bool kIsObject = true;                            \
  static constexpr const char* kObjectName = #Name;                  \
  static int objectIndex() { return ::fw::ObjectTag<Name>::index; }  \
                                                                     \
 private:

// A shared implementation base of several objects that is not an object itself (it is
// never registered or placed): it may hold FW_FIELD members; its children name it as
// their parent, and count as children of its own parent's object.
#define FW_BASE(Name, Parent)              \
  FW_DECLARED_CLASS_(Name, Parent)         \
  static constexpr bool kIsObject = false; \
                                           \
 private:

struct ObjectType {
  std::string name;
  int index = -1;
  int parent = -1;              // -1: no parent
  std::vector<int> ancestors;   // parent, grandparent, ... (not itself)
  std::function<std::unique_ptr<Instance>()> make;
  // Classes registered by add<T>: their size, and their construction in memory the runtime
  // gives (its per-class pools, instance_pool.hpp). 0 and null for types made only by a
  // factory (addType), which the runtime makes with `make` on the heap.
  std::size_t size = 0;
  Instance* (*construct)(void* at) = nullptr;
  std::uint32_t events = ev::All;  // the events the class has (events.hpp)
  // Bytes an event pass asks for ahead of each instance: sizeof the class when it declares
  // `static constexpr bool kEventsReadWhole = true` (its events read fields all over it, as
  // a bullet's step does), else 0 (the runtime's usual lines only).
  std::size_t eventReach = 0;

  bool isA(int other) const;    // itself or a descendant of `other`
};

class ObjectRegistry {
 public:
  // Registers an object class (its parent object first, when it has one). The class's
  // FW_OBJECT must name it and its C++ base, and no other declared class may stand between
  // the two: a parent stated wrongly does not compile.
  template <typename T>
  int add() {
    static_assert(std::is_same_v<typename T::ObjectSelf, T>, "the class has no FW_OBJECT of its own");
    static_assert(T::kIsObject, "a shared base (FW_BASE) is not an object");
    using Parent = typename T::ObjectParent;
    static_assert(std::is_base_of_v<Parent, T>, "FW_OBJECT names a parent the class does not derive from");
    static_assert(std::is_same_v<detail::NearestDeclared<T>, Parent>,
                  "FW_OBJECT names a parent that is not the class's nearest declared base");
    if (ObjectTag<T>::index >= 0) return ObjectTag<T>::index;
    using ParentObject = typename detail::ObjectOf<Parent>::type;
    int parent = -1;
    if constexpr (!std::is_void_v<ParentObject>) parent = add<ParentObject>();
    const std::size_t before = types_.size();
    int idx = addType(T::kObjectName, parent, [] { return std::unique_ptr<Instance>(new T()); });
    if (types_.size() > before) {
      ObjectType& t = types_[static_cast<std::size_t>(idx)];
      t.events = eventMaskOf<T>();
      if constexpr (alignof(T) <= 64) {  // a pool's places are 64-byte aligned
        t.size = sizeof(T);
        t.construct = [](void* at) -> Instance* { return ::new (at) T(); };
      }
      if constexpr (requires { T::kEventsReadWhole; })
        if (T::kEventsReadWhole) types_[static_cast<std::size_t>(idx)].eventReach = sizeof(T);
    }
    ObjectTag<T>::index = idx;
    return idx;
  }

  // Registers a type made by a factory (tests and data-only objects).
  int addType(std::string name, int parent, std::function<std::unique_ptr<Instance>()> make);

  const ObjectType* get(int index) const;
  // -4 (and a debug line) for an unknown name.
  int find(std::string_view name) const;
  int findQuiet(std::string_view name) const;
  std::size_t size() const { return types_.size(); }
  bool isA(int type, int other) const;

 private:
  std::vector<ObjectType> types_;
  std::unordered_map<std::string, int> byName_;
};

ObjectRegistry& objects();

}  // namespace fw
