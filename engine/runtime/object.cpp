/*
 * Keeps the object types in a vector, where a type's position is its index, and a map from name to
 * that index. Registration stores the whole parent chain, so isA searches one list without
 * visiting other types.
 */
#include "engine/runtime/object.hpp"

#include <algorithm>

#include "engine/core/by_name.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/ids.hpp"
#include "engine/runtime/instance.hpp"

namespace fw {

bool ObjectType::isA(int other) const {
  if (other == index) return true;
  return std::find(ancestors.begin(), ancestors.end(), other) != ancestors.end();
}

int ObjectRegistry::addType(std::string name, int parent, std::function<std::unique_ptr<Instance>()> make) {
  // A name already registered keeps its first type; the new parent and factory are dropped.
  auto it = byName_.find(name);
  if (it != byName_.end()) return it->second;
  ObjectType t;
  t.name = name;
  t.index = static_cast<int>(types_.size());
  t.parent = parent;
  // Reads the parent's entry, so the parent must be registered first. With parent 5, whose parent
  // is root 2, this gives {5, 2}.
  for (int p = parent; p >= 0; p = types_[static_cast<std::size_t>(p)].parent) t.ancestors.push_back(p);
  t.make = std::move(make);
  byName_.emplace(std::move(name), t.index);
  // Growth can move the types, so a pointer from get() may not outlive a registration.
  types_.push_back(std::move(t));
  return types_.back().index;
}

const ObjectType* ObjectRegistry::get(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= types_.size()) return nullptr;
  return &types_[static_cast<std::size_t>(index)];
}

int ObjectRegistry::findQuiet(std::string_view name) const {
  byname::note("object", name);
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? noone : it->second;
}

int ObjectRegistry::find(std::string_view name) const {
  int i = findQuiet(name);
  if (i == noone) log::debugf("unknown object \"{}\"", name);
  return i;
}

bool ObjectRegistry::isA(int type, int other) const {
  const ObjectType* t = get(type);
  return t && t->isA(other);
}

ObjectRegistry& objects() {
  static ObjectRegistry r;
  return r;
}

}  // namespace fw
