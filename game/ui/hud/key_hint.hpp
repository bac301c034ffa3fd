#pragma once
// The key-hint panel at the bottom right of the interface: a glyph and a short text ("Talk",
// "Take" ...) telling the player which key acts on the thing in reach. Callers ask for it
// every frame their thing is in reach (show_key_notification) and clear
// uiGlobal.display_keyNotic to let it slide out.
//
//   show     a new glyph or text restarts the slide from below the screen; a change of
//            input type alone (touch to an Xbox pad: same glyph, same text) only measures
//            the panel again; the same request while shown changes nothing
//   slide    0.05 per frame unit towards shown or hidden (about 20 frames each way), also
//            while the game is paused; the panel's bottom moves linearly between
//   draw     right to left: inner margin, text, gap, glyph, inner margin; drawn while the
//            slide is above 0, whatever the HUD flag says
#include <cstdint>
#include <string>
#include <string_view>

namespace fw::game {

struct KeyHintPanel {
  int glyph = -4;  // sprite; none at creation
  std::string text;
  double glyphScale = 1, textScale = 1;
  double gap = 0, margin = 0;  // between glyph and text; inside the panel's edges
  double rightX = 0;           // right edge
  double restBottom = 0;       // bottom when shown
  double startBottom = 0;      // bottom when hidden: the panel lies wholly below the screen
  double bottom = 0;           // bottom now
  double width = 0, height = 0;
  double textOffset = 0;       // from the right edge to the point left of the text
  std::uint32_t textColour = 0xFFFFFF;
  double slideSpeed = 0.05;    // per frame unit
  double slide = 0;            // 0 hidden .. 1 shown
  std::string inputType;       // what it was measured for; none at creation
  bool hasInputType = false;

  enum class Change { None, Shown, Remeasured, Restarted };
  // One request. `wanted` is uiGlobal.display_keyNotic (set here). guiW, guiH: the interface.
  Change request(bool& wanted, int glyph, std::string_view text, double glyphScale, double textScale, double gap,
                 double margin, double rightMargin, double bottomMargin, std::string_view inputType, double guiW,
                 double guiH);
  void slideStep(bool wanted, double deltaTime);
  // Hidden at once (a room change).
  void hide(bool& wanted);
  void draw() const;
};

// The input type a hint is measured for: the first source in use ("keyboard", "mouse",
// "touch"), the pad's family for a gamepad, and "ps4" while no source is in use.
std::string key_hint_input_type();

// Asks the HUD for the panel with this glyph and this (already localised) text; nothing
// when no HUD exists.
void show_key_notification(int glyph, std::string_view text, double glyphScale = 1, double textScale = 1,
                           double gap = 5, double margin = 20, double rightMargin = 10, double bottomMargin = 5);

}  // namespace fw::game
