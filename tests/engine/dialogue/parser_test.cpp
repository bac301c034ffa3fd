/*
 * Loads scripts, both from files and from inline strings, into a Runner and checks what the load
 * reports and what remains usable afterwards. Errors come back through errors() with file and line
 * and also reach the log, while nodes free of errors stay loaded and can be started. Two tests
 * push cut or odd input through load, start and a bounded number of steps, so that a crash or an
 * endless loop would show up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/dialogue/runner.hpp"
#include "script_files.hpp"

namespace fw::dialogue {
namespace {

// Keeps the order in which the runner reports its errors, so the comparisons below check order as
// well as line numbers.
std::vector<int> errorLines(const Runner& r) {
  std::vector<int> lines;
  for (const ScriptError& e : r.errors()) lines.push_back(e.line);
  return lines;
}

TEST(DialogueParser, BadFileReportsEveryErrorWithFileAndLineAndKeepsGoodNodes) {
  log::LogCapture log;
  Runner r;
  EXPECT_FALSE(r.load(test::readScript("broken.yarn"), "broken.yarn"));

  // One error per fault, in file order, each also written as a debug line.
  EXPECT_EQ(errorLines(r), (std::vector<int>{8, 11, 12, 13, 14, 18, 19, 29, 33, 37}));
  for (const ScriptError& e : r.errors()) {
    EXPECT_EQ(e.file, "broken.yarn");
    EXPECT_TRUE(log.contains("dialogue: " + e.text())) << e.text();
  }
  EXPECT_NE(r.errors()[2].message.find("only <<if"), std::string::npos) << r.errors()[2].message;
  EXPECT_NE(r.errors()[3].message.find("'to' or '='"), std::string::npos) << r.errors()[3].message;
  EXPECT_NE(r.errors()[6].message.find("<<endif>>"), std::string::npos) << r.errors()[6].message;

  // Nodes with errors load nothing; the first of two same-titled nodes is kept.
  EXPECT_EQ(r.nodeTitles(), (std::vector<std::string>{"Good_before", "Good_after"}));
  EXPECT_EQ(r.nodeTags("Good_after"), (std::vector<std::string>{"kept"}));
  EXPECT_FALSE(r.hasNode("Bad_lines"));

  // What did load still runs.
  r.start("Good_after");
  EXPECT_EQ(r.line().text, "Also fine.");
  r.continueLine();
  r.choose(0);
  EXPECT_EQ(r.currentNode(), "Good_before");
  EXPECT_EQ(r.line().text, "A fine line.");
}

TEST(DialogueParser, MalformedInputNeverCrashes) {
  // Fragments cut at awkward places: each must load (or refuse) cleanly.
  const char* inputs[] = {
      "",
      "\n\n",
      "title: A",
      "title: A\n---",
      "title: A\n---\n<<",
      "title: A\n---\n{",
      "title: A\n---\n-> \n===",
      "title: A\n---\n<<if>>\n<<endif>>\n===",
      "title: A\n---\n<<set>>\n===",
      "title: A\n---\n<<declare $x = $y>>\n===",
      "title: A\n---\n<<jump>>\n===",
      "title: A\n---\n<<wait>>\n===",
      "title: A\n---\n<<>>\n===",
      "title: A\n---\n<<give \"unclosed>>\n===",
      "title: A\n---\nText \\\n===",
      "---\n===",
      "===",
      "\xEF\xBB\xBFtitle: A\r\n---\r\nWindows line\r\n===\r\n",
  };
  for (const char* in : inputs) {
    log::LogCapture quiet;
    Runner r;
    // The result is ignored because some fragments load and others are refused; start("A") must
    // cope with either, including a missing node.
    r.load(in, "cut.yarn");
    r.start("A");
    for (int i = 0; i < 3 && !r.isStopped(); ++i) r.continueLine();
  }
  // The last fragment again, now checked for content: the byte order mark must not hide the title,
  // and the carriage return must not end up in the text.
  Runner r;
  EXPECT_TRUE(r.load("\xEF\xBB\xBFtitle: A\r\n---\r\nWindows line\r\n===\r\n", "crlf.yarn"));
  r.start("A");
  EXPECT_EQ(r.line().text, "Windows line");
}

TEST(DialogueParser, EveryTruncationOfARealScriptLoadsSafely) {
  // A file cut short anywhere (a half-written save of the editor, a broken download)
  // must give errors or fewer nodes, never a crash or a hang.
  const std::string full = test::readScript("shop.yarn");
  // readScript returns an empty string when it can't open the file, and the loop would then try a
  // single empty script and pass.
  ASSERT_GT(full.size(), 1000u);
  log::LogCapture quiet;
  for (std::size_t cut = 0; cut <= full.size(); cut += 3) {
    Runner r;
    r.registerFunction("variable_global_get", [](std::span<const Value>) { return Value(0); });
    r.load(std::string_view(full).substr(0, cut), "cut.yarn");
    for (const std::string& title : r.nodeTitles()) {
      r.start(title);
      // Each state needs its own call to move on, since a continue is refused at options and
      // during a wait. The limit of four steps ends scripts that loop.
      for (int i = 0; i < 4 && !r.isStopped(); ++i) {
        if (r.state() == State::Options) r.choose(0);
        else if (r.state() == State::Waiting) r.update(100);
        else r.continueLine();
      }
    }
  }
}

TEST(DialogueParser, DeclarationsGiveDefaultsAndConflictsAreErrors) {
  log::LogCapture log;
  Runner r;
  EXPECT_TRUE(r.load("title: A\n---\n<<declare $gold = 5>>\n<<declare $name to \"Yang\" as String>>\n"
                     "<<declare $open = false as Bool>>\nGold {$gold}\n===\n",
                     "decl.yarn"));
  // A variable answers to its name with or without the leading $.
  EXPECT_EQ(r.variable("gold").real(), 5);
  EXPECT_EQ(r.variable("$name").str(), "Yang");
  EXPECT_EQ(r.variable("open"), Value(false));

  EXPECT_FALSE(r.load("title: A\n---\n<<declare $gold = 5>>\n===\ntitle: B\n---\n<<declare $gold = 6>>\n===\n"
                      "title: C\n---\n<<declare $n = \"x\" as Number>>\n===\n",
                      "clash.yarn"));
  EXPECT_EQ(errorLines(r), (std::vector<int>{7, 11}));
  EXPECT_EQ(r.nodeTitles(), (std::vector<std::string>{"A"}));
}

TEST(DialogueParser, UnknownJumpTargetsAreWarnedAtLoad) {
  log::LogCapture log;
  Runner r;
  // A missing jump target is only a warning: load still returns true and the node is kept.
  EXPECT_TRUE(r.load("title: A\n---\n<<jump Nowhere>>\n===\n", "warn.yarn"));
  EXPECT_TRUE(log.contains("warn.yarn:3: warning: <<jump Nowhere>>"));
}

}  // namespace
}  // namespace fw::dialogue
