#pragma once
// obj_mixer: the mixer's timing game in the interface, over the running game. Pick a
// processing table from the list, pick one of five gears (a second click on the chosen gear
// starts), then hold F to fill the bar and let go inside the target window; every stage of
// the gear passed drops a boba out of the bar's end. No item is given and no timer runs.
//
//   "processingTableList"  the list frame of the tables whose "type" is "1"; a row click
//   "gear"                 the panel and the gear buttons; Escape (a fresh press) closes
//   "produce"              the bar: fill, judge, drain, next stage; Escape back to "gear"
//
// While it is open the menu keys are off (Escape would open the book) and the HUD hides.
#include <string>
#include <vector>

#include "engine/runtime/named.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/state_machine.hpp"
#include "game/production/hud_aside.hpp"
#include "game/production/processing/mixer_stages.hpp"
#include "game/ui/widgets/par_button.hpp"
#include "game/ui/widgets/par_button_scroll_frame.hpp"
#include "game/ui/widgets/par_scrollable_frame_list.hpp"

namespace fw::game {

class obj_mixer;

// A row of the table list: the table's picture on a card, 400 x 176.
class obj_mixer_processingTable_button : public par_button_scroll_frame {
  FW_OBJECT(obj_mixer_processingTable_button, par_button_scroll_frame)
 public:
  FW_FIELD(std::string, table, "");
  int tableSprite = -4;
  KeptSpriteName tableSpriteName;
  void init_function(const std::vector<std::string>& tables);
};

// A gear button, 80 x 40, tinted green up to the chosen gear.
class obj_mixer_gear_button : public par_button {
  FW_OBJECT(obj_mixer_gear_button, par_button)
 public:
  obj_mixer_gear_button();
  FW_FIELD(int, index, 0);
  FW_FIELD(int, colour, 16777215);
  void draw_function() const;
};

// The list frame, in the drink room's scroll sprites.
class obj_mixer_processingTables_button_scrollable_frame_list : public par_scrollable_frame_list {
  FW_OBJECT(obj_mixer_processingTables_button_scrollable_frame_list, par_scrollable_frame_list)
 public:
  obj_mixer_processingTables_button_scrollable_frame_list();
};

// A stand-alone copy of the mixer's table list; its rows answer to the mixer, so it works
// only while one is open. Nothing in the game makes it.
class obj_mixer_processingTables_list : public Instance {
  FW_OBJECT(obj_mixer_processingTables_list, Instance)
 public:
  std::vector<std::string> tables;
  std::vector<InstanceId> rows;
  InstanceId frame;
  void create() override;
  void cleanUp() override;
};

// The boba dropped out of the bar: hops on the interface floor, rolls to a stop, goes after
// 300 frames. Per frame, not scaled by the frame time.
class obj_mixer_drop : public Instance {
  FW_OBJECT(obj_mixer_drop, Instance)
 public:
  static constexpr int kLife = 300;
  FW_FIELD(double, z, 16);
  FW_FIELD(double, zspeed, 8);
  FW_FIELD(double, zgravity, -2);
  FW_FIELD(double, hspeed_, 4);
  FW_FIELD(int, life, kLife);
  // One frame of the hop and the roll.
  void move();
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
};

class obj_mixer : public Instance {
  FW_OBJECT(obj_mixer, Instance)
 public:
  static constexpr double kDepth = -9000;
  static constexpr double kArtScale = 4;
  static constexpr double kPanelX = 360, kPanelY = 80;
  static constexpr double kListX = 80, kRowH = 176;
  static constexpr int kKeyF = 70, kKeyEscape = 27;

  obj_mixer();

  FW_FIELD(std::string, processingTableID, "-1");
  FW_FIELD(int, gear, -1);
  FW_FIELD(int, times, 0);
  FW_FIELD(double, rate, 0);
  FW_FIELD(double, spd, 0);
  FW_FIELD(bool, complete, false);
  FW_FIELD(int, color, 65280);
  MixerStage stage;                // the current stage's values
  std::vector<MixerStage> type;    // the gear's stages
  std::vector<std::string> tables;  // the tables offered
  std::vector<InstanceId> rows;
  std::vector<InstanceId> gears;
  InstanceId frame;

  static std::vector<std::string> collectTables();
  void chooseTable(const std::string& table);
  void clickGear(int index);
  void produce_init();
  // The bar background's left edge and y (its vertical centre).
  static double barLeft();
  static double barY() { return kPanelY + 280; }

  void create() override;
  void step() override;
  void drawGui() override;
  void cleanUp() override;
  const StateMachine* stateMachine() const override { return &machine_; }

 private:
  StateMachine machine_;
  HudAside hudAside_;
  void produceStep();
  void drawPanel() const;
  void drawHints(bool producing) const;
  void drawProduce() const;
  void setGearsActive(bool on);
};

}  // namespace fw::game
