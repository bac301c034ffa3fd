// Devices::handleSdlEvent: SDL events into the entry points of devices.hpp, so that real
// events and scripted ones take the same paths.
#include <SDL.h>

#include <algorithm>

#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/sdl_gamepads.hpp"

namespace fw::input {

namespace {

// SDL numbers the buttons left, middle, right; the game left, right, middle.
int mouseButtonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return mouse::Left;
    case SDL_BUTTON_RIGHT: return mouse::Right;
    case SDL_BUTTON_MIDDLE: return mouse::Middle;
    default: return b;  // the side buttons keep their numbers (4, 5)
  }
}

double axisFromSdl(Sint16 v) { return std::max(-1.0, v / 32767.0); }

}  // namespace

bool Devices::handleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat != 0) return true;  // held state does not repeat
      int code = vk::fromSdl(e.key.keysym.sym, e.key.keysym.scancode);
      if (code == 0) return true;
      e.type == SDL_KEYDOWN ? keyDown(code) : keyUp(code);
      return true;
    }
    case SDL_TEXTINPUT:
      textInput(e.text.text);
      return true;

    // A touch screen also reports its touches as a mouse; the touch events carry them.
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      mouseMove(windowToGuiX(e.motion.x), windowToGuiY(e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      mouseMove(windowToGuiX(e.button.x), windowToGuiY(e.button.y));
      mouseButton(mouseButtonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      int dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      mouseWheel(dy);
      return true;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fingers come in 0 .. 1 of the window they touch.
      double w = winW_, h = winH_;
      if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) {
        int iw = 0, ih = 0;
        SDL_GetWindowSize(win, &iw, &ih);
        if (iw > 0 && ih > 0) w = iw, h = ih;
      }
      int phase = e.type == SDL_FINGERDOWN ? touch_phase::Down
                  : e.type == SDL_FINGERUP ? touch_phase::Up
                                           : touch_phase::Move;
      int finger = fingerNumber(e.tfinger.fingerId, phase != touch_phase::Up);
      if (finger < 0) return true;  // the lift of a finger we never saw
      touch(finger, phase, windowToGuiX(e.tfinger.x * w), windowToGuiY(e.tfinger.y * h));
      if (phase == touch_phase::Up) releaseFingerNumber(e.tfinger.fingerId);
      return true;
    }

    case SDL_CONTROLLERDEVICEADDED: {
      if (!sdlPads_) return true;
      std::string family;
      int slot = sdlPads_->added(e.cdevice.which, pads_, &family);
      if (slot >= 0) padConnect(slot, family);
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      if (!sdlPads_) return true;
      int slot = sdlPads_->removed(e.cdevice.which);
      if (slot >= 0) padDisconnect(slot);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int slot = sdlPads_ ? sdlPads_->slotOf(e.cbutton.which) : -1;
      if (slot >= 0) padButton(slot, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int slot = sdlPads_ ? sdlPads_->slotOf(e.caxis.which) : -1;
      if (slot >= 0) padAxis(slot, e.caxis.axis, axisFromSdl(e.caxis.value));
      return true;
    }

    case SDL_WINDOWEVENT:
      // No key-up reaches a window without the focus: let go now, or keys stick down.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
      return false;
    default:
      return false;
  }
}

}  // namespace fw::input
