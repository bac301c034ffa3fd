#pragma once
// The script functions every Yarn file may call, apart from visited / visited_count (which
// need the runner's visit counts): random(), random_range(a, b), dice(sides), round(n),
// round_places(n, places), floor(n), ceil(n), inc(n), dec(n), decimal(n), int(n),
// string(x), number(x), bool(x), format_invariant(n). Random ones draw from fw::rng().
#include <functional>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/core/value.hpp"

namespace fw::dialogue {

using FunctionTable = std::unordered_map<std::string, std::function<Value(std::span<const Value>)>>;

void addStandardFunctions(FunctionTable& table);

}  // namespace fw::dialogue
