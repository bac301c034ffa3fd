#pragma once
// JSON text <-> Value. Objects become records (members in file order), arrays arrays,
// numbers reals, true/false flags, null undefined.
//
// Reading is guarded: text that is not JSON (or nests deeper than kMaxJsonDepth) yields an
// undefined Value and one debug line, never an exception. Writing turns undefined and
// functions into null and whole numbers into integers ("500", not "500.0").
#include <string>
#include <string_view>

#include "engine/core/value.hpp"

namespace fw::files {

inline constexpr int kMaxJsonDepth = 512;

// `what` names the source in the debug line (a file name, "quest index" ...).
Value parseJson(std::string_view text, std::string_view what = "text");
// Like parseJson, but silent; for callers that report failure themselves.
Value parseJsonQuiet(std::string_view text, std::string* error = nullptr);

// Compact by default; indent > 0 pretty-prints with that many spaces. Containers nested
// deeper than kMaxJsonDepth (or holding themselves) are written as null.
std::string toJson(const Value& v, int indent = -1);

}  // namespace fw::files
