#pragma once
// Numeric key codes of the game (Windows virtual-key numbering), and the translation from
// SDL's key codes. Game code, data files and the input script all name keys by these
// numbers; 0 and 1 are the "no key" and "any key" queries, never real keys.
namespace fw::input::vk {

inline constexpr int kCount = 256;  // key codes are 0 .. 255

inline constexpr int NoKey = 0;
inline constexpr int AnyKey = 1;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Alt = 18;
inline constexpr int Pause = 19;
inline constexpr int CapsLock = 20;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int PrintScreen = 44;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int LeftSuper = 91;
inline constexpr int RightSuper = 92;
inline constexpr int Menu = 93;
// Numpad operators.
inline constexpr int Multiply = 106;
inline constexpr int Add = 107;
inline constexpr int Separator = 108;
inline constexpr int Subtract = 109;
inline constexpr int Decimal = 110;
inline constexpr int Divide = 111;
inline constexpr int NumLock = 144;
inline constexpr int ScrollLock = 145;
// Punctuation of a US layout.
inline constexpr int Semicolon = 186;
inline constexpr int Equals = 187;
inline constexpr int Comma = 188;
inline constexpr int Minus = 189;
inline constexpr int Period = 190;
inline constexpr int Slash = 191;
inline constexpr int Backquote = 192;
inline constexpr int LeftBracket = 219;
inline constexpr int Backslash = 220;
inline constexpr int RightBracket = 221;
inline constexpr int Quote = 222;

// 'A' .. 'Z' (either case) -> 65 .. 90.
constexpr int letter(char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 65 : c; }
// 0 .. 9 -> 48 .. 57.
constexpr int digit(int d) { return 48 + d; }
// Numpad 0 .. 9 -> 96 .. 105.
constexpr int numpad(int d) { return 96 + d; }
// F1 .. F12 -> 112 .. 123.
constexpr int function(int n) { return 111 + n; }

// A key code from an SDL key event (SDL_Keycode and SDL_Scancode as ints). The key code
// follows the keyboard layout, as the game's letter keys name letters; a key the layout
// gives no Latin letter falls back to its position. 0 for a key the game has no code for.
int fromSdl(int sdlKeycode, int sdlScancode);

}  // namespace fw::input::vk
