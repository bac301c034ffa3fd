/*
 * Drives a Runner through whole conversations and checks its state, current line, options,
 * variables and visit counts after each step. The fixture loads shop.yarn and registers the
 * functions the script calls; these read the globals map and append to the calls list, so a test
 * can steer the script and see what it asked for. A test starts a node, then moves on with
 * continueLine, choose, update or resume, according to the state the runner is in. The final test
 * uses a bare Runner and a fallback handler to check how command names are told from keywords.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.hpp"
#include "engine/dialogue/runner.hpp"
#include "script_files.hpp"

namespace fw::dialogue {
namespace {

struct Call {
  std::string name;
  std::vector<Value> args;
};

// The shop script with the game functions it calls, registered the way the game does.
class ShopDialogue : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can rely on a loaded
  // script.
  void SetUp() override {
    ASSERT_TRUE(runner.load(test::readScript("shop.yarn"), "shop.yarn"));
    globals["money"] = 20;
    globals["usableRecipe"] = Value::array({"x", "y"});
    // Looks the name up at the moment of the call, so a test can change globals after SetUp and
    // the script sees the new value. An unknown name gives a default Value.
    runner.registerFunction("variable_global_get", [this](std::span<const Value> a) {
      auto it = globals.find(a[0].str());
      return it == globals.end() ? Value() : it->second;
    });
    runner.registerFunction("array_get", [](std::span<const Value> a) {
      return a[0].at(static_cast<std::size_t>(a[1].real()));
    });
    // Anything that isn't an array counts as 0.
    runner.registerFunction("count", [](std::span<const Value> a) {
      return Value(a[0].isArray() ? static_cast<double>(a[0].arr().size()) : 0.0);
    });
    for (const char* name : {"beveragesShop_start", "npc_textNode_change", "give"}) {
      // The name is captured by value: it points to a string literal, which outlives the loop,
      // while a reference would refer to the loop variable after it has gone.
      runner.registerFunction(name, [this, name](std::span<const Value> a) {
        // The span doesn't own its values, so they are copied for checks made after the command
        // has returned.
        calls.push_back({name, std::vector<Value>(a.begin(), a.end())});
        return Value();
      });
    }
  }

  // Includes options whose condition fails; availability has to be checked separately.
  std::vector<std::string> optionTexts() const {
    std::vector<std::string> out;
    for (const Option& o : runner.options()) out.push_back(o.line.text);
    return out;
  }

  Runner runner;
  std::map<std::string, Value> globals;
  std::vector<Call> calls;
  // Constructed with the fixture, before SetUp runs, so messages from loading the script fall
  // within its lifetime too.
  log::LogCapture log;
};

TEST_F(ShopDialogue, ConversationWithNestedOptionsEndsAndCountsTheVisit) {
  EXPECT_EQ(runner.state(), State::Idle);
  runner.start("Start");
  ASSERT_EQ(runner.state(), State::Line);
  EXPECT_EQ(runner.currentNode(), "Start");
  // Raw line: the bracket before the colon is passed through, {…} substituted, tags kept.
  EXPECT_EQ(runner.line().text, "npc_yang[yang_happy]: Welcome, Mika! Visit 1.");
  EXPECT_EQ(runner.line().tags, (std::vector<std::string>{"line:start01", "greeting"}));
  // The id is the part of the "line:" tag after the colon; the tag itself also stays in the list.
  EXPECT_EQ(runner.line().id, "start01");
  EXPECT_EQ(runner.variable("visits").real(), 1);

  runner.continueLine();
  ASSERT_EQ(runner.state(), State::Options);
  EXPECT_EQ(optionTexts(), (std::vector<std::string>{"Buy a milk tea (12 coins)", "Ask about recipes", "Leave"}));
  EXPECT_EQ(runner.options()[0].line.id, "buy");
  // The line before the options stays readable while they are offered.
  EXPECT_EQ(runner.line().id, "start01");

  runner.choose(0);
  ASSERT_EQ(runner.state(), State::Line);
  EXPECT_EQ(runner.line().text, "dianzhang[dianzhang_normal]: Large or small?");
  runner.continueLine();
  ASSERT_EQ(runner.state(), State::Options);
  EXPECT_EQ(optionTexts(), (std::vector<std::string>{"Large", "Small", "Medium"}));
  EXPECT_TRUE(runner.options()[0].available);
  EXPECT_FALSE(runner.options()[1].available);  // offered, but its condition fails
  EXPECT_TRUE(runner.options()[2].available);

  runner.choose(2);
  EXPECT_EQ(runner.line().text, "dianzhang[dianzhang_normal]: One medium milk tea.");
  runner.continueLine();
  EXPECT_EQ(runner.line().text, "player[player_normal]: See you.");  // after the whole group
  EXPECT_EQ(runner.visitedCount("Start"), 0);  // not left yet
  runner.continueLine();
  EXPECT_EQ(runner.state(), State::Stopped);
  // Stopping keeps the name of the last node, and the visit is counted now that the node has been
  // left.
  EXPECT_EQ(runner.currentNode(), "Start");
  EXPECT_EQ(runner.visitedCount("Start"), 1);

  // Second visit: the count carries on, the node runs from its top again.
  runner.start("Start");
  EXPECT_EQ(runner.line().text, "npc_yang[yang_happy]: Welcome, Mika! Visit 2.");
}

TEST_F(ShopDialogue, OptionConditionFollowsGameState) {
  // Down from the 20 of SetUp to less than the 12 coins of the first option, which then becomes
  // unavailable but is still listed among the three.
  globals["money"] = 5;
  runner.start("Start");
  runner.continueLine();
  ASSERT_EQ(runner.options().size(), 3u);
  EXPECT_FALSE(runner.options()[0].available);
  EXPECT_TRUE(runner.options()[2].available);
}

TEST_F(ShopDialogue, ChoiceOutOfRangeIsRefusedAndChangesNothing) {
  runner.start("Start");
  runner.continueLine();
  // Three options have indexes 0 to 2, so 3 is the first one out of range.
  runner.choose(3);
  EXPECT_TRUE(log.contains("choice 3 refused: out of range, 3 options"));
  EXPECT_EQ(runner.state(), State::Options);
  EXPECT_EQ(runner.options().size(), 3u);
  EXPECT_EQ(runner.currentNode(), "Start");
  // Choices and continues at the wrong moment are refused the same way.
  runner.continueLine();
  EXPECT_EQ(runner.state(), State::Options);
  runner.choose(2);  // Leave: <<stop>>
  EXPECT_EQ(runner.state(), State::Stopped);
  runner.choose(0);
  EXPECT_TRUE(log.contains("choice 0 refused: no options"));
  EXPECT_EQ(runner.state(), State::Stopped);
}

TEST_F(ShopDialogue, StopAndJumpsLeaveNodesAndTrackVisits) {
  runner.start("Start");
  runner.continueLine();
  runner.choose(2);  // <<stop>> in an option body
  EXPECT_EQ(runner.state(), State::Stopped);
  // Leaving through <<stop>> counts as a visit, just like reaching the end of the node.
  EXPECT_EQ(runner.visitedCount("Start"), 1);

  runner.start("Start");
  runner.continueLine();
  runner.choose(1);  // <<jump Recipes>>
  EXPECT_EQ(runner.currentNode(), "Recipes");
  // The jump leaves Start a second time. Recipes has been entered but not left, so its count is
  // still 0.
  EXPECT_EQ(runner.visitedCount("Start"), 2);
  EXPECT_EQ(runner.visitedCount("Recipes"), 0);
}

TEST_F(ShopDialogue, MissingNodeIsReportedThenStoppedWhereItWas) {
  runner.start("Start");
  runner.start("No_such_node");
  EXPECT_TRUE(log.contains("shop.yarn: no node titled \"No_such_node\""));
  EXPECT_EQ(runner.state(), State::Stopped);
  // The failed start doesn't replace the current node, which still names the one that was running.
  EXPECT_EQ(runner.currentNode(), "Start");

  // A jump to a missing node is reported with its line and stops too.
  runner.start("Lost");
  runner.continueLine();
  EXPECT_TRUE(log.contains("shop.yarn:100: <<jump Nowhere_Land>>: no node of that title"));
  EXPECT_EQ(runner.state(), State::Stopped);
  EXPECT_EQ(runner.currentNode(), "Lost");
}

TEST_F(ShopDialogue, JumpCycleWithoutLinesIsCappedAndReported) {
  runner.start("Loop_A");  // must return
  EXPECT_EQ(runner.state(), State::Stopped);
  EXPECT_TRUE(log.contains("steps without a line, options or wait"));
  // Shows that the jumps really ran many times before the cap ended them, rather than being
  // refused at once.
  EXPECT_GT(runner.variable("laps").real(), 100);
}

TEST_F(ShopDialogue, WaitCountsDownInUpdateAndResumesByItself) {
  runner.setVariable("delay", 0.25);
  runner.start("Pause");
  ASSERT_EQ(runner.state(), State::Waiting);
  // The first wait is 1.5; after an update of 1.0, 0.5 is left, and the next update of exactly 0.5
  // ends it. These values are exact in binary, so no rounding decides the outcome.
  EXPECT_DOUBLE_EQ(runner.waitRemaining(), 1.5);
  runner.update(1.0);
  EXPECT_EQ(runner.state(), State::Waiting);
  EXPECT_DOUBLE_EQ(runner.waitRemaining(), 0.5);
  runner.continueLine();  // no Continue through a wait
  EXPECT_EQ(runner.state(), State::Waiting);
  runner.update(0.5);
  ASSERT_EQ(runner.state(), State::Line);
  EXPECT_EQ(runner.line().text, "After the first wait.");
  runner.update(10);  // time passing on a line changes nothing
  EXPECT_EQ(runner.line().text, "After the first wait.");

  runner.continueLine();  // <<wait {$delay}>>
  ASSERT_EQ(runner.state(), State::Waiting);
  EXPECT_DOUBLE_EQ(runner.waitRemaining(), 0.25);
  // A step longer than the remaining 0.25 also ends the wait.
  runner.update(0.3);
  EXPECT_EQ(runner.line().text, "After the second wait.");
}

TEST_F(ShopDialogue, FunctionsReturningArraysWorkInConditionsAndLines) {
  runner.start("Recipes");
  EXPECT_EQ(runner.line().text, "You can already make x.");

  // Node Recipes picks its line from this array: two entries gave the first one's name, three give
  // the count, and none gives the workbench hint.
  globals["usableRecipe"] = Value::array({"a", "b", "c"});
  runner.start("Recipes");
  EXPECT_EQ(runner.line().text, "You know 3 recipes.");

  globals["usableRecipe"] = Value::array();  // array_get past the end reads undefined
  runner.start("Recipes");
  EXPECT_EQ(runner.line().text, "Learn one at the workbench.");
}

TEST_F(ShopDialogue, CommandsReceiveTypedArgumentsAndUnknownOnesAreSkipped) {
  runner.setVariable("count", 4);
  runner.setVariable("who", "yang");
  runner.start("Commands");
  ASSERT_EQ(runner.state(), State::Line);
  EXPECT_EQ(runner.line().text, "After the commands.");

  // The unknown command leaves no entry here, and the node still went on to its line.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].name, "beveragesShop_start");
  EXPECT_TRUE(calls[0].args.empty());
  EXPECT_EQ(calls[1].name, "npc_textNode_change");
  ASSERT_EQ(calls[1].args.size(), 3u);
  EXPECT_TRUE(calls[1].args[0].deepEquals("npc_yang"));
  EXPECT_TRUE(calls[1].args[1].deepEquals("x"));
  // Numbers arrive as reals and not as text, which is why the type is checked before the value.
  EXPECT_TRUE(calls[1].args[2].isReal());
  EXPECT_EQ(calls[1].args[2].real(), 3);

  const std::vector<Value>& g = calls[2].args;
  ASSERT_EQ(g.size(), 7u);
  EXPECT_TRUE(g[0].isReal() && g[0].real() == 8);  // {$count * 2}
  EXPECT_TRUE(g[1].deepEquals("two words"));
  EXPECT_TRUE(g[2].isBool() && g[2] == Value(true));
  EXPECT_TRUE(g[3].isReal() && g[3].real() == -1.5);
  EXPECT_TRUE(g[4].deepEquals("npc_yang"));  // a bare word with a {…} part
  EXPECT_TRUE(g[5].isArray());
  EXPECT_EQ(g[5], globals["usableRecipe"]);  // the very array, not a copy
  EXPECT_TRUE(g[6].deepEquals("for yang"));   // {…} inside quotes is substituted too

  EXPECT_TRUE(log.contains("shop.yarn:45: unknown command <<dance_wildly>>, skipped"));
}

TEST_F(ShopDialogue, FallbackHandlerTakesUnregisteredCommands) {
  std::vector<Call> fallback;
  // Captures the local list by reference, which works because the commands run inside start(),
  // while the list is still alive.
  runner.setFallbackCommand([&](std::string_view name, std::span<const Value> a) {
    fallback.push_back({std::string(name), std::vector<Value>(a.begin(), a.end())});
  });
  runner.start("Commands");
  // Only the unregistered command gets here; the others still go to the functions from SetUp.
  ASSERT_EQ(fallback.size(), 1u);
  EXPECT_EQ(fallback[0].name, "dance_wildly");
  ASSERT_EQ(fallback[0].args.size(), 1u);
  EXPECT_TRUE(fallback[0].args[0].deepEquals("now"));
  EXPECT_FALSE(log.contains("unknown command"));
}

TEST_F(ShopDialogue, CommandCanHoldTheRunnerUntilTheGameResumes) {
  // Registering the same name again replaces the recorder from SetUp, so this command adds nothing
  // to calls. That is why two calls, not three, are expected at the end.
  runner.registerFunction("beveragesShop_start", [this](std::span<const Value>) {
    EXPECT_EQ(runner.state(), State::Running);
    // Called while the command is running; the runner is Paused once the function has returned and
    // start() gives back control.
    runner.holdCommand();
    return Value();
  });
  runner.start("Commands");
  ASSERT_EQ(runner.state(), State::Paused);
  EXPECT_TRUE(calls.empty());  // nothing after the holding command ran yet
  // Time ends a wait but not a hold, which lasts until resume().
  runner.update(5);
  EXPECT_EQ(runner.state(), State::Paused);
  runner.resume();
  EXPECT_EQ(runner.state(), State::Line);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ShopDialogue, CommandMayStopOrRestartTheConversationFromInside) {
  runner.registerFunction("beveragesShop_start", [this](std::span<const Value>) {
    // The stop happens while start() is still working through the node. After the function
    // returns, the runner must notice it and run none of the remaining commands.
    runner.stop();
    return Value();
  });
  runner.start("Commands");
  EXPECT_EQ(runner.state(), State::Stopped);
  EXPECT_TRUE(calls.empty());

  runner.registerFunction("beveragesShop_start", [this](std::span<const Value>) {
    // A nested start replaces the conversation in progress: the outer start() must not go on with
    // the rest of Commands when the inner one returns.
    runner.start("Escapes");
    return Value();
  });
  runner.start("Commands");
  EXPECT_EQ(runner.currentNode(), "Escapes");
  EXPECT_EQ(runner.state(), State::Line);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ShopDialogue, VariablesAreSharedWithGameCode) {
  struct Case {
    const char* mood;
    bool tired;
    // The values 4 and 5 lie on either side of the script's limit for "strong": a grumpy speaker
    // gets that line with 5 and "Neither." with 4.
    int energy;
    const char* first;
  };
  const Case cases[] = {
      {"happy", false, 0, "Happy and awake."},
      {"happy", true, 0, "Happy or strong."},
      {"grumpy", false, 5, "Happy or strong."},
      {"grumpy", false, 4, "Neither."},
  };
  for (const Case& c : cases) {
    runner.setVariable("$mood", c.mood);
    runner.setVariable("tired", c.tired);
    runner.setVariable("energy", c.energy);
    runner.start("Branches");
    EXPECT_EQ(runner.line().text, c.first) << c.mood << c.tired << c.energy;
    runner.continueLine();
    EXPECT_EQ(runner.line().text, "After.");  // "Done" holds only for negative energy
  }
  runner.setVariable("energy", -1);
  runner.start("Branches");
  runner.continueLine();
  EXPECT_EQ(runner.line().text, "Done");

  // What the script sets, the game reads.
  runner.start("Start");
  runner.continueLine();
  runner.choose(0);
  runner.continueLine();
  runner.choose(0);
  // Set by the script when "Large" was chosen; both spellings of the name reach the same variable.
  EXPECT_TRUE(runner.variable("size").deepEquals("large"));
  EXPECT_TRUE(runner.variable("$size").deepEquals("large"));
  runner.clearVariables();
  EXPECT_TRUE(runner.variable("size").isUndefined());
  EXPECT_EQ(runner.visitedCount("Start"), 0);
}

TEST_F(ShopDialogue, EscapesAndLineTags) {
  runner.start("Escapes");
  // The doubled backslash is C++ escaping, so the expected text holds a single one. The escaped #
  // must stay in the text and not begin a tag, hence the empty tag list.
  EXPECT_EQ(runner.line().text, "Clerk: Use {braces}, a #hash, a [bracket] and a back\\slash.");
  EXPECT_TRUE(runner.line().tags.empty());
  runner.continueLine();
  EXPECT_EQ(runner.line().text, "Clerk: Tagged line");
  EXPECT_EQ(runner.line().id, "esc02");
  EXPECT_TRUE(runner.line().hasTag("shout"));
}

TEST_F(ShopDialogue, BlankLineSplitsOptionGroups) {
  runner.start("Groups");
  // The node opens with options, so start() leads straight to them without a line first.
  EXPECT_EQ(optionTexts(), (std::vector<std::string>{"First group A", "First group B"}));
  runner.choose(1);
  // Choosing from the first group goes on to the second instead of skipping it as part of the same
  // group.
  EXPECT_EQ(optionTexts(), (std::vector<std::string>{"Second group A", "Second group B"}));
  runner.choose(0);
  EXPECT_EQ(runner.line().text, "Picked second A.");
}

TEST_F(ShopDialogue, NodeTagsAndHeadersAreReadable) {
  EXPECT_EQ(runner.nodeTags("Start"), (std::vector<std::string>{"shop", "greeting"}));
  // The header value comes back as text, not split into numbers.
  EXPECT_EQ(runner.nodeHeader("Start", "position"), "120,-40");
  EXPECT_TRUE(runner.nodeTags("Pause").empty());
  EXPECT_TRUE(runner.nodeTags("No_such_node").empty());
}

TEST_F(ShopDialogue, VisitedFunctionsInScripts) {
  ASSERT_TRUE(runner.load("title: A\n---\nA seen {visited(\"A\")}, {visited_count(\"A\")} times.\n===\n"
                          "title: B\n---\n<<jump A>>\n===\n",
                          "visits.yarn"));
  runner.start("A");
  // The visit in progress isn't counted, so A sees itself as unseen on its first run. Continuing
  // ends it and raises the count to 1, which the run entered through B then shows.
  EXPECT_EQ(runner.line().text, "A seen false, 0 times.");
  runner.continueLine();
  runner.start("B");
  EXPECT_EQ(runner.line().text, "A seen true, 1 times.");
  EXPECT_EQ(runner.visitedCount("B"), 1);
}

TEST_F(ShopDialogue, MalformedSpeakerDataIsReportedAndStillDelivered) {
  ASSERT_TRUE(runner.load("title: A\n---\nnpc[open: text\nnpc[fine]: text\n===\n", "speaker.yarn"));
  runner.start("A");
  // Unlike splitLine, the runner hands the line over whole; the bad bracket only causes a log
  // message.
  EXPECT_EQ(runner.line().text, "npc[open: text");
  EXPECT_TRUE(log.contains("speaker.yarn:3: malformed speaker data"));
  // Empties the log so that the next check covers only the well-formed second line.
  log.clear();
  runner.continueLine();
  EXPECT_FALSE(log.contains("malformed"));
}

TEST_F(ShopDialogue, ReloadingForAnotherLanguageKeepsVariablesAndFunctions) {
  runner.start("Start");
  runner.setVariable("money_seen", 1);
  const char* english = "title: Start\n---\nHello again, visit {$visits}. {variable_global_get(\"money\")}\n===\n";
  ASSERT_TRUE(runner.load(english, "test_text_English.yarn"));
  EXPECT_EQ(runner.state(), State::Idle);
  EXPECT_EQ(runner.currentNode(), "");
  EXPECT_FALSE(runner.hasNode("Recipes"));  // the old file is gone
  EXPECT_EQ(runner.fileName(), "test_text_English.yarn");
  EXPECT_EQ(runner.variable("money_seen").real(), 1);
  runner.start("Start");
  // The new Start doesn't change $visits, so the 1 was set by the old script, and the 20 shows
  // that the registered function survived the load.
  EXPECT_EQ(runner.line().text, "Hello again, visit 1. 20");
}

}  // namespace
}  // namespace fw::dialogue

namespace fw::dialogue {
namespace {

TEST(DialogueCommands, NamesThatStartWithAKeywordAreCommandsOfTheirOwn) {
  Runner r;
  // A keyword counts only when the name ends with it: _ and - carry a name on, as in stop_music
  // and wait-for-door, while $ and ( end it, so set$n and if( still work as keywords.
  ASSERT_TRUE(r.load("title: A\n---\n<<iffy>>\n<<settings on>>\n<<wait-for-door 2>>\n<<stop_music>>\n"
                     "<<jumpscare>>\n<<hide Collision:Porch>>\n<<set$n to 2>>\n<<if($n == 2)>>\nTwo.\n<<endif>>\n===\n",
                     "names.yarn"));
  std::vector<std::string> seen;
  r.setFallbackCommand([&](std::string_view name, std::span<const Value> args) {
    std::string s(name);
    // Text arguments appear in quotes and numbers without, so the expected strings also show that
    // 2 arrived as a number.
    for (const Value& a : args) s += " " + a.debugString();
    seen.push_back(s);
  });
  r.start("A");
  EXPECT_EQ(seen, (std::vector<std::string>{"iffy", "settings \"on\"", "wait-for-door 2", "stop_music", "jumpscare",
                                            "hide \"Collision:Porch\""}));
  EXPECT_EQ(r.line().text, "Two.");
}

}  // namespace
}  // namespace fw::dialogue
