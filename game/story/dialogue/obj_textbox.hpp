#pragma once
// obj_textbox: the dialogue box over the shared conversation (game/core/language/
// conversation.hpp). Open it with textbox_open(node), or create it on layer "Instances"
// and set startNode in the same step.
//
//   create     depth -90000; outside room_Dungeon the town player gets "to_lock"; the game
//              is paused if it was running (and only then unpaused on close)
//   step       first step: the conversation starts at startNode ("nodeTitle",
//              "textbox_start"). Later steps: Interact (or the space bar) finishes the
//              typing, turns the page, continues, shows the choices or takes the
//              highlighted one ("nodeTitle"); Up/Down move the highlight over the
//              available choices. The box closes itself once the conversation stops.
//   gui draw   the box at the bottom of the interface, the speaker, the line typed at 0.2
//              characters per frame in pages of the wrap box, or the available choices
//   close      (destroy, or the end of its room) the player back to the state it left,
//              the pause released if this box made it, "textbox_end"
//
// One conversation at a time: every box shares the one runner, so openers test for an
// open box first. Widgets and menus take no input while a box exists.
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "engine/text/text_element.hpp"
#include "engine/text/typist.hpp"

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
  static constexpr double border_text_sprite_hor = -15;
  static constexpr double line_sep = 48;
  static constexpr double disArrow = 28;
  static constexpr double typistSpd = 0.2;  // characters per frame

  void create() override;
  void step() override;
  void drawGui() override;
  void roomEnd() override;
  void destroyEvent() override;

  // Starts (or starts again) the conversation at startNode.
  void set_function();

  FW_FIELD(std::string, startNode);  // set by the creator right after creating the box
  FW_FIELD(std::string, nodeTitle);  // title of the runner's current node
  FW_FIELD(bool, setup, false);  // the conversation has been started
  FW_FIELD(bool, timePause, false);  // this box paused the game
  FW_FIELD(bool, displayOptions, false);
  FW_FIELD(int, select, 0);  // highlighted choice

 private:
  void readLine();
  void interact();
  void openChoices();
  void moveHighlight(int dir);
  void close();
  bool optionAvailable(int i) const;
  double boxX() const;
  double boxY() const;

  Typist typist_{typistSpd};
  std::shared_ptr<TextElement> element_;  // the line as last drawn (pages, reveal)
  std::string voice_;                     // sound per revealed character, "" for none
  double arrowFrame_ = 0;
  bool closed_ = false;
  InstanceId player_;                     // the town player this box locked
};

// Creates a box on layer "Instances" at `node`; answers it (nullptr without a runtime).
obj_textbox* textbox_open(std::string_view node);

}  // namespace fw::game
