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

// What a loader of large data lets one text build, checked while it is parsed: past
// maxValues values (every number, text, flag, null, list and record counts one) or maxDepth
// open containers the parse stops and the text is refused ("more than N values"), so a file
// stating millions of entries costs no more than the limit, however large the file. A value
// costs some 40 to 50 bytes (a text's own characters besides), a list or record some 60
// more, while taking at least 2 bytes of text.
struct JsonLimits {
  std::size_t maxValues = static_cast<std::size_t>(-1);
  int maxDepth = kMaxJsonDepth;
};

// `what` names the source in the debug line (a file name, "quest index" ...).
Value parseJson(std::string_view text, std::string_view what = "text", const JsonLimits& limits = {});
// Like parseJson, but silent; for callers that report failure themselves.
Value parseJsonQuiet(std::string_view text, std::string* error = nullptr, const JsonLimits& limits = {});

// Compact by default; indent > 0 pretty-prints with that many spaces. Containers nested
// deeper than kMaxJsonDepth (or holding themselves) are written as null.
std::string toJson(const Value& v, int indent = -1);

}  // namespace fw::files
