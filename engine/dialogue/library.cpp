/*
 * Fills a table with small functions that scripts call by name. Each one receives its arguments as
 * a span of dynamic values and reads them through arg() or num(), which stand in an undefined
 * value for a missing position. None of them checks the argument count, so surplus arguments are
 * ignored. Apart from the generator behind the random ones they share no state.
 */
#include "engine/dialogue/library.hpp"

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/dialogue/expression.hpp"

namespace fw::dialogue {

namespace {
// Missing arguments read as undefined, so a short call answers a default, not a crash.
Value arg(std::span<const Value> a, std::size_t i) { return i < a.size() ? a[i] : Value(); }
double num(std::span<const Value> a, std::size_t i) { return arg(a, i).real(); }
}  // namespace

void addStandardFunctions(FunctionTable& t) {
  t["random"] = [](std::span<const Value>) { return Value(rng().random(1.0)); };
  // Whole numbers from a to b, both included.
  t["random_range"] = [](std::span<const Value> a) {
    // Fractional bounds are rounded to the nearest whole number first, halves away from zero: 2.5
    // counts as 3.
    return Value(rng().irandom_range(std::llround(num(a, 0)), std::llround(num(a, 1))));
  };
  t["dice"] = [](std::span<const Value> a) {
    const long long sides = std::llround(num(a, 0));
    // Fewer than one side answers 1, so the generator is not asked for a range that ends before it
    // starts.
    return Value(sides < 1 ? 1 : rng().irandom_range(1, sides));
  };
  t["round"] = [](std::span<const Value> a) { return Value(std::round(num(a, 0))); };
  t["round_places"] = [](std::span<const Value> a) {
    // With 3.14159 and 2 places the scale is 100: 314.159 rounds to 314 and gives 3.14. Negative
    // places round to tens or hundreds.
    const double scale = std::pow(10.0, std::round(num(a, 1)));
    return Value(std::round(num(a, 0) * scale) / scale);
  };
  t["floor"] = [](std::span<const Value> a) { return Value(std::floor(num(a, 0))); };
  t["ceil"] = [](std::span<const Value> a) { return Value(std::ceil(num(a, 0))); };
  // The next whole number up (a whole number goes up by one) and down.
  t["inc"] = [](std::span<const Value> a) {
    const double n = num(a, 0);
    return Value(std::floor(n) == n ? n + 1 : std::ceil(n));
  };
  t["dec"] = [](std::span<const Value> a) {
    const double n = num(a, 0);
    return Value(std::floor(n) == n ? n - 1 : std::floor(n));
  };
  t["decimal"] = [](std::span<const Value> a) {
    const double n = num(a, 0);
    // Truncating keeps the sign: -2.5 gives -0.5.
    return Value(n - std::trunc(n));
  };
  t["int"] = [](std::span<const Value> a) { return Value(std::trunc(num(a, 0))); };
  t["string"] = [](std::span<const Value> a) { return Value(toText(arg(a, 0))); };
  t["format_invariant"] = [](std::span<const Value> a) { return Value(toText(num(a, 0))); };
  t["number"] = [](std::span<const Value> a) {
    const Value v = arg(a, 0);
    // The whole text must be a number; "12 coins" gives 0, not 12.
    if (v.isString()) return Value(parseNumber(v.str()).value_or(0));
    return Value(v.real());
  };
  t["bool"] = [](std::span<const Value> a) {
    const Value v = arg(a, 0);
    if (v.isString()) return Value(v.str() == "true");
    return Value(v.truthy());
  };
}

}  // namespace fw::dialogue
