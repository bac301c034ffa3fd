/*
 * Turns JSON text into engine values and back by way of a parsed tree, which one recursive
 * function walks in each direction. Record keys keep their order on the way through. The round
 * trip is not exact: a function comes back as a string, and a non-finite number as an empty Value.
 */
#include "engine/app/json_value.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace fw::app {

namespace {
using json = nlohmann::ordered_json;

Value fromJson(const json& j) {
  switch (j.type()) {
    case json::value_t::boolean: return Value(j.get<bool>());
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return Value(j.get<double>());
    case json::value_t::string: return Value(j.get<std::string>());
    case json::value_t::array: {
      Array a;
      for (const json& e : j) a.push_back(fromJson(e));
      return Value::arrayOf(std::move(a));
    }
    case json::value_t::object: {
      Value r = Value::record();
      for (auto it = j.begin(); it != j.end(); ++it) r.rec().set(it.key(), fromJson(it.value()));
      return r;
    }
    default: return {};
  }
}

json toJson(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Bool: return json(v.truthy());
    case Value::Kind::Real: {
      double d = v.real();
      if (!std::isfinite(d)) return json(nullptr);
      // Whole numbers are written without a decimal point: 3.0 gives 3, while 2.5 stays 2.5. The
      // bound keeps the cast within long long.
      if (d == std::floor(d) && std::fabs(d) < 9e15) return json(static_cast<long long>(d));
      return json(d);
    }
    case Value::Kind::String: return json(v.str());
    case Value::Kind::Array: {
      json a = json::array();
      for (const Value& e : v.arr()) a.push_back(toJson(e));
      return a;
    }
    case Value::Kind::Record: {
      json o = json::object();
      for (const auto& [k, e] : v.rec()) o[k] = toJson(e);
      return o;
    }
    case Value::Kind::Function: return json("function " + v.fn().name);
    default: return json(nullptr);
  }
}
}  // namespace

Value jsonToValue(std::string_view text, bool* ok) {
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  // The text null also gives an empty Value, so only ok tells it from a parse failure.
  if (ok) *ok = !j.is_discarded();
  return j.is_discarded() ? Value() : fromJson(j);
}

std::string valueToJson(const Value& v, int indent) {
  // Bytes that are not valid UTF-8 become the replacement character; the default handler would
  // throw.
  return toJson(v).dump(indent, ' ', false, json::error_handler_t::replace);
}

}  // namespace fw::app
