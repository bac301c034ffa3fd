#pragma once
// Value: the one dynamic type of the engine, for what data files, save documents and
// scripts carry (JSON-compatible plus function references for action lists).
//
// Arrays and records are held by shared pointer: copying a Value that holds one shares
// it, so a record taken out of a document and edited changes the document's copy too.
// Use Value::deepCopy() where an independent copy is wanted.
//
// Equality (operator==): numbers compare by value (a flag counts as 0 or 1), texts by
// content, arrays, records and functions by identity; a text never equals a number.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace fw {

class Value;
class Record;
using Array = std::vector<Value>;
using ArrayPtr = std::shared_ptr<Array>;
using RecordPtr = std::shared_ptr<Record>;

// A callable that scripts and action lists can hold. Arguments come in a span; the
// result is a Value (undefined for "no result").
struct Function {
  std::string name;
  std::function<Value(std::span<const Value>)> call;
};
using FunctionPtr = std::shared_ptr<const Function>;

class Value {
 public:
  enum class Kind : std::uint8_t { Undefined, Bool, Real, String, Array, Record, Function };

  Value() = default;
  Value(bool b) : v_(b) {}
  Value(double d) : v_(d) {}
  Value(int i) : v_(static_cast<double>(i)) {}
  Value(long i) : v_(static_cast<double>(i)) {}
  Value(long long i) : v_(static_cast<double>(i)) {}
  Value(unsigned i) : v_(static_cast<double>(i)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(ArrayPtr a) : v_(std::move(a)) {}
  Value(RecordPtr r) : v_(std::move(r)) {}
  Value(FunctionPtr f) : v_(std::move(f)) {}

  // Fresh containers.
  static Value array(std::initializer_list<Value> items = {});
  static Value arrayOf(Array items);
  static Value record();
  static Value function(std::string name, std::function<Value(std::span<const Value>)> fn);

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isUndefined() const { return kind() == Kind::Undefined; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isReal() const { return kind() == Kind::Real; }
  bool isNumber() const { return isReal() || isBool(); }  // flags count as numbers
  bool isString() const { return kind() == Kind::String; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isRecord() const { return kind() == Kind::Record; }
  bool isFunction() const { return kind() == Kind::Function; }

  // Numeric view: a real as is, a flag as 0/1, anything else 0.
  double real() const;
  // Truth as scripts see it: a flag, a number >= 0.5, a non-empty text or any container.
  bool truthy() const;
  // Text content; the empty text for anything that is not a text.
  const std::string& str() const;

  // Containers. A container of the wrong kind answers an empty one and writes a debug
  // line (it never throws): game code reading malformed data sees nothing rather than
  // crashing. The empty container answered is scratch, emptied at every such call, so what
  // is written into it is lost; check the kind first where data may be malformed.
  Array& arr() const;
  Record& rec() const;
  const ArrayPtr& arrayPtr() const;
  const RecordPtr& recordPtr() const;
  const Function& fn() const;

  // Calls a function value with arguments; undefined when this is not a function.
  Value operator()(std::span<const Value> args) const;

  // Array element or record member; undefined when absent or of another kind.
  Value at(std::size_t i) const;
  Value get(std::string_view key) const;

  // A copy whose arrays and records are new all the way down.
  Value deepCopy() const;
  // Structural equality all the way down (texts by content, numbers by value).
  bool deepEquals(const Value& o) const;

  bool operator==(const Value& o) const;
  bool operator!=(const Value& o) const { return !(*this == o); }

  // Short human-readable text for debug lines ("[1,\"a\"]", "{x:1}").
  std::string debugString() const;
  static const char* kindName(Kind k);

 private:
  std::variant<std::monostate, bool, double, std::string, ArrayPtr, RecordPtr, FunctionPtr> v_;
};

// Named members in insertion order (the order of a JSON object as read, and the order
// in which members were first set).
class Record {
 public:
  using Member = std::pair<std::string, Value>;

  bool has(std::string_view key) const { return find(key) != nullptr; }
  Value* find(std::string_view key);
  const Value* find(std::string_view key) const;
  Value get(std::string_view key) const;  // undefined when absent
  void set(std::string_view key, Value v);
  bool remove(std::string_view key);
  std::size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  void clear();

  auto begin() { return members_.begin(); }
  auto end() { return members_.end(); }
  auto begin() const { return members_.begin(); }
  auto end() const { return members_.end(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<Member> members_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

}  // namespace fw
