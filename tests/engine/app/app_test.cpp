#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/app.hpp"
#include "engine/app/options.hpp"
#include "engine/core/random.hpp"
#include "engine/state/state_machine.hpp"

namespace {

// A wanderer: walks in random steps, switching between two states.
class obj_wanderer : public fw::Instance {
  FW_OBJECT(obj_wanderer, Instance)
 public:
  fw::StateMachine sm;
  obj_wanderer() {
    sm.add("walk", {}, [this] {
      x += static_cast<double>(fw::rng().irandom_range(-2, 2));
      y += static_cast<double>(fw::rng().irandom_range(-2, 2));
      if (sm.stepsInState() > 30) sm.change("rest");
    });
    sm.add("rest", {}, [this] {
      if (sm.stepsInState() > 10) sm.change("walk");
    });
  }
  void create() override { sm.change("walk"); }
  void step() override { sm.step(); }
  const fw::StateMachine* stateMachine() const override { return &sm; }
};

// Goes to the second room when the global "go" is set.
class obj_door : public fw::Instance {
  FW_OBJECT(obj_door, Instance)
 public:
  static inline bool* go = nullptr;
  void step() override {
    if (*go && runtime().room() == 0) runtime().room_goto(1);
  }
};

class TestGame : public fw::app::Game {
 public:
  bool go = false;
  double counter = 0;
  fw::VarRegistry reg;
  bool init(fw::app::App& app) override {
    fw::objects().add<obj_wanderer>();
    fw::objects().add<obj_door>();
    obj_door::go = &go;
    reg.clear();
    reg.bind("go", &go);
    reg.bind("counter", &counter);
    for (const char* name : {"room_test", "room_next"}) {
      fw::RoomDef d;
      d.name = name;
      fw::LayerDef l;
      l.name = "Instances";
      d.layers.push_back(l);
      for (int i = 0; i < 3; ++i) d.instances.push_back({"obj_wanderer", "Instances", 100.0 + i * 10, 80.0, {}});
      d.instances.push_back({"obj_door", "Instances", 0, 0, {}});
      app.runtime().addRoom(d);
    }
    return true;
  }
  fw::VarRegistry& globals() override { return reg; }
};

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string runOnce(const std::filesystem::path& dir, const std::string& tag) {
  std::filesystem::create_directories(dir);
  auto script = dir / "script.txt";
  std::ofstream(script) << "# go to the next room at frame 100, then count\n"
                           "100 set go true\n"
                           "await room room_next\n"
                           "+5 set counter 42\n";
  auto dump = dir / (tag + ".json");
  std::string s = script.string(), d = "600:" + dump.string(), mid = "100:" + (dir / (tag + "_100.json")).string();
  const char* argv[] = {"fizzlewick", "--headless", "--fixed-step", "--seed", "7", "--frames", "600",
                        "--input",    s.c_str(),    "--dump",       d.c_str(), "--dump", mid.c_str(), "--quiet"};
  TestGame game;
  fw::app::App app;
  EXPECT_EQ(app.run(14, argv, game), 0);
  return slurp(dump);
}

}  // namespace

TEST(HeadlessRun, SameSeedAndScriptGiveTheSameDump) {
  auto dir = std::filesystem::temp_directory_path() / ("fw_app_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::string a = runOnce(dir, "a");
  std::string b = runOnce(dir, "b");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);

  auto doc = nlohmann::json::parse(a);
  EXPECT_EQ(doc["frame"], 600);
  EXPECT_EQ(doc["room"], "room_next");
  EXPECT_EQ(doc["globals"]["go"], true);
  EXPECT_EQ(doc["globals"]["counter"], 42);
  ASSERT_EQ(doc["instances"].size(), 4u);
  EXPECT_EQ(doc["instances"][0]["object"], "obj_wanderer");
  EXPECT_TRUE(doc["instances"][0]["state"] == "walk" || doc["instances"][0]["state"] == "rest");
  // The dump of frame 100 (the frame that asks for the change) is taken before that frame's room change takes effect.
  auto mid = nlohmann::json::parse(slurp(dir / "a_100.json"));
  EXPECT_EQ(mid["room"], "room_test");
}

TEST(Options, ParseAndRefuse) {
  fw::app::Options o;
  std::string err;
  const char* good[] = {"x", "--headless", "--display", "1366x768", "--os", "android", "--screenshot", "60:a.png",
                        "--dump", "3:b.json", "--dump", "4:c.json", "--storage", "/tmp/s"};
  ASSERT_TRUE(fw::app::parseOptions(14, good, o, &err)) << err;
  EXPECT_EQ(o.displayW, 1366);
  EXPECT_EQ(o.os, "android");
  EXPECT_EQ(o.dumps.size(), 2u);
  EXPECT_EQ(o.screenshots[0].frame, 60);
  const std::vector<std::vector<const char*>> bad = {
      {"x", "--frames"}, {"x", "--frames", "-3"}, {"x", "--display", "1366"}, {"x", "--os", "ios"},
      {"x", "--dump", "abc"}, {"x", "--dump", "5:"}, {"x", "--bogus"}};
  for (const auto& args : bad) {
    fw::app::Options p;
    EXPECT_FALSE(fw::app::parseOptions(static_cast<int>(args.size()), args.data(), p, &err)) << args[1];
  }
}
