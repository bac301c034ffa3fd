#pragma once
// JSON text <-> Value for the runner's script values and dumps.
#include <string>
#include <string_view>

#include "engine/core/value.hpp"

namespace fw::app {

Value jsonToValue(std::string_view text, bool* ok);
std::string valueToJson(const Value& v, int indent = -1);

}  // namespace fw::app
