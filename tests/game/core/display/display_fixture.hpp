#pragma once
// A small world for the camera and display tests: a runtime with a large and a small room,
// the camera objects and the town player registered, a settings document in a scratch
// storage folder, a virtual display of a chosen size, and a keyboard. Frames run as the
// app runs them: new input frame, events, then the game's frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/files/paths.hpp"
#include "engine/input/devices.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/display/display_backend.hpp"
#include "game/core/display/o_vorn_cam.hpp"
#include "game/core/display/obj_cameraFollow_player.hpp"
#include "game/core/display/register.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/modules.hpp"
#include "tests/support/test_rooms.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace dtest {

// Something to follow: a plain instance, and a cutscene-style anchor that carries a zoom.
class obj_testTarget : public fw::Instance {
  FW_OBJECT(obj_testTarget, Instance)
 public:
  void draw() override {}
};

class obj_testZoomAnchor : public fw::Instance, public fw::game::CameraZoomAnchor {
  FW_OBJECT(obj_testZoomAnchor, Instance)
 public:
  void draw() override {}
  FW_FIELD(double, zoom_cutscene, 1);
  double anchorZoom() const override { return zoom_cutscene; }
};

class DisplayWorld : public ::testing::Test {
 protected:
  static constexpr int kBigW = 2000, kBigH = 1200;
  static constexpr int kSmallW = 200, kSmallH = 100;

  void SetUp() override {
    namespace fs = std::filesystem;
    storage = fs::temp_directory_path() /
              ("fw_display_" + fw::testutil::testFolderName());
    fs::remove_all(storage);
    fs::create_directories(storage);
    fw::files::setStorageRoot(storage);
    fw::log::setQuiet(true);  // the camera's debug blocks; captures still see them
    fw::game::installGameModules();  // resetGlobals reaches every module's run state
    fw::game::resetGlobals();
    fw::game::registerGlobals();
    fw::game::registerDisplayObjects();
    fw::objects().add<fw::game::obj_player>();
    fw::objects().add<obj_testTarget>();
    fw::objects().add<obj_testZoomAnchor>();
    fw::game::coreGlobal.Config = std::make_shared<fw::game::ConfigFile>();
    fw::game::coreGlobal.Config->load("config");
    fw::game::DisplayBackend::setCurrent(&display);
    fw::input::Devices::setCurrent(&devices);
    fw::Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    rt.addRoom(room("room_big", kBigW, kBigH));
    rt.addRoom(room("room_small", kSmallW, kSmallH));
    rt.addRoom(room("room_other", kBigW, kBigH));
    ASSERT_TRUE(rt.start(0));
  }
  void TearDown() override {
    rt.game_end();
    rt.endFrame();
    fw::Runtime::setCurrent(nullptr);
    fw::input::Devices::setCurrent(nullptr);
    fw::game::DisplayBackend::setCurrent(nullptr);
    fw::game::resetGlobals();
    fw::log::setQuiet(false);
    std::filesystem::remove_all(storage);
  }

  static fw::RoomDef room(const std::string& name, int w, int h) { return fw::test::testRoom(name, w, h); }

  fw::game::o_vorn_cam* makeCamera() { return rt.create<fw::game::o_vorn_cam>(0, 0); }
  // A camera that has had its first apply, with its view placed at (x, y).
  fw::game::o_vorn_cam* settledCamera(double x = 0, double y = 0) {
    auto* cam = makeCamera();
    frames(7);
    placeView(x, y);
    return cam;
  }
  fw::Camera& view() { return *rt.camera(fw::game::coreGlobal.vorn_cam); }
  void placeView(double x, double y) {
    view().x = x;
    view().y = y;
  }
  // Target requested and applied at once, as a part that needs the change now does it.
  void followNow(fw::game::o_vorn_cam* cam, const fw::Value& target) {
    fw::game::coreGlobal._current_target = target;
    cam->_target = target;
  }

  void frame(const std::function<void()>& events = {}) {
    devices.beginFrame();
    if (events) events();
    rt.runFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void pressKey(int vk) {
    frame([&] { devices.keyDown(vk); });
    devices.keyUp(vk);
  }

  fw::Runtime rt;
  fw::input::Devices devices;
  fw::game::VirtualDisplay display;
  std::filesystem::path storage;
};

}  // namespace dtest
