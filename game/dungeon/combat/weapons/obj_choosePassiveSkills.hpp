#pragma once
// obj_choosePassiveSkills: a room's reward of three skill cards. A prefab cell places it; it
// waits, doing nothing, until its room (contRoom) is cleared, then decides once:
//
//   half the time   it goes at once, having shown nothing
//   otherwise       the offer opens: the game paused (a hit-stop under way is held, not
//                   lost), the menu keys off (pauseable on the game manager and the run
//                   controller), the touch buttons on the menu layout, three different
//                   skills drawn from the pool, their cards at a quarter, a half and three
//                   quarters of the view's width, at its middle (kept there while open: in a
//                   room's first frame the view is placed on the player after they open)
//
// While open (it steps while the game is paused, as it paused it itself):
//   keys     Right_Select / Left_Select move the highlight, wrapping; from none, Right
//            lands on the first card and Left on the last; sfx_UI_hover on each move
//   mouse    the card under the pointer is highlighted; a left press inside a card arms it
//   choice   Interact released on the highlighted card, or the left button released inside
//            the card it was pressed in (a release anywhere disarms every card); none while
//            a game-over screen is up. The chosen skill gains a level (at most its maximum),
//            sfx_UI_select plays and the offer ends
//   hint     "notic_button_get" with the Interact glyph while a card is highlighted
//   HUD      the quest task bar steps aside (it covers the first card's place)
//   draw     a 0.6 black veil over the view, each card's picture (yellow when highlighted),
//            and its description wrapped in the card's text box
//
// Ending (the coin flip or a choice): the key hint hidden, the menu keys on, the dungeon's
// touch layout back, the held hit-stop resumed where it stood (the game stays paused until
// it runs out), and the game unpaused otherwise. Leaving the room while the offer is open
// gives back the pause and the menu keys the same way.
#include <string>
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/dungeon/world/run/room_member.hpp"
#include "engine/sprites/colour.hpp"
#include "engine/text/text_element.hpp"
#include "game/core/contracts/services.hpp"

namespace fw::game {

class obj_choosePassiveSkills : public Instance, public RoomMember {
  FW_OBJECT(obj_choosePassiveSkills, Instance)
 public:
  // A card's size in room pixels; its picture is scaled to it from the card background's box.
  static constexpr double BGWidth = 60, BGHeight = 80;
  // The description's box, room pixels from the card's centre: its top centre, width, height.
  static constexpr double kTextDX = -1, kTextDY = 18, kTextWidth = 46, kTextHeight = 80;
  // The card picture's dark panel the description is written on ends here, room pixels
  // below the centre (so a description has three lines at most).
  static constexpr double kPanelBottom = 35;
  // The description's type on the interface: the font at its own size, lines this far apart.
  static constexpr double kTextScale = 0.1, kTextLineSpacing = 18;
  static constexpr double kVeilAlpha = 0.6;
  // Over every room instance and the light overlays; under the HUD's key hint.
  static constexpr double kOpenDepth = -60000;

  struct Card {
    double x = 0, y = 0;  // centre, room pixels
    int spr = -4;         // the skill's card picture
    int button_index = 0;
    std::string skill;          // its key
    std::string skillDescribe;  // the localisation key of its description
    std::string describeText;   // that text in the language shown when the offer opened
    bool pressed = false;       // the left button went down inside it

    bool contains(double px, double py, double w, double h) const {
      return px >= x - w / 2 && px <= x + w / 2 && py >= y - h / 2 && py <= y + h / 2;
    }
  };

  FW_FIELD(int, contRoom, -4);  // the room it rewards; -4: none (it never opens)
  void joinRoom(int room) override { contRoom = room; }
  FW_FIELD(bool, stateChange, false);  // the offer is open
  FW_FIELD(bool, destroy, false);      // the coin flip said: go without an offer
  FW_FIELD(double, xScale, 1);
  FW_FIELD(double, yScale, 1);
  FW_FIELD(int, current_button, -1);  // the highlighted card, -1 for none

  std::vector<std::string> skills;  // the offered keys, card by card
  std::vector<Card> buttonList;

  void create() override;
  void step() override;
  void draw() override;
  void drawGui() override;
  void cleanUp() override;

  // The choice: the game unpaused (or left to a held hit-stop), one level of the skill, the
  // offer ended.
  void skillButton_click(const std::string& key);

  // The card area's size in room pixels.
  double cardWidth() const { return BGWidth * xScale; }
  double cardHeight() const { return BGHeight * yScale; }

 private:
  void open();
  void placeCards();
  void moveHighlight(int by);
  // Hover, press and release over the cards in order; true when one was chosen.
  bool cardInput();
  // Ends the offer; the object goes (`leaving`: the room is ending, the touch layout is the
  // next room's business).
  void endOffer(bool leaving);

  bool decided_ = false;  // the coin flip has been made
  bool ended_ = false;    // the offer's end has been carried out
  bool holding_ = false;  // it holds the run controllers' hit-stop (the offer is open)
  bool taskbarWas_ = true;  // the quest task bar's flag when the offer opened
  TimedPauseHold held_;
};

// A highlighted card's tint.
inline constexpr Colour kCardHighlight = c_yellow;

// The description's style on the interface, `guiPerRoomPixel` interface pixels to a room
// pixel: white in the language's font, centred and top-aligned, wrapped at the box's width.
TextStyle cardTextStyle(double guiPerRoomPixel);

// Draws `count` different keys from `pool`, each draw uniform over the pool and drawn again
// while it repeats an earlier one; fewer when the pool is smaller. `uniform(n)` answers a
// whole number in [0, n).
template <typename Uniform>
std::vector<std::string> drawDifferentSkills(const std::vector<std::string>& pool, std::size_t count, Uniform uniform) {
  std::vector<std::string> out;
  while (out.size() < count && out.size() < pool.size()) {
    const std::string& k = pool[static_cast<std::size_t>(uniform(pool.size()))];
    bool seen = false;
    for (const std::string& o : out) seen = seen || o == k;
    if (!seen) out.push_back(k);
  }
  return out;
}

// The highlight after a move of `by` (+1 right, -1 left) over `cards` cards, wrapping; from
// none (-1), right lands on the first card and left on the last.
int wrapHighlight(int current, int by, int cards);

}  // namespace fw::game
