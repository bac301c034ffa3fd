/*
 * Maps each registered name to a getter and setter pair, with a separate record for data
 * variables. The bind overloads wrap a field pointer in two lambdas that convert to and from
 * Value, and they all register through add. Those lambdas keep the raw pointer, so a bound field
 * must stay alive and in place until clear() or its name is bound again. Reads try bound entries
 * before data variables, while set reaches bound entries only.
 */
#include "engine/vars/registry.hpp"

#include "engine/core/by_name.hpp"
#include "engine/core/log.hpp"

namespace fw {

void VarRegistry::add(std::string name, Getter g, Setter s) {
  // Binding a name again replaces its entry but keeps its first place in the order, so names()
  // holds no duplicates. This must come before the next line, which moves the name away.
  if (entries_.find(name) == entries_.end()) order_.push_back(name);
  entries_[std::move(name)] = Entry{std::move(g), std::move(s)};
}

void VarRegistry::bind(std::string name, double* f) {
  add(std::move(name), [f] { return Value(*f); }, [f](const Value& v) {
    if (!v.isNumber()) return false;
    *f = v.real();
    return true;
  });
}

void VarRegistry::bind(std::string name, int* f) {
  add(std::move(name), [f] { return Value(*f); }, [f](const Value& v) {
    // The cast below drops the fraction toward zero: 2.9 is stored as 2 and -2.9 as -2.
    if (!v.isNumber()) return false;
    *f = static_cast<int>(v.real());
    return true;
  });
}

void VarRegistry::bind(std::string name, bool* f) {
  add(std::move(name), [f] { return Value(*f); }, [f](const Value& v) {
    // A flag is taken by its own truth, a plain number by the threshold: 0.4 gives false, 0.5
    // gives true.
    if (!v.isNumber()) return false;
    *f = v.isBool() ? v.truthy() : v.real() >= 0.5;
    return true;
  });
}

void VarRegistry::bind(std::string name, std::string* f) {
  add(std::move(name), [f] { return Value(*f); }, [f](const Value& v) {
    if (!v.isString()) return false;
    *f = v.str();
    return true;
  });
}

void VarRegistry::bind(std::string name, Value* f) {
  add(std::move(name), [f] { return *f; }, [f](const Value& v) {
    *f = v;
    return true;
  });
}

void VarRegistry::bind(std::string name, std::vector<std::string>* f) {
  add(std::move(name),
      [f] {
        Array a;
        a.reserve(f->size());
        for (const std::string& s : *f) a.emplace_back(s);
        return Value::arrayOf(std::move(a));
      },
      [f](const Value& v) {
        if (!v.isArray()) return false;
        // Collected aside and moved into the field only when each element has proved to be text,
        // so an array like ["a", 3] is refused with the field untouched.
        std::vector<std::string> out;
        for (const Value& e : v.arr()) {
          if (!e.isString()) return false;
          out.push_back(e.str());
        }
        *f = std::move(out);
        return true;
      });
}

void VarRegistry::bind(std::string name, std::vector<Value>* f) {
  add(std::move(name), [f] { return Value::arrayOf(*f); }, [f](const Value& v) {
    if (!v.isArray()) return false;
    *f = v.arr();
    return true;
  });
}

// The getter must be callable, as find() invokes it unchecked; an empty setter makes the name
// read-only.
void VarRegistry::bindCustom(std::string name, Getter get, Setter set) {
  add(std::move(name), std::move(get), std::move(set));
}

void VarRegistry::bindReadOnly(std::string name, Getter get) { add(std::move(name), std::move(get), nullptr); }

bool VarRegistry::has(std::string_view name) const {
  byname::note("global", name);
  return entries_.find(std::string(name)) != entries_.end();
}

Value VarRegistry::get(std::string_view name) const {
  if (auto v = find(name)) return *v;
  log::debugf("global \"{}\" is not a registered run-state name", name);
  return {};
}

std::optional<Value> VarRegistry::find(std::string_view name) const {
  byname::note("global", name);
  // Entries come first, so a name bound after setData stored it answers from the field, not from
  // the data record.
  auto it = entries_.find(std::string(name));
  if (it != entries_.end()) return it->second.get();
  if (const Value* v = data_.find(name)) return *v;
  return std::nullopt;
}

bool VarRegistry::setData(std::string_view name, const Value& v) {
  if (has(name)) return false;
  // The deep copy cuts the link to the caller's arrays and records, so later changes to them do
  // not reach the stored variable.
  data_.set(name, v.deepCopy());
  return true;
}

bool VarRegistry::set(std::string_view name, const Value& v) {
  byname::note("global", name);
  // Data variables are not consulted: set() on a name known only through setData returns false.
  auto it = entries_.find(std::string(name));
  if (it == entries_.end()) {
    log::debugf("global \"{}\" is not a registered run-state name", name);
    return false;
  }
  if (!it->second.set) {
    log::debugf("global \"{}\" is read-only", name);
    return false;
  }
  if (!it->second.set(v)) {
    log::debugf("global \"{}\" refused a value of kind {}", name, Value::kindName(v.kind()));
    return false;
  }
  return true;
}

void VarRegistry::clear() {
  entries_.clear();
  order_.clear();
  data_.clear();
}

}  // namespace fw
