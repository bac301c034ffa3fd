#include <gtest/gtest.h>

#include "engine/core/grid.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/value.hpp"

using fw::Value;

TEST(Value, RecordsAndArraysAreSharedWhenCopied) {
  Value doc = Value::record();
  doc.rec().set("npc", Value::record());
  Value taken = doc.get("npc");
  // The write goes through a second handle and is read back through doc, which holds only if get
  // hands out the shared record and not a copy of it.
  taken.rec().set("npc_yang", "npc_yang_daily_1");
  EXPECT_EQ(doc.get("npc").get("npc_yang").str(), "npc_yang_daily_1");

  // A deep copy also duplicates the nested record. A copy of the outer record alone would still
  // share "npc", and the next write would change doc.
  Value copy = doc.deepCopy();
  copy.get("npc").rec().set("npc_yang", "changed");
  EXPECT_EQ(doc.get("npc").get("npc_yang").str(), "npc_yang_daily_1");
  EXPECT_FALSE(copy.deepEquals(doc));
}

TEST(Value, EqualityRules) {
  struct Case {
    Value a, b;
    bool eq;
  };
  // One array serves both sides of a case below: == on arrays asks whether they are the same
  // array, so a second array with equal contents differs. Only deepEquals compares the elements.
  Value arr = Value::array({1, 2});
  const Case cases[] = {
      {Value(1), Value(1.0), true},        {Value("1"), Value(1), false},
      {Value(true), Value(1), true},       {Value(), Value(), true},
      {Value("a"), Value("a"), true},      {arr, arr, true},
      {arr, Value::array({1, 2}), false},  {Value(), Value(0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.eq) << c.a.debugString() << " vs " << c.b.debugString();
  EXPECT_TRUE(arr.deepEquals(Value::array({1, 2})));
}

TEST(Value, RecordKeepsInsertionOrderAndRemoves) {
  fw::Record r;
  r.set("b", 1);
  r.set("a", 2);
  // Setting an existing key replaces its value but keeps its place: the order is b, a, c, and
  // removing a leaves b3c4.
  r.set("b", 3);
  r.set("c", 4);
  ASSERT_TRUE(r.remove("a"));
  std::string order;
  for (const auto& [k, v] : r) order += k + std::to_string(static_cast<int>(v.real()));
  EXPECT_EQ(order, "b3c4");
  EXPECT_FALSE(r.has("a"));
  // Looking up a key that stood behind the removed one shows that removal leaves later entries
  // reachable.
  EXPECT_EQ(r.get("c").real(), 4);
}

TEST(Value, FunctionsAreCallable) {
  Value f = Value::function("add", [](std::span<const Value> a) { return Value(a[0].real() + a[1].real()); });
  Value args[] = {2, 3};
  EXPECT_EQ(f(args).real(), 5);
  // Calling a value that is not a function gives undefined and does not throw.
  EXPECT_TRUE(Value(3)(args).isUndefined());
}

// A container or function asked of a value of another kind answers an empty one with a
// debug line, never an exception; what is written into that answer does not reach the
// next one.
struct WrongKindCase {
  const char* name;
  Value value;
  const char* wanted;  // the accessor: "array", "record", "function"
};

class ValueWrongKind : public ::testing::TestWithParam<WrongKindCase> {};

TEST_P(ValueWrongKind, AnswersEmptyWithADebugLine) {
  const WrongKindCase& c = GetParam();
  fw::log::LogCapture log;
  const std::string wanted = c.wanted;
  if (wanted == "array") {
    EXPECT_NO_THROW({
      fw::Array& a = c.value.arr();
      EXPECT_TRUE(a.empty());
      a.push_back(Value(1));  // scratch: lost at the next wrong-kind access
    });
    // The element pushed above must be gone: each wrong-kind access has to answer with an empty
    // array, even if the same scratch object serves them all.
    EXPECT_TRUE(c.value.arr().empty());
    ASSERT_NE(c.value.arrayPtr(), nullptr);
    EXPECT_TRUE(c.value.arrayPtr()->empty());
  } else if (wanted == "record") {
    EXPECT_NO_THROW({
      fw::Record& r = c.value.rec();
      EXPECT_TRUE(r.empty());
      r.set("x", 1);
    });
    EXPECT_FALSE(c.value.rec().has("x"));
    ASSERT_NE(c.value.recordPtr(), nullptr);
    EXPECT_TRUE(c.value.recordPtr()->empty());
  } else {
    EXPECT_NO_THROW({
      const fw::Function& f = c.value.fn();
      EXPECT_FALSE(static_cast<bool>(f.call));
    });
  }
  // At least one, not exactly one, because each branch may make several wrong-kind accesses.
  EXPECT_GE(log.count("asked of a value that holds"), 1) << c.name;
  // The value itself is unchanged by the access.
  EXPECT_EQ(c.value.kind(), GetParam().value.kind());
}

// A null array or record pointer counts as a wrong kind too, so callers get an empty container and
// never a null one. The names become test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Accessors, ValueWrongKind,
    ::testing::Values(WrongKindCase{"undefined_arr", Value(), "array"},
                      WrongKindCase{"number_arr", Value(3), "array"},
                      WrongKindCase{"text_arr", Value("a"), "array"},
                      WrongKindCase{"record_arr", Value::record(), "array"},
                      WrongKindCase{"null_array_ptr", Value(fw::ArrayPtr{}), "array"},
                      WrongKindCase{"undefined_rec", Value(), "record"},
                      WrongKindCase{"flag_rec", Value(true), "record"},
                      WrongKindCase{"array_rec", Value::array({1, 2}), "record"},
                      WrongKindCase{"null_record_ptr", Value(fw::RecordPtr{}), "record"},
                      WrongKindCase{"text_fn", Value("f"), "function"},
                      WrongKindCase{"array_fn", Value::array(), "function"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Value, RightKindAccessWritesNoDebugLine) {
  fw::log::LogCapture log;
  Value a = Value::array({1});
  Value r = Value::record();
  a.arr().push_back(2);
  r.rec().set("k", 1);
  EXPECT_EQ(a.arr().size(), 2u);
  EXPECT_TRUE(r.rec().has("k"));
  EXPECT_TRUE(log.lines().empty());
}

TEST(Grid, ResizeKeepsCellsAndGuardsReads) {
  fw::Grid<int> g(2, 2, 7);
  g.set(1, 1, 9);
  // Growing to three columns and shrinking to one row keeps the 7 at (1, 0) but drops the 9 at (1,
  // 1), so reading there gives the caller's fallback, -1.
  g.resize(3, 1, 0);
  EXPECT_EQ(g.at(1, 0), 7);
  EXPECT_EQ(g.get(1, 1, -1), -1);
  g.set(5, 5, 1);  // ignored
  EXPECT_EQ(g.width(), 3);
}

TEST(Random, SameSeedSameSequence) {
  fw::Random a(42), b(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a.irandom(1000), b.irandom(1000));
  fw::Random c(7);
  for (int i = 0; i < 200; ++i) {
    // The bounds are given in reverse order on purpose: the result must still lie in 2 .. 5, both
    // ends included.
    long long v = c.irandom_range(5, 2);
    EXPECT_GE(v, 2);
    EXPECT_LE(v, 5);
  }
}

TEST(Log, CaptureCountsLines) {
  fw::log::LogCapture cap;
  fw::log::debug("_id提供不正确");
  fw::log::debugf("value {}", 3);
  // count looks for a fragment within the captured lines, not for a whole line.
  EXPECT_EQ(cap.count("_id"), 1);
  EXPECT_TRUE(cap.contains("value 3"));
}
