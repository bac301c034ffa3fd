/*
 * Carries out a Fields pass: each bind() hands its name and member to visit(), which collects,
 * reads or writes according to the mode. Overloads of toValue and fromValue, chosen by the
 * member's type, let one template serve them all. The outcome stays in the Fields object for the
 * caller to ask about afterwards.
 */
#include "engine/runtime/fields.hpp"

#include "engine/runtime/instance.hpp"

namespace fw {

namespace {
Value toValue(double f) { return Value(f); }
Value toValue(int f) { return Value(f); }
Value toValue(bool f) { return Value(f); }
Value toValue(const std::string& f) { return Value(f); }
Value toValue(const Value& f) { return f; }
Value toValue(InstanceId f) { return Value(f.real()); }

// In these overloads false means the kind did not fit, and the member keeps its old value.
bool fromValue(const Value& v, double& f) {
  if (!v.isNumber()) return false;
  f = v.real();
  return true;
}
bool fromValue(const Value& v, int& f) {
  if (!v.isNumber()) return false;
  // The fraction is dropped toward zero: 2.9 gives 2 and -2.9 gives -2.
  f = static_cast<int>(v.real());
  return true;
}
bool fromValue(const Value& v, bool& f) {
  if (!v.isNumber()) return false;
  // A plain number is true from 0.5 up, so 0.4 and -1 are both false.
  f = v.isBool() ? v.truthy() : v.real() >= 0.5;
  return true;
}
bool fromValue(const Value& v, std::string& f) {
  if (!v.isString()) return false;
  f = v.str();
  return true;
}
bool fromValue(const Value& v, Value& f) {
  f = v;
  return true;
}
bool fromValue(const Value& v, InstanceId& f) {
  if (!v.isNumber()) return false;
  f = InstanceId::fromReal(v.real());
  return true;
}
}  // namespace

template <typename T>
void Fields::visit(std::string_view name, T& f) {
  switch (mode_) {
    case Mode::Collect: all_.emplace_back(std::string(name), toValue(f)); return;
    case Mode::Read:
      // The first match wins: with parents bound first, a parent's field hides a later one of the
      // same name.
      if (!found_ && name == name_) {
        found_ = true;
        out_ = toValue(f);
      }
      return;
    case Mode::Write:
      if (!found_ && name == name_) {
        // Set even when the value is refused, so that setVar() reports the refusal instead of
        // storing the value in vars_.
        found_ = true;
        refused_ = !fromValue(*in_, f);
      }
      return;
  }
}

void Fields::bind(std::string_view n, double& f) { visit(n, f); }
void Fields::bind(std::string_view n, int& f) { visit(n, f); }
void Fields::bind(std::string_view n, bool& f) { visit(n, f); }
void Fields::bind(std::string_view n, std::string& f) { visit(n, f); }
void Fields::bind(std::string_view n, Value& f) { visit(n, f); }
void Fields::bind(std::string_view n, InstanceId& f) { visit(n, f); }
}  // namespace fw
