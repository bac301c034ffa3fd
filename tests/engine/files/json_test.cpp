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
  EXPECT_TRUE(a.at(1).isUndefined());
  EXPECT_EQ(a.at(2), Value("t"));
  EXPECT_EQ(a.at(3), Value(2.5));
  EXPECT_EQ(a.at(4), Value(-3));
  EXPECT_TRUE(v.get("m").get("inner").isRecord());
}

TEST(Json, ByteOrderMarkAndSurroundingBlanksAreAccepted) {
  EXPECT_TRUE(parseJson("\xEF\xBB\xBF {\"a\":1}\n").isRecord());
}

TEST(Json, BadTextIsUndefinedWithOneDebugLineAndNoThrow) {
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
  EXPECT_NE(text.find("\"Money\":500,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"neg\":-1"), std::string::npos) << text;
  EXPECT_TRUE(parseJson(text).deepEquals(doc)) << text;
  EXPECT_EQ(toJson(parseJson("[0.30000000000000004]")), "[0.30000000000000004]") << "doubles keep every digit";
}

TEST(Json, ValuesWithoutAJsonFormWriteNull) {
  Value r = Value::record();
  r.rec().set("u", Value());
  r.rec().set("f", Value::function("f", [](std::span<const Value>) { return Value(); }));
  r.rec().set("nan", Value(std::nan("")));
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
  for (const char* bad : {"", " ", "-", "Lv2", "2x", "1e999", "-1e999", "inf", "nan", "0x1A", "++1", "1,2", "3 4"})
    EXPECT_FALSE(parseNumber(bad).has_value()) << bad;
}

}  // namespace
}  // namespace fw::files
