/*
 * Translates an SDL key event into the game's own key code in two attempts. The layout's keycode
 * is tried first, by ranges and then by a table of single keys; if that gives 0, the physical
 * position is tried. Zero means "no match" at each stage, so no real key may ever be given code 0.
 */
#include "engine/input/keycodes.hpp"

#include <SDL.h>

namespace fw::input::vk {

namespace {

// Keys whose SDL key code is not a printable character of their own.
int fromNamedKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE: return Backspace;
    case SDLK_TAB: return Tab;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return Enter;  // both Enter keys are one code
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Control;
    case SDLK_LALT:
    case SDLK_RALT: return Alt;
    case SDLK_PAUSE: return Pause;
    case SDLK_CAPSLOCK: return CapsLock;
    case SDLK_ESCAPE: return Escape;
    case SDLK_SPACE: return Space;
    case SDLK_PAGEUP: return PageUp;
    case SDLK_PAGEDOWN: return PageDown;
    case SDLK_END: return End;
    case SDLK_HOME: return Home;
    case SDLK_LEFT: return Left;
    case SDLK_UP: return Up;
    case SDLK_RIGHT: return Right;
    case SDLK_DOWN: return Down;
    case SDLK_PRINTSCREEN: return PrintScreen;
    case SDLK_INSERT: return Insert;
    case SDLK_DELETE: return Delete;
    case SDLK_LGUI: return LeftSuper;
    case SDLK_RGUI: return RightSuper;
    case SDLK_APPLICATION: return Menu;
    case SDLK_KP_MULTIPLY: return Multiply;
    case SDLK_KP_PLUS: return Add;
    case SDLK_KP_COMMA: return Separator;
    case SDLK_KP_MINUS: return Subtract;
    case SDLK_KP_PERIOD: return Decimal;
    case SDLK_KP_DIVIDE: return Divide;
    case SDLK_NUMLOCKCLEAR: return NumLock;
    case SDLK_SCROLLLOCK: return ScrollLock;
    case SDLK_SEMICOLON: return Semicolon;
    case SDLK_EQUALS: return Equals;
    case SDLK_COMMA: return Comma;
    case SDLK_MINUS: return Minus;
    case SDLK_PERIOD: return Period;
    case SDLK_SLASH: return Slash;
    case SDLK_BACKQUOTE: return Backquote;
    case SDLK_LEFTBRACKET: return LeftBracket;
    case SDLK_BACKSLASH: return Backslash;
    case SDLK_RIGHTBRACKET: return RightBracket;
    case SDLK_QUOTE: return Quote;
    default: return 0;
  }
}

int fromKeycode(SDL_Keycode k) {
  // SDL's letter keycodes are the lower-case characters, which letter() folds to 65 .. 90.
  if (k >= SDLK_a && k <= SDLK_z) return letter(static_cast<char>(k));
  if (k >= SDLK_0 && k <= SDLK_9) return digit(k - SDLK_0);
  // The + 1 makes the count start at F1: F5 is 4 past F1, so function(5) gives 116.
  if (k >= SDLK_F1 && k <= SDLK_F12) return function(k - SDLK_F1 + 1);
  // SDL numbers numpad 0 after numpad 9, so it cannot be part of the range below.
  if (k == SDLK_KP_0) return numpad(0);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return numpad(k - SDLK_KP_1 + 1);
  return fromNamedKey(k);
}

// Letters and digits by position, for layouts whose keys carry no Latin letter.
int fromScancode(SDL_Scancode s) {
  // The third letter position, SDL_SCANCODE_C, gives 65 + 2 = 67 whatever the layout prints on it.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return 65 + (s - SDL_SCANCODE_A);
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return digit(s - SDL_SCANCODE_1 + 1);
  if (s == SDL_SCANCODE_0) return digit(0);
  // The macro builds the keycode SDL uses for keys that have no character, so the same ranges and
  // table serve here too.
  return fromKeycode(SDL_SCANCODE_TO_KEYCODE(s));  // arrows, F keys, numpad ...
}

}  // namespace

int fromSdl(int sdlKeycode, int sdlScancode) {
  int code = fromKeycode(static_cast<SDL_Keycode>(sdlKeycode));
  // On a French layout the key in the US Q position reports "a" and ends here as 65. A Cyrillic
  // letter matches nothing and goes on to its position.
  if (code != 0) return code;
  return fromScancode(static_cast<SDL_Scancode>(sdlScancode));
}

}  // namespace fw::input::vk
