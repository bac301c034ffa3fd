/*
 * Parses JSON text into Value trees, checks their kinds, order and members, and writes them back
 * with toJson to see that both directions agree. Malformed text and nesting past kMaxJsonDepth
 * must give an undefined Value and one log line with the source name passed to parseJson. Values
 * that JSON cannot express are written as null. The last test covers parseNumber, which accepts
 * text only when all of it, apart from blanks around it, is one finite number.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/files/json.hpp"
#include "engine/files/number_text.hpp"

namespace fw::files {
namespace {

TEST(Json, ObjectsBecomeRecordsInFileOrderWithJsonKinds) {
  Value v = parseJson(R"({"z": 1, "a": [true, null, "t", 2.5, -3], "m": {"inner": {}}})");
  ASSERT_TRUE(v.isRecord());
  std::vector<std::string> keys;
  for (const auto& [k, _] : v.rec()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
  EXPECT_TRUE(v.get("z").isReal());
  const Value a = v.get("a");
  ASSERT_TRUE(a.isArray());
  ASSERT_EQ(a.arr().size(), 5u);
  EXPECT_TRUE(a.at(0).isBool());
  // JSON null arrives as undefined, the same kind that a failed parse returns.
  EXPECT_TRUE(a.at(1).isUndefined());
  EXPECT_EQ(a.at(2), Value("t"));
  EXPECT_EQ(a.at(3), Value(2.5));
  EXPECT_EQ(a.at(4), Value(-3));
  EXPECT_TRUE(v.get("m").get("inner").isRecord());
}

// Containers are made when they close: each must land under its own key, in its place,
// with its own members, however deep it sits among others.
TEST(Json, NestedContainersKeepTheirKeysPlacesAndMembers) {
  const Value v = parseJson(R"({"a": [{"k": 1, "l": [2, [3, {}], []]}, {}, [[]]], "b": {"c": {"d": [4]}, "e": 5},
                              "f": 6, "b": {"again": [7]}})");
  ASSERT_TRUE(v.isRecord());
  std::vector<std::string> keys;
  for (const auto& [k, _] : v.rec()) keys.push_back(k);
  // The second "b" replaces the value but not the position, so the order stays a, b, f.
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "f"})) << "a key given twice keeps its first place";
  const Value a = v.get("a");
  ASSERT_EQ(a.arr().size(), 3u);
  EXPECT_EQ(a.at(0).get("k"), Value(1));
  const Value l = a.at(0).get("l");
  ASSERT_EQ(l.arr().size(), 3u);
  EXPECT_EQ(l.at(0), Value(2));
  ASSERT_EQ(l.at(1).arr().size(), 2u);
  EXPECT_EQ(l.at(1).at(0), Value(3));
  EXPECT_TRUE(l.at(1).at(1).isRecord());
  EXPECT_TRUE(l.at(2).isArray() && l.at(2).arr().empty());
  EXPECT_TRUE(a.at(1).isRecord() && a.at(1).rec().empty());
  ASSERT_EQ(a.at(2).arr().size(), 1u);
  EXPECT_TRUE(a.at(2).at(0).isArray());
  EXPECT_EQ(v.get("f"), Value(6));
  // The later "b" is the one kept.
  EXPECT_FALSE(v.get("b").rec().has("c"));
  EXPECT_EQ(v.get("b").get("again").at(0), Value(7));
}

TEST(Json, NestingUpToTheLimitIsRead) {
  const std::string atLimit = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  Value v = parseJson(atLimit);
  int depth = 0;
  // Each step moves to the first element. The innermost array is empty, so undefined takes its
  // place and ends the loop after that array has been counted: "[[]]" gives 2.
  for (; v.isArray(); ++depth) v = v.arr().empty() ? Value() : v.at(0);
  EXPECT_EQ(depth, kMaxJsonDepth);
  // The capture starts after the accepted parse, so the count below belongs to the text that is
  // one level too deep.
  log::LogCapture cap;
  EXPECT_TRUE(parseJson("[" + atLimit + "]", "one deeper").isUndefined());
  EXPECT_EQ(cap.count("one deeper"), 1);
}

TEST(Json, ByteOrderMarkAndSurroundingBlanksAreAccepted) {
  EXPECT_TRUE(parseJson("\xEF\xBB\xBF {\"a\":1}\n").isRecord());
}

TEST(Json, BadTextIsUndefinedWithOneDebugLineAndNoThrow) {
  // A reader that recursed once per bracket without a limit could exhaust the stack here, which no
  // exception handling would catch.
  const std::string deep(100000, '[');
  for (const std::string& bad :
       {std::string(""), std::string("{"), std::string("{\"a\":}"), std::string("[1,2"), std::string("nul"),
        std::string("{\"a\":1} trailing"), std::string("\"\xFF\""), std::string("{'a':1}"), deep}) {
    log::LogCapture cap;
    Value v;
    EXPECT_NO_THROW(v = parseJson(bad, "test input"));
    EXPECT_TRUE(v.isUndefined()) << bad.substr(0, 20);
    EXPECT_EQ(cap.count("test input"), 1) << bad.substr(0, 20);
  }
}

TEST(Json, WritesWholeNumbersAsIntegersAndRoundTrips) {
  Value doc = parseJson(R"({"Money":500,"ratio":0.1,"neg":-1,"big":1e300,"slots":[-1,["Items_3315",1]],"t":"中文"})");
  const std::string text = toJson(doc);
  // Numbers are held as reals, so the writer has to leave out the fraction for whole ones: 500 and
  // not 500.0.
  EXPECT_NE(text.find("\"Money\":500,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"neg\":-1"), std::string::npos) << text;
  EXPECT_TRUE(parseJson(text).deepEquals(doc)) << text;
  // This double is the neighbour of 0.3 that 0.1 + 0.2 produces. A writer that kept fewer than 17
  // significant digits would turn it into 0.3.
  EXPECT_EQ(toJson(parseJson("[0.30000000000000004]")), "[0.30000000000000004]") << "doubles keep every digit";
}

TEST(Json, ValuesWithoutAJsonFormWriteNull) {
  Value r = Value::record();
  r.rec().set("u", Value());
  r.rec().set("f", Value::function("f", [](std::span<const Value>) { return Value(); }));
  r.rec().set("nan", Value(std::nan("")));
  // The copy stored here refers to the same record as r, which is what closes the cycle. The inner
  // occurrence is written as null while the outer one is still being written.
  r.rec().set("self", r);  // a record holding itself must not recurse forever
  EXPECT_EQ(toJson(r), R"({"u":null,"f":null,"nan":null,"self":null})");
  r.rec().clear();  // break the cycle so the record is freed
}

TEST(Json, PrettyPrintingIsStillTheSameJson) {
  Value doc = parseJson(R"({"a":[1,{"b":2}]})");
  const std::string pretty = toJson(doc, 2);
  EXPECT_NE(pretty.find('\n'), std::string::npos);
  EXPECT_TRUE(parseJson(pretty).deepEquals(doc));
}

TEST(NumberText, ReadsWholeFiniteNumbersOnly) {
  EXPECT_EQ(parseNumber("12.5"), 12.5);
  EXPECT_EQ(parseNumber(" -3 "), -3.0);
  EXPECT_EQ(parseNumber("+4"), 4.0);
  EXPECT_EQ(parseNumber("1e3"), 1000.0);
  EXPECT_EQ(parseNumber(".5"), 0.5);
  // "1e999" is well formed but overflows a double, so it is refused and not returned as infinity.
  // "2x" and "3 4" begin with a number but leave text over.
  for (const char* bad : {"", " ", "-", "Lv2", "2x", "1e999", "-1e999", "inf", "nan", "0x1A", "++1", "1,2", "3 4"})
    EXPECT_FALSE(parseNumber(bad).has_value()) << bad;
}

}  // namespace
}  // namespace fw::files
