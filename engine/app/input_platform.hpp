#pragma once
// InputPlatform: a platform that owns the run's input devices and verb layer, feeds them
// from the input script, and nothing else (no window, no sound). The full platform builds on
// it; headless runs without graphics use it as it is.
#include <memory>

#include "engine/app/app.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"

namespace fw::app {

class InputPlatform : public Platform {
 public:
  InputPlatform();
  ~InputPlatform() override;

  bool init(App& app) override;
  bool beginFrame() override;
  ScriptTarget* scriptInput() override { return target_.get(); }
  void afterInput() override;
  void shutdown() override;

  input::Devices& devices() { return devices_; }
  input::Verbs& verbs() { return verbs_; }

 protected:
  App* app_ = nullptr;
  input::Devices devices_;
  input::Verbs verbs_{devices_};
  std::unique_ptr<ScriptTarget> target_;
};

}  // namespace fw::app
