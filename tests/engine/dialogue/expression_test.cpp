/*
 * Checks how dialogue expressions are parsed, evaluated and turned into line text. The eval helper
 * parses a text into a tree and evaluates it against a TestContext, which supplies variables and
 * functions and collects reports of run-time faults. Syntax errors take another path:
 * parseExpression returns no tree and fills in an error text, so nothing is evaluated.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/dialogue/expression.hpp"

namespace fw::dialogue {
namespace {

struct TestContext : ExprContext {
  // std::less<> lets find take the string_view directly, without building a std::string. Names are
  // stored without the "$" that the expression text uses.
  std::map<std::string, Value, std::less<>> vars;
  std::vector<std::string> reports;
  std::vector<std::string> calls;
  Value variable(std::string_view name) override {
    auto it = vars.find(name);
    return it == vars.end() ? Value() : it->second;
  }
  // Every call is recorded before the name is looked at, so an empty list proves that nothing was
  // called. Expressions must give pair two arguments and first an array.
  Value call(std::string_view name, std::span<const Value> args) override {
    calls.emplace_back(name);
    if (name == "pair") return Value::array({args[0], args[1]});
    if (name == "first") return args[0].at(0);
    return {};
  }
  void report(std::string_view m) override { reports.emplace_back(m); }
};

// A text that does not parse fails the test but still returns undefined, so a table of cases runs
// to its end.
Value eval(std::string_view text, TestContext& ctx) {
  std::string error;
  auto e = parseExpression(text, error);
  EXPECT_TRUE(e.has_value()) << text << ": " << error;
  return e ? evaluate(*e, ctx) : Value();
}

TEST(DialogueExpression, OperatorsWordFormsAndPrecedence) {
  struct Case {
    const char* text;
    Value expected;
  };
  // Several cases give another result if grouping changes: 10 - 4 - 3 would be 9 from right to
  // left, -2 + 5 would be -7 if the minus took the whole sum, and true || true && false would be
  // false if or came first.
  const Case cases[] = {
      {"1 + 2 * 3", 7},
      {"(1 + 2) * 3", 9},
      {"10 - 4 - 3", 3},  // left to right
      {"7 % 4", 3},
      {"-2 + 5", 3},
      {"2.5 * 2", 5},
      {"\"milk\" + \"tea\"", "milktea"},
      {"\"day \" + 3", "day 3"},
      {"3 gt 2", true},
      {"3 > 3", false},
      {"2 lte 2", true},
      {"2 gte 3", false},
      {"1 lt 2", true},
      {"1 is 1", true},
      {"1 eq 2", false},
      {"1 neq 2", true},
      {"1 != 1", false},
      {"\"b\" > \"a\"", true},
      {"true and not false", true},
      {"true xor true", false},
      {"false or 1 == 1", true},
      {"true || true && false", true},  // and binds tighter than or
      {"not (1 == 2)", true},
      {"!false == true", true},  // not binds tightest
      {"$money >= 12 && $name == \"Mika\"", true},
      {"\"1\" == 1", false},  // a text never equals a number
      {"\"say \\\"hi\\\"\"", "say \"hi\""},
  };
  TestContext ctx;
  ctx.vars["money"] = 20;
  ctx.vars["name"] = "Mika";
  for (const Case& c : cases) {
    const Value v = eval(c.text, ctx);
    EXPECT_TRUE(v.deepEquals(c.expected)) << c.text << " gave " << v.debugString();
  }
  // Joining a text with a number, or comparing the two, is ordinary use and must not be reported
  // as a fault.
  EXPECT_TRUE(ctx.reports.empty());
}

TEST(DialogueExpression, UnsetVariablesActAsTheEmptyValueOfTheOtherSide) {
  struct Case {
    const char* text;
    Value expected;
  };
  // The other operand decides what an unset variable stands for: 0 beside a number, "" beside a
  // text, false beside a flag. So $unset < 3 is 0 < 3, and a lone minus gives 0.
  const Case cases[] = {
      {"$unset + 1", 1},       {"$unset == 0", true},      {"$unset == \"\"", true},
      {"$unset == false", true}, {"$unset < 3", true},     {"\"x\" + $unset", "x"},
      {"not $unset", true},    {"-$unset", 0},
  };
  TestContext ctx;
  for (const Case& c : cases) {
    const Value v = eval(c.text, ctx);
    EXPECT_TRUE(v.deepEquals(c.expected)) << c.text << " gave " << v.debugString();
  }
  EXPECT_TRUE(ctx.reports.empty());
}

TEST(DialogueExpression, FunctionsTakeAndReturnArrays) {
  TestContext ctx;
  EXPECT_EQ(eval("first(pair(\"x\", 2)) == \"x\"", ctx), Value(true));
  // The argument 1 + 1 is evaluated before the call, so first returns 2 and the product is 20.
  EXPECT_EQ(eval("first(pair(1 + 1, 0)) * 10", ctx).real(), 20);
  // Short-circuit: the right side is not called when the left decides.
  ctx.calls.clear();
  // The calls recorded by the two expressions above had to be cleared first, or the check below
  // would see them.
  EXPECT_EQ(eval("false and first(pair(1, 2)) == 1", ctx), Value(false));
  EXPECT_TRUE(ctx.calls.empty());
}

TEST(DialogueExpression, RunTimeFaultsAreReportedNotFatal) {
  TestContext ctx;
  EXPECT_EQ(eval("5 / 0", ctx).real(), 0);
  EXPECT_EQ(eval("5 % 0", ctx).real(), 0);
  EXPECT_TRUE(eval("pair(1, 2) - 1", ctx).isUndefined());
  EXPECT_EQ(eval("pair(1, 2) < 1", ctx), Value(false));
  // One report for each of the four faults, all collected in the same context. Evaluation still
  // yields a usable value: 0 for arithmetic by zero, undefined for array arithmetic, false for an
  // array comparison.
  EXPECT_EQ(ctx.reports.size(), 4u);
}

TEST(DialogueExpression, SyntaxErrorsSayWhatIsWrong) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // Only a fragment of each message is matched, so wording may change around it. A single "=" is
  // refused with a message that names "==".
  const Case cases[] = {
      {"1 +", "after '+'"},
      {"(1 + 2", "')'"},
      {"$", "variable name"},
      {"money", "not a value"},
      {"$a = 1", "'=='"},
      {"\"open", "unterminated"},
      {"1 2", "unexpected"},
      {"f(1,", "expected a value"},
      {"", "expected a value"},
      {"1 @ 2", "'@'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseExpression(c.text, error).has_value()) << c.text;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << ": " << error;
  }
}

TEST(DialogueExpression, ValuesAsLineText) {
  EXPECT_EQ(toText(3), "3");
  EXPECT_EQ(toText(2.5), "2.5");
  // Negative zero must lose its sign, or a line of dialogue could show "-0".
  EXPECT_EQ(toText(-0.0), "0");
  EXPECT_EQ(toText(true), "true");
  EXPECT_EQ(toText(Value()), "");
  EXPECT_EQ(toText("milk"), "milk");
}

}  // namespace
}  // namespace fw::dialogue
