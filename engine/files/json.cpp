#include "engine/files/json.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/log.hpp"

namespace fw::files {

namespace {

using Json = nlohmann::ordered_json;

// Builds Values straight from the parser's events: no intermediate document, and the
// depth limit keeps hostile input from nesting deep enough to exhaust the stack when the
// Value is later walked or destroyed. The members of the containers still open wait on one
// stack each (values, and the keys of records), and a container is made whole when it
// closes: an array is allocated once at its final size instead of growing by doubling
// (room data is thousands of short arrays of numbers).
class ValueBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit ValueBuilder(const JsonLimits& limits) : limits_(limits) {}

  bool null() { return put(Value()); }
  bool boolean(bool b) { return put(Value(b)); }
  bool number_integer(number_integer_t n) { return put(Value(static_cast<double>(n))); }
  bool number_unsigned(number_unsigned_t n) { return put(Value(static_cast<double>(n))); }
  bool number_float(number_float_t d, const string_t&) { return put(Value(static_cast<double>(d))); }
  bool string(string_t& s) { return put(Value(std::move(s))); }
  bool binary(binary_t&) { return put(Value()); }

  bool start_object(std::size_t) { return open(false); }
  bool key(string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(true); }
  bool end_array() { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    error_ = ex.what();
    return false;
  }

  Value result() const { return root_; }
  const std::string& error() const { return error_; }

 private:
  // A container still open: where its members begin on the stacks, and the key it takes in
  // its parent when that is a record.
  struct Open {
    std::size_t firstItem, firstKey;
    bool array;
    std::string key;
  };

  bool put(Value v) {
    if (++values_ > limits_.maxValues) {
      error_ = fmt::format("more than {} values", limits_.maxValues);
      return false;
    }
    if (open_.empty()) {
      root_ = std::move(v);
      return true;
    }
    if (!open_.back().array) keys_.push_back(std::move(key_));
    items_.push_back(std::move(v));
    return true;
  }
  bool open(bool array) {
    const int depth = std::min(limits_.maxDepth, kMaxJsonDepth);
    if (static_cast<int>(open_.size()) >= depth) {
      error_ = "nested deeper than " + std::to_string(depth) + " levels";
      return false;
    }
    if (values_ + 1 > limits_.maxValues) {  // the container counts when it closes; stop before it opens
      error_ = fmt::format("more than {} values", limits_.maxValues);
      return false;
    }
    open_.push_back(Open{items_.size(), keys_.size(), array, std::move(key_)});
    return true;
  }
  bool close() {
    Open o = std::move(open_.back());
    open_.pop_back();
    const auto first = items_.begin() + static_cast<std::ptrdiff_t>(o.firstItem);
    Value made;
    if (o.array) {
      made = Value::arrayOf(Array(std::make_move_iterator(first), std::make_move_iterator(items_.end())));
    } else {
      made = Value::record();
      Record& r = made.rec();
      for (std::size_t i = o.firstItem, k = o.firstKey; i < items_.size(); ++i, ++k)
        r.set(keys_[k], std::move(items_[i]));  // a key given twice keeps its first place, the last value
      keys_.resize(o.firstKey);
    }
    items_.erase(first, items_.end());
    key_ = std::move(o.key);
    return put(std::move(made));
  }

  JsonLimits limits_;
  std::size_t values_ = 0;  // values made so far (a container when it closes)
  Value root_;
  std::vector<Open> open_;
  std::vector<Value> items_;
  std::vector<std::string> keys_;
  std::string key_;
  std::string error_;
};

Json toJsonLeafOrContainer(const Value& v, std::vector<const void*>& path);

// `path` holds the containers being written, so one that holds itself ends as null
// instead of recursing forever.
Json toJsonNode(const Value& v, std::vector<const void*>& path) {
  if (static_cast<int>(path.size()) >= kMaxJsonDepth) return nullptr;
  const void* self = v.isArray() ? static_cast<const void*>(v.arrayPtr().get())
                     : v.isRecord() ? static_cast<const void*>(v.recordPtr().get())
                                    : nullptr;
  if (self && std::find(path.begin(), path.end(), self) != path.end()) return nullptr;
  if (self) path.push_back(self);
  Json out = toJsonLeafOrContainer(v, path);
  if (self) path.pop_back();
  return out;
}

Json toJsonLeafOrContainer(const Value& v, std::vector<const void*>& path) {
  switch (v.kind()) {
    case Value::Kind::Bool: return v.truthy();
    case Value::Kind::Real: {
      double d = v.real();
      if (!std::isfinite(d)) return nullptr;
      // Whole numbers within the exactly representable range print as integers.
      if (d == std::trunc(d) && std::fabs(d) <= 9007199254740992.0) return static_cast<std::int64_t>(d);
      return d;
    }
    case Value::Kind::String: return v.str();
    case Value::Kind::Array: {
      Json out = Json::array();
      auto& items = out.get_ref<Json::array_t&>();
      items.reserve(v.arr().size());
      for (const Value& e : v.arr()) items.push_back(toJsonNode(e, path));
      return out;
    }
    case Value::Kind::Record: {
      // A record's keys are already unique, so its members are appended in one pass: the
      // ordered object's own insert searches every member before it for the key, which
      // makes a record of many keys cost time quadratic in their number.
      Json out = Json::object();
      auto& members = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
      members.reserve(v.rec().size());
      for (const auto& [k, e] : v.rec()) members.emplace_back(k, toJsonNode(e, path));
      return out;
    }
    default: return nullptr;
  }
}

}  // namespace

Value parseJsonQuiet(std::string_view text, std::string* error, const JsonLimits& limits) {
  ValueBuilder builder(limits);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& ex) {
    if (error) *error = ex.what();
    return {};
  }
  if (!ok) {
    if (error) *error = builder.error().empty() ? "not JSON" : builder.error();
    return {};
  }
  return builder.result();
}

Value parseJson(std::string_view text, std::string_view what, const JsonLimits& limits) {
  std::string error;
  Value v = parseJsonQuiet(text, &error, limits);
  if (!error.empty()) log::debugf("json: cannot read {}: {}", what, error);
  return v;
}

std::string toJson(const Value& v, int indent) {
  // Texts are UTF-8 by convention; a stray invalid byte is replaced rather than aborting the write.
  std::vector<const void*> path;
  return toJsonNode(v, path).dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace fw::files
