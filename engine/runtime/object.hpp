#pragma once
// Object types: each object of the game is a C++ class derived from fw::Instance (its
// parent object is its base class). The process-wide ObjectRegistry knows every type by
// name and index, with its parent chain, so look-ups by object include children.
//
//   class obj_player : public par_entity { FW_OBJECT(obj_player) ... };
//   objects().add<obj_player, par_entity>();     // parent registered first
//   objects().add<par_entity>();                 // a root object (parent: none)
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fw {

class Instance;

// The index an object class was registered under (-1 before registration).
template <typename T>
struct ObjectTag {
  static inline int index = -1;
};

// Put inside a class body: names the object and gives it its object index.
#define FW_OBJECT(Name)                                              \
 public:                                                             \
  static constexpr const char* kObjectName = #Name;                  \
  static int objectIndex() { return ::fw::ObjectTag<Name>::index; }  \
                                                                     \
 private:

struct ObjectType {
  std::string name;
  int index = -1;
  int parent = -1;              // -1: no parent
  std::vector<int> ancestors;   // parent, grandparent, ... (not itself)
  std::function<std::unique_ptr<Instance>()> make;

  bool isA(int other) const;    // itself or a descendant of `other`
};

class ObjectRegistry {
 public:
  template <typename T, typename Parent = void>
  int add() {
    if (ObjectTag<T>::index >= 0) return ObjectTag<T>::index;
    int parent = -1;
    if constexpr (!std::is_void_v<Parent>) parent = add<Parent>();
    int idx = addType(T::kObjectName, parent, [] { return std::unique_ptr<Instance>(new T()); });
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
