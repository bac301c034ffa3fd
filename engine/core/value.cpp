/*
 * Implements Value over a variant, and Record as an ordered member list with an index from key to
 * position. Container access goes through arrayPtr() and recordPtr(), which answer the held
 * pointer, or log and answer a thread-local scratch container. The softer readers at(), get() and
 * operator() test the kind first, so a wrong kind gives undefined with no debug line. deepCopy(),
 * deepEquals() and debugString() recurse into nested containers and need data without cycles.
 */
#include "engine/core/value.hpp"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/log.hpp"

namespace fw {

namespace {
const std::string kEmpty;

void wrongKind(const char* wanted, Value::Kind had) {
  log::debugf("Value: {} asked of a value that holds {}; answering an empty one", wanted,
              Value::kindName(had));
}

// The scratch containers that a wrong-kind access answers; emptied at each such access so
// that nothing written into one earlier leaks into the next answer.
thread_local ArrayPtr tScratchArray;
thread_local RecordPtr tScratchRecord;

const ArrayPtr& scratchArray() {
  // A new container replaces the old one instead of clearing it, so a caller that copied the
  // earlier pointer keeps its contents. A plain reference got from arr() lasts only until the next
  // wrong-kind array access on this thread.
  tScratchArray = std::make_shared<Array>();
  return tScratchArray;
}
const RecordPtr& scratchRecord() {
  tScratchRecord = std::make_shared<Record>();
  return tScratchRecord;
}
}  // namespace

Array& Value::arr() const { return *arrayPtr(); }
Record& Value::rec() const { return *recordPtr(); }

const ArrayPtr& Value::arrayPtr() const {
  // A null pointer counts as a wrong kind too, so callers can dereference the answer without a
  // check.
  if (auto a = std::get_if<ArrayPtr>(&v_); a && *a) return *a;
  wrongKind("an array", kind());
  return scratchArray();
}

const RecordPtr& Value::recordPtr() const {
  if (auto r = std::get_if<RecordPtr>(&v_); r && *r) return *r;
  wrongKind("a record", kind());
  return scratchRecord();
}

const Function& Value::fn() const {
  if (auto f = std::get_if<FunctionPtr>(&v_); f && *f) return **f;
  wrongKind("a function", kind());
  // Shared by all failing calls and const, so nothing can be written into it; its call is empty,
  // which operator() tests for.
  static const Function kNoFunction{"", {}};
  return kNoFunction;
}

Value Value::array(std::initializer_list<Value> items) {
  return Value(std::make_shared<Array>(items));
}
Value Value::arrayOf(Array items) { return Value(std::make_shared<Array>(std::move(items))); }
Value Value::record() { return Value(std::make_shared<Record>()); }
Value Value::function(std::string name, std::function<Value(std::span<const Value>)> fn) {
  return Value(std::make_shared<const Function>(Function{std::move(name), std::move(fn)}));
}

double Value::real() const {
  // Texts are not parsed: the text "5" reads as 0, like a container or undefined.
  if (auto d = std::get_if<double>(&v_)) return *d;
  if (auto b = std::get_if<bool>(&v_)) return *b ? 1.0 : 0.0;
  return 0.0;
}

bool Value::truthy() const {
  switch (kind()) {
    case Kind::Undefined: return false;
    case Kind::Bool: return std::get<bool>(v_);
    // Rounding does not apply to negatives: 0.5 is true, 0.4 and -1 are false.
    case Kind::Real: return std::get<double>(v_) >= 0.5;
    case Kind::String: return !std::get<std::string>(v_).empty();
    default: return true;
  }
}

const std::string& Value::str() const {
  if (auto s = std::get_if<std::string>(&v_)) return *s;
  return kEmpty;
}

Value Value::operator()(std::span<const Value> args) const {
  if (!isFunction()) return {};
  const Function& f = fn();
  // Invoking an empty std::function throws, so a function without a body answers undefined
  // instead.
  return f.call ? f.call(args) : Value();
}

Value Value::at(std::size_t i) const {
  if (!isArray()) return {};
  const Array& a = arr();
  // The element is copied out: assigning to the result leaves the array alone, but a nested array
  // or record is still shared with it.
  return i < a.size() ? a[i] : Value();
}

Value Value::get(std::string_view key) const {
  if (!isRecord()) return {};
  return rec().get(key);
}

// Functions are immutable behind their pointer, so the default branch may share them; texts and
// numbers are copied by value.
Value Value::deepCopy() const {
  switch (kind()) {
    case Kind::Array: {
      auto out = std::make_shared<Array>();
      out->reserve(arr().size());
      for (const Value& e : arr()) out->push_back(e.deepCopy());
      return Value(out);
    }
    case Kind::Record: {
      auto out = std::make_shared<Record>();
      for (const auto& [k, v] : rec()) out->set(k, v.deepCopy());
      return Value(out);
    }
    default: return *this;
  }
}

bool Value::deepEquals(const Value& o) const {
  // Must precede the kind test, so that true equals 1 at any depth. NaN equals nothing, itself
  // included.
  if (isNumber() && o.isNumber()) return real() == o.real();
  if (kind() != o.kind()) return false;
  switch (kind()) {
    case Kind::Undefined: return true;
    case Kind::String: return str() == o.str();
    case Kind::Array: {
      const Array& a = arr();
      const Array& b = o.arr();
      if (a.size() != b.size()) return false;
      for (std::size_t i = 0; i < a.size(); ++i)
        if (!a[i].deepEquals(b[i])) return false;
      return true;
    }
    case Kind::Record: {
      const Record& a = rec();
      const Record& b = o.rec();
      // Equal sizes plus each key of one found in the other prove the same key set, since keys are
      // unique. Member order does not matter: {x:1,y:2} equals {y:2,x:1}.
      if (a.size() != b.size()) return false;
      for (const auto& [k, v] : a) {
        const Value* w = b.find(k);
        if (!w || !v.deepEquals(*w)) return false;
      }
      return true;
    }
    case Kind::Function: return std::get<FunctionPtr>(v_) == std::get<FunctionPtr>(o.v_);
    // Flags and numbers were settled by the first test, so neither kind reaches this.
    default: return false;
  }
}

bool Value::operator==(const Value& o) const {
  if (isNumber() && o.isNumber()) return real() == o.real();
  if (kind() != o.kind()) return false;
  switch (kind()) {
    case Kind::Undefined: return true;
    case Kind::String: return str() == o.str();
    // Compares the pointers, so two separate arrays with the same elements differ here while
    // deepEquals() accepts them.
    case Kind::Array: return arrayPtr() == o.arrayPtr();
    case Kind::Record: return recordPtr() == o.recordPtr();
    case Kind::Function: return std::get<FunctionPtr>(v_) == std::get<FunctionPtr>(o.v_);
    default: return false;
  }
}

const char* Value::kindName(Kind k) {
  switch (k) {
    case Kind::Undefined: return "undefined";
    case Kind::Bool: return "flag";
    case Kind::Real: return "number";
    case Kind::String: return "text";
    case Kind::Array: return "array";
    case Kind::Record: return "record";
    case Kind::Function: return "function";
  }
  return "?";
}

std::string Value::debugString() const {
  switch (kind()) {
    case Kind::Undefined: return "undefined";
    case Kind::Bool: return std::get<bool>(v_) ? "true" : "false";
    case Kind::Real: {
      double d = std::get<double>(v_);
      // Whole numbers print without a fraction: 3.0 gives "3", 2.5 gives "2.5". The 1e15 bound
      // keeps the cast well inside the range of long long; larger values take the general format.
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return fmt::format("{}", static_cast<long long>(d));
      return fmt::format("{}", d);
    }
    case Kind::String: return fmt::format("\"{}\"", str());
    case Kind::Array: {
      std::string s = "[";
      bool first = true;
      for (const Value& e : arr()) {
        if (!first) s += ",";
        first = false;
        s += e.debugString();
      }
      return s + "]";
    }
    case Kind::Record: {
      std::string s = "{";
      bool first = true;
      for (const auto& [k, v] : rec()) {
        if (!first) s += ",";
        first = false;
        s += k + ":" + v.debugString();
      }
      return s + "}";
    }
    case Kind::Function: return "function " + fn().name;
  }
  return "?";
}

// The pointer aims into members_, so adding or removing a member may invalidate it; use it before
// the next such change.
Value* Record::find(std::string_view key) {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &members_[it->second].second;
}

const Value* Record::find(std::string_view key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &members_[it->second].second;
}

Value Record::get(std::string_view key) const {
  const Value* v = find(key);
  return v ? *v : Value();
}

void Record::set(std::string_view key, Value v) {
  // An existing key keeps its place in the order and only its value changes.
  if (Value* cur = find(key)) {
    *cur = std::move(v);
    return;
  }
  // The size before the append is the new member's position, so the index entry has to be made
  // first.
  index_.emplace(std::string(key), members_.size());
  members_.emplace_back(std::string(key), std::move(v));
}

bool Record::remove(std::string_view key) {
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Erasing shifts the later members down, which makes their stored positions stale. Removing b
  // from a, b, c moves c from 2 to 1, so the whole index is rebuilt, at a cost that grows with the
  // record.
  index_.clear();
  for (std::size_t i = 0; i < members_.size(); ++i) index_.emplace(members_[i].first, i);
  return true;
}

void Record::clear() {
  members_.clear();
  index_.clear();
}

}  // namespace fw
