#pragma once
// obj_textbox: the one dialogue box, over the shared conversation (game/core/language/
// conversation.hpp). Open it with textbox_open(node) (or, from a lower module, core's
// openDialogueBox), or create it on layer "Instances" and set startNode in the same step.
//
//   create     depth -90000; outside room_Dungeon the town player is locked by this box;
//              the game is paused if it was running (and only then unpaused on close)
//   step       nothing before the first interface draw. Then Interact (or the space bar)
//              does the first that applies: finish the typing of the page; turn the page;
//              continue; show the choices; take the highlighted one ("nodeTitle"). While
//              the choices show, Up/Down move to the nearest available option that way.
//   gui draw   the first starts the conversation at startNode ("nodeTitle", then
//              "textbox_start"); the box, the line typed at 0.2 characters per frame in
//              pages of its wrap box, or the available choices on consecutive rows beside
//              the player's portrait; the speaker's portrait (speaker_table.hpp). A stopped
//              conversation closes the box.
//   close      (destroy, or the end of its room) this box's lock on the player released,
//              the pause released if this box made it, "textbox_end"
//
// One conversation at a time: every box shares the one runner, so openers test for an
// open box first. Widgets and menus take no input while a box exists.
//
// Lines are "speaker[data]: speech" (engine/dialogue/line_parts.hpp). The runner reports
// malformed data and missing nodes; the box reports a data that names no portrait, once
// per line.
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "engine/text/text_element.hpp"
#include "engine/text/typist.hpp"
#include "game/story/dialogue/speaker_table.hpp"

namespace fw::game {

class obj_textbox : public Instance {
  FW_OBJECT(obj_textbox, Instance)
 public:
  static constexpr double kDepth = -90000;
  // Layout in interface pixels.
  static constexpr double textbox_width = 1120, textbox_height = 200;
  static constexpr double border_bottom = 32;
  static constexpr double border_text_hor = 32, border_text_ver = 24;
  static constexpr double width_sprite = 380;
  static constexpr double border_box_sprite_hor = -60;
  static constexpr double border_text_sprite_hor = -15;
  static constexpr double line_sep = 48;  // also the row height of the choices
  static constexpr double disArrow = 28;
  static constexpr double typistSpd = 0.2;  // characters per frame
  static constexpr double kTextScale = 1;  // drawn at storyTextScale (text_scale.hpp)
  // Sounds: a page turned or a line continued; a choice taken; the highlight moved.
  static constexpr const char* kSkipSound = "sfx_conversation_skip";
  static constexpr const char* kSelectSound = "sfx_conversation_select";
  static constexpr const char* kHoverSound = "sfx_conversation_hover";

  void create() override;
  void step() override;
  void drawGui() override;
  void roomEnd() override;
  void destroyEvent() override;

  // Starts (or starts again) the conversation at startNode.
  void set_function();

  // The speaker of what is on screen now (the player while the choices show).
  Speaker currentSpeaker() const;
  const Typist& typist() const { return typist_; }
  const TextElement* shownText() const { return element_.get(); }

  FW_FIELD(std::string, startNode);  // set by the creator right after creating the box
  FW_FIELD(std::string, nodeTitle);  // title of the runner's current node
  FW_FIELD(bool, setup, false);  // the conversation has been started
  FW_FIELD(bool, timePause, false);  // this box paused the game
  FW_FIELD(bool, displayOptions, false);  // the choices are on screen instead of the line
  FW_FIELD(int, select, 0);  // highlighted choice

 private:
  void readLine();
  void interact();
  void openChoices();
  void moveHighlight(int dir);
  void close();
  bool optionAvailable(int i) const;
  void buildText(const Speaker& who, const std::string& speech);
  // currentSpeaker() worked out once per line, and again when the choices show or go, with
  // the voice's sound index: the draw names no portrait or voice each frame.
  const Speaker& shownSpeaker();
  void playVoice();
  double boxX() const;
  double boxY() const;

  Typist typist_{typistSpd};
  std::shared_ptr<TextElement> element_;  // the line as last drawn (pages, reveal)
  int voice_ = -4;                        // sound per revealed character, -4 for none
  double pitchLow_ = 1, pitchHigh_ = 1;
  Speaker speaker_;                       // what shownSpeaker() answers
  int speakerSerial_ = -1;                // the line it was worked out for
  bool speakerForChoices_ = false;
  double arrowFrame_ = 0;
  int lineSerial_ = 0;    // bumped per line read: a new line starts at its first page
  int drawnSerial_ = -1;
  bool closed_ = false;
};

// Creates a box on layer "Instances" at `node`; answers it (nullptr without a runtime).
obj_textbox* textbox_open(std::string_view node);

}  // namespace fw::game
