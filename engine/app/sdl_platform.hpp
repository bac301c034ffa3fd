#pragma once
// SdlPlatform: the whole platform under the game loop: the SDL window with its GL
// renderer (offscreen when headless), the sprite set, text drawing, the sound mixer and the
// input devices. Parts that cannot start leave the game running without them: no GL means
// no drawing (screenshots fail), no sound device means silence.
//
// Per frame: beginFrame (input frame, SDL events) -> afterInput (verbs) -> world draw into
// the application surface through view 0 -> interface draw over the letterboxed picture ->
// endDraw (flush; screenshots read the frame here) -> present (swap, sound update).
#include <memory>
#include <span>
#include <vector>

#include "engine/app/input_platform.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/gfx/window.hpp"

namespace fw::app {

class SdlPlatform : public InputPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;

  bool init(App& app) override;
  void loadAssets(App& app) override;
  bool beginFrame() override;
  void beginWorldDraw() override;
  void beginGuiDraw() override;
  void endDraw() override;
  bool screenshot(const std::string& pngPath) override;
  void finish() override;
  void present() override;
  void shutdown() override;

  // The platform of the running game (nullptr before init and after shutdown): how game
  // code that sizes the display reaches the window, the renderer and the interface layer.
  static SdlPlatform* current();

  gfx::Window* window() { return window_.get(); }
  gfx::Renderer* renderer() { return renderer_.get(); }
  audio::Mixer* mixer() { return mixer_.get(); }

  // The interface layer's size (1280 x 720 unless the game's display code changes it).
  void setGuiSize(int w, int h);
  int guiWidth() const { return guiW_; }
  int guiHeight() const { return guiH_; }
  // The runner's --windowed: the game starts in a window whatever its settings say.
  bool startWindowed() const;
  // Background colour of the world before anything is drawn (the room's colour).
  void setClearColour(int colour) { clearColour_ = colour; }

 private:
  void drawInstanceSprite(Instance& in);
  void drawLayer(const Layer& l);
  // Layers drawn back to back: each is spared what the image layers after it surely paint over.
  void drawLayerRun(std::span<const Layer* const> run);
  void updatePointerTransform();

  std::unique_ptr<gfx::Window> window_;
  std::unique_ptr<gfx::Renderer> renderer_;
  std::unique_ptr<audio::Mixer> mixer_;
  int guiW_ = 1280, guiH_ = 720;
  int clearColour_ = 0;
  bool sdlStarted_ = false;
  bool drawing_ = false;
  // The covers of a run's layers, in the run's order, and where each layer's begin.
  std::vector<gfx::PixelRect> runCovers_;
  std::vector<std::size_t> runCoverStart_;
};

}  // namespace fw::app
