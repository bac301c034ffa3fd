/*
 * Connects an input script to the run's own input devices and verb layer, without a window. init
 * makes both current and builds the target through which script lines reach the devices, the
 * globals, the rooms and the game's functions. In each frame the devices start a new input frame,
 * the script feeds them, and then the verbs update from the result.
 */
#include "engine/app/input_platform.hpp"

namespace fw::app {

namespace {
// Forwards the script's lines to the devices, and "set" to the game's run-state registry.
class DeviceTarget : public ScriptTarget {
 public:
  DeviceTarget(input::Devices& d, App& app) : d_(d), app_(app) {}
  void keyDown(int vk) override { d_.keyDown(vk); }
  void keyUp(int vk) override { d_.keyUp(vk); }
  void textInput(const std::string& s) override { d_.textInput(s); }
  void mouseMove(double x, double y) override { d_.mouseMove(x, y); }
  void mouseButton(int b, bool down) override { d_.mouseButton(b, down); }
  void mouseWheel(int dy) override { d_.mouseWheel(dy); }
  void touch(int f, int phase, double x, double y) override { d_.touch(f, phase, x, y); }
  void padConnect(int slot, const std::string& family) override { d_.padConnect(slot, family); }
  void padDisconnect(int slot) override { d_.padDisconnect(slot); }
  void padButton(int slot, int b, bool down) override { d_.padButton(slot, b, down); }
  void padAxis(int slot, int a, double v) override { d_.padAxis(slot, a, v); }
  bool setGlobal(const std::string& n, const Value& v) override { return app_.game()->globals().set(n, v); }
  const std::string& roomName() const override { return app_.runtime().roomName(); }
  bool gotoRoom(const std::string& name) override {
    // A negative index means no such room; the false answer lets the script log the name.
    const int room = app_.runtime().findRoom(name);
    if (room >= 0) app_.runtime().room_goto(room);
    return room >= 0;
  }
  void restartGame() override { app_.runtime().game_restart(); }
  bool callFunction(const std::string& n, const std::vector<Value>& args) override {
    return app_.game() && app_.game()->callFunction(n, args);
  }

 private:
  input::Devices& d_;
  App& app_;
};
}  // namespace

InputPlatform::InputPlatform() = default;
// Another platform may have become current since init, so each pointer is cleared only if it still
// points at this object's member, which is about to be destroyed.
InputPlatform::~InputPlatform() {
  if (input::Devices::currentPtr() == &devices_) input::Devices::setCurrent(nullptr);
  if (input::Verbs::currentPtr() == &verbs_) input::Verbs::setCurrent(nullptr);
}

bool InputPlatform::init(App& app) {
  app_ = &app;
  input::Devices::setCurrent(&devices_);
  input::Verbs::setCurrent(&verbs_);
  devices_.os().setOsByName(app.options().os);
  if (app.options().headless) devices_.os().setHeadless(true);
  // The target keeps references to devices_ and app, so both must outlive it. Until it exists
  // scriptInput answers null, and App::frame falls back to its target without devices.
  target_ = std::make_unique<DeviceTarget>(devices_, app);
  return true;
}

bool InputPlatform::beginFrame() {
  devices_.beginFrame();
  return true;
}

// Runs after the script lines, so verbs see this frame's scripted keys in the same frame's step.
void InputPlatform::afterInput() { verbs_.update(); }

void InputPlatform::shutdown() {}

}  // namespace fw::app
