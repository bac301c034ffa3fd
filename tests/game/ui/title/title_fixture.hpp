#pragma once
// A title screen without a window: the game's objects, its verb table, a silent mixer
// whose clock moves one frame per frame, the settings and save documents over a scratch
// storage folder, and a room_title holding the controller and the six buttons where the
// game places them. Frames run the way the app runs them: new input frame, the events,
// the verb layer, then the game's frame.
//
// No sprites are loaded, so the buttons are hit on their plate's fixed size (46 x 15 room
// pixels, origin 23, 5).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/mixer.hpp"
#include "engine/files/paths.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/core/persistence/save_file.hpp"
#include "tests/support/game_world.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/title/title_buttons.hpp"
#include "game/ui/title/title_pointer.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/support/test_rooms.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace title_test {

namespace fs = std::filesystem;
using namespace fw::game;

inline fw::audio::Pcm silence(double seconds) {
  fw::audio::Pcm p;
  p.rate = 1000;
  p.samples.assign(static_cast<std::size_t>(seconds * p.rate), 0);
  return p;
}

// Where the game places the title buttons: 50 pixels apart on the sill, by index.
inline double buttonStartX(int index) { return 35 + 50 * index; }
constexpr double kButtonY = 156;

class TitleWorld : public ::testing::Test {
 protected:
  double t = 0;  // the mixer's clock, seconds
  fw::audio::Mixer mix{fw::audio::Mixer::Options{
      .output = fw::audio::Mixer::Output::None, .voices = 16, .clock = [this] { return t; }}};
  fw::Runtime rt;
  fw::input::Devices devices;
  fw::input::Verbs verbs{devices};
  fs::path storage;

  void SetUp() override {
    const char* src = std::getenv("FW_SOURCE_DIR");
    fw::files::setGameRoot(src ? src : ".");
    storage = fs::temp_directory_path() /
              ("fw_title_" + fw::testutil::testFolderName());
    fs::remove_all(storage);
    fs::create_directories(storage);
    fw::files::setStorageRoot(storage);
    fw::test::startGameModules();
    fw::assets().reset();
    coreGlobal.Config = std::make_shared<ConfigFile>();
    coreGlobal.Config->load("config");  // no file yet: the defaults, under the game's file name
    coreGlobal.Save = std::make_shared<SaveFile>(coreGlobal.SaveFileName);
    for (const char* name : {"sfx_UI_hover", "sfx_UI_select", "sfx_ui_number_change"})
      mix.addSound(name, fw::audio::Group::Effects, silence(0.5));
    mix.addSound("sfx_BGM_title", fw::audio::Group::Music, silence(60));
    setMixer(&mix);
    fw::Runtime::setCurrent(&rt);
    fw::input::Devices::setCurrent(&devices);
    fw::input::Verbs::setCurrent(&verbs);
    devices.os().setHeadless(true);
    verbs.setTable(gameVerbTable());
    rt.setFixedStep(true);
    rt.addRoom(fw::test::testRoom("room_title"));
    rt.addRoom(fw::test::testRoom("room_parent"));
  }

  void TearDown() override {
    rt.game_end();
    rt.endFrame();
    fw::Runtime::setCurrent(nullptr);
    fw::input::Devices::setCurrent(nullptr);
    fw::input::Verbs::setCurrent(nullptr);
    setMixer(nullptr);
    resetGlobals();
    fs::remove_all(storage);
  }

  // Enters room_title with the view camera, the controller and the six buttons, in the
  // order the room places them.
  void startTitle() {
    ASSERT_TRUE(rt.start(rt.findRoom("room_title")));
    coreGlobal.vorn_cam = rt.camera_create();
    rt.view(0).camera = coreGlobal.vorn_cam;
    rt.view(0).enabled = true;
    controller = rt.create<obj_title_controller>(0, 0);
    place<obj_button_play>(0);
    place<obj_button_continue>(1);
    place<obj_button_help>(2);
    place<obj_button_titleSettings>(3);
    place<obj_button_quit>(4);
    place<obj_button_language>(5);
  }
  template <typename T>
  void place(int index) {
    rt.create<T>(buttonStartX(index), kButtonY);
  }

  void makeSaveFile() { ASSERT_TRUE(coreGlobal.Save->save()); }
  void onAndroid() { devices.os().setOs(fw::input::Os::Android); }

  void frame(const std::function<void()>& events = {}) {
    devices.beginFrame();
    if (events) events();
    verbs.update();
    rt.runFrame();
    mix.update();
    t += 1.0 / 60;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void press(int key) {
    frame([&] { devices.keyDown(key); });
    frame([&] { devices.keyUp(key); });
  }
  void right() { press(fw::input::vk::Right); }
  void left() { press(fw::input::vk::Left); }
  void interact() { press(fw::input::vk::letter('F')); }

  // The pointer on the middle of a title button's plate (the buttons ride along with the
  // view, so their place on the interface never changes): 4 interface pixels per room pixel.
  double buttonGuiX(int index) const { return buttonStartX(index) * 4; }
  double buttonGuiY() const { return (kButtonY + 2) * 4; }
  void hover(int index) {
    frame([&] { devices.mouseMove(buttonGuiX(index), buttonGuiY()); });
  }
  void click(int index) {
    frame([&] {
      devices.mouseMove(buttonGuiX(index), buttonGuiY());
      devices.mouseButton(fw::input::mouse::Left, true);
    });
    frame([&] { devices.mouseButton(fw::input::mouse::Left, false); });
  }
  void tap(int index) {
    frame([&] { devices.touch(0, fw::input::touch_phase::Down, buttonGuiX(index), buttonGuiY()); });
    frame([&] { devices.touch(0, fw::input::touch_phase::Up, buttonGuiX(index), buttonGuiY()); });
  }

  int selected() const { return controller->select_index; }
  obj_button_parent* button(int index) const { return controller->button(index); }
  bool playing(const char* sound) const { return mix.isPlaying(mix.findQuiet(sound)); }

  obj_title_controller* controller = nullptr;
};

}  // namespace title_test
