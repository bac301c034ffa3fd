#pragma once
// Fields: how an instance exposes its variables by name (for the creation values a room
// gives its placed instances, for scripts, and for dumps). An object lists its fields in
// bindFields(), calling its parent's bindFields() first:
//
//   void par_entity::bindFields(Fields& f) {
//     Instance::bindFields(f);
//     f.bind("StartNode", StartNode);
//     f.bind("Collider", Collider);
//   }
//
// A Fields pass either looks one name up (read or write) or collects every field.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/runtime/ids.hpp"

namespace fw {

template <typename T>
class BoxValue;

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
  void bind(std::string_view name, BoxValue<double>& f);
  void bind(std::string_view name, BoxValue<int>& f);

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

}  // namespace fw
