#pragma once
// VarRegistry: binds the names of run-state globals to typed C++ fields, so that dialogue
// scripts, quest conditions, cutscene steps, the headless runner's input script and the
// dump reach exactly the registered names and nothing else. Game code reads and writes the
// typed fields directly; data goes through get/set by name.
//
// Conversions on set (a refused value leaves the field as it was and writes a debug line):
//   double/int   <- number or flag
//   bool         <- flag or number (true when >= 0.5)
//   std::string  <- text
//   Value        <- anything (records and arrays are shared, not copied)
//   vector<std::string> <- array of texts;  vector<Value> <- array
// get answers a Value (vectors as a new array of their elements).
//
// Data variables: a name no field binds can still be given a value by data (a quest's
// "changeGlobalVariable" of a new name). setData keeps it, get and find read it back, and
// clearData forgets them all (a new run). A bound name is never shadowed by one.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/value.hpp"

namespace fw {

class VarRegistry {
 public:
  using Getter = std::function<Value()>;
  using Setter = std::function<bool(const Value&)>;  // false: value refused

  void bind(std::string name, double* field);
  void bind(std::string name, int* field);
  void bind(std::string name, bool* field);
  void bind(std::string name, std::string* field);
  void bind(std::string name, Value* field);
  void bind(std::string name, std::vector<std::string>* field);
  void bind(std::string name, std::vector<Value>* field);
  void bindCustom(std::string name, Getter get, Setter set);
  void bindReadOnly(std::string name, Getter get);

  bool has(std::string_view name) const;
  // Undefined (and a debug line) for a name that is neither registered nor a data variable.
  Value get(std::string_view name) const;
  // The same without the debug line: nothing for an unknown name.
  std::optional<Value> find(std::string_view name) const;
  // False (and a debug line) for an unknown name, a read-only name or a refused value.
  bool set(std::string_view name, const Value& v);
  // Keeps a data variable (a copy of the value); false, changing nothing, for a bound name.
  bool setData(std::string_view name, const Value& v);
  bool hasData(std::string_view name) const { return data_.has(name); }
  void clearData() { data_.clear(); }
  // Registered names in registration order.
  const std::vector<std::string>& names() const { return order_; }
  void clear();

 private:
  struct Entry {
    Getter get;
    Setter set;
  };
  void add(std::string name, Getter g, Setter s);
  std::unordered_map<std::string, Entry> entries_;
  std::vector<std::string> order_;
  Record data_;
};

}  // namespace fw
