// Files written to break the loader or the runner: each is refused or stopped with a debug
// line naming the file and the line, never a crash, a stack overflow or a memory blow-up.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/dialogue/expression.hpp"
#include "engine/dialogue/node_compiler.hpp"
#include "engine/dialogue/runner.hpp"

namespace fw::dialogue {
namespace {

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string node(const std::string& body) { return "title: Start\n---\n" + body + "===\n"; }

struct RefusedScript {
  const char* name;
  std::string text;
  const char* debugLine;  // a fragment of the line reported at load
};

void PrintTo(const RefusedScript& c, std::ostream* os) { *os << c.name; }

class DialogueRefusesHostileScript : public testing::TestWithParam<RefusedScript> {};

TEST_P(DialogueRefusesHostileScript, NodeIsLeftOutWithOneDebugLine) {
  log::LogCapture log;
  Runner r;
  EXPECT_FALSE(r.load(GetParam().text, "hostile.yarn"));
  EXPECT_TRUE(log.contains(GetParam().debugLine)) << (log.lines().empty() ? "" : log.lines().front());
  EXPECT_FALSE(r.hasNode("Start"));
  EXPECT_TRUE(r.hasNode("After"));  // the rest of the file still loads
}

std::string withAfter(std::string text) { return text + "title: After\n---\nStill here.\n===\n"; }

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueRefusesHostileScript,
    testing::Values(
        RefusedScript{"ParenthesesNested5000Deep",
                      withAfter(node("<<set $x to " + repeat("(", 5000) + "1" + repeat(")", 5000) + ">>\n")),
                      "hostile.yarn:3: in <<set $x>>: nested deeper than 100 levels"},
        RefusedScript{"CallsNested5000Deep",
                      withAfter(node("{" + repeat("int(", 5000) + "1" + repeat(")", 5000) + "}\n")),
                      "hostile.yarn:3: in {"},
        RefusedScript{"UnaryMinus5000Deep", withAfter(node("<<set $x to " + repeat("-", 5000) + "1>>\n")),
                      "nested deeper than 100 levels"},
        // A flat chain is a tree as deep as it is long: evaluating it would recurse 20,000 times.
        RefusedScript{"Chain20000Long", withAfter(node("<<if 1" + repeat(" + 1", 20000) + " > 0>>\n<<endif>>\n")),
                      "hostile.yarn:3: in <<if 1 + 1"},
        RefusedScript{"If10000Nested",
                      withAfter(node(repeat("<<if true>>\n", 10000) + "Deep.\n" + repeat("<<endif>>\n", 10000))),
                      "hostile.yarn:103: blocks (<<if>> or options) nested deeper than 100"},
        RefusedScript{"Options200Nested", withAfter(node([] {
                        std::string s;
                        for (int i = 0; i < 200; ++i) s += std::string(static_cast<std::size_t>(i), ' ') + "-> Go\n";
                        return s;
                      }())),
                      "nested deeper than 100; the node is left out"}));

TEST(DialogueHostileInput, CarriageReturnInsideACommandIsABlank) {
  // The "\r" stood inside the "<<…>>": the command's word ran past its trimmed body.
  const std::string text = "title: Start\n---\n<<stop\r>>\n===\n";
  log::LogCapture log;
  Runner r;
  EXPECT_TRUE(r.load(text, "cr.yarn")) << (log.lines().empty() ? "" : log.lines().front());
  r.start("Start");
  EXPECT_TRUE(r.isStopped());

  EXPECT_FALSE(r.load("title: Start\n---\n<<stop\rnow>>\n<<jump\r\rStart>>\n===\n", "cr.yarn"));
  EXPECT_TRUE(log.contains("cr.yarn:3: <<stop>> takes no arguments"));
  EXPECT_EQ(r.errors().size(), 1u);  // the jump reads its title past the blanks
}

TEST(DialogueHostileInput, DoublingATextStopsTheNodeAtTheLengthLimit) {
  log::LogCapture log;
  Runner r;
  std::vector<std::string> seen;
  r.setFallbackCommand([&](std::string_view name, std::span<const Value>) { seen.emplace_back(name); });
  ASSERT_TRUE(r.load(node("<<set $s to \"abcdefgh\">>\n" + repeat("<<set $s to $s + $s>>\n", 40) +
                          "<<never_reached>>\nNor this line.\n"),
                     "double.yarn"));
  r.start("Start");
  EXPECT_TRUE(r.isStopped());
  EXPECT_TRUE(seen.empty());
  // 8 << 14 bytes is the first length past 64 KiB: line 3 + 14 = 17 makes it.
  EXPECT_TRUE(log.contains("double.yarn:17: a text of 131072 bytes, longer than the 65536 a script may build; "
                           "the node stops"))
      << (log.lines().empty() ? "" : log.lines().back());
  EXPECT_EQ(log.count("longer than"), 1);
  EXPECT_EQ(r.variable("s").str().size(), kMaxTextLength);  // the last value that fit is kept

  // The same limit holds for {…} substitution into a line.
  log.clear();
  r.setVariable("s", Value(std::string(kMaxTextLength, 'x')));
  ASSERT_TRUE(r.load(node("{$s}{$s}\n"), "line.yarn"));
  r.start("Start");
  EXPECT_TRUE(r.isStopped());
  EXPECT_TRUE(log.contains("line.yarn:3: a text of 131072 bytes"));
}

TEST(DialogueHostileInput, DepthsUpToTheLimitsStillWork) {
  log::LogCapture log;
  Runner r;
  const int d = kMaxExpressionDepth - 1;
  ASSERT_TRUE(r.load(node("{" + repeat("(", d) + "1" + repeat(")", d) + "}\n" +
                          repeat("<<if true>>\n", kMaxBlockDepth - 1) + "Deep.\n" +
                          repeat("<<endif>>\n", kMaxBlockDepth - 1)),
                     "deep.yarn"))
      << (log.lines().empty() ? "" : log.lines().front());
  r.start("Start");
  EXPECT_EQ(r.line().text, "1");
  r.continueLine();
  EXPECT_EQ(r.line().text, "Deep.");
}

// A file of one node repeated (55 MB of them printed 273,573 lines): its first problems are
// written, then one line counts the rest, and the file's first node still loads.
TEST(DialogueHostileFile, AFileOfRepeatedNodesWritesAtMostItsShareOfLines) {
  const std::string text = withAfter("") + repeat("title: After\n---\nAgain.\n<<jump Nowhere>>\n===\n", 3000);
  log::LogCapture log;
  Runner r;
  EXPECT_FALSE(r.load(text, "repeated.yarn"));
  ASSERT_EQ(log.lines().size(), log::kMaxLinesPerFile + 1);
  EXPECT_EQ(log.lines().back(), "dialogue: repeated.yarn: 2900 more debug lines left out");
  EXPECT_TRUE(r.hasNode("After"));
  // The next file has its own share again.
  log.clear();
  EXPECT_FALSE(r.load("title: A\n---\n", "short.yarn"));
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace fw::dialogue
