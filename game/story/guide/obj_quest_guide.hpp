#pragma once
// The tutorial cards: a full-screen panel with two pictures side by side, each with its
// explanation below, paged with Interact. Four explain an activity (the shop, beat fishing,
// farming, the furniture layout editor) and are brought up by quest data by name; the
// fifth explains the guided drink-making cutscene, which waits until the card lets it go.
//
//   create       the pages and texts, the member's opening effect
//   step         Interact: the next page, or after the last one the closing effect and
//                the card goes (the layout card reads it in its end step instead)
//   gui draw     the frame centred at scale 4; per side the picture at 3x, the title
//                plate and the text in black, wrapped in 432 x 800 without breaking words;
//                the confirm pill at the bottom right
//
// Opening and closing effects:
//   shop, fishing, farming   pause the game and stop the clock, menus off; on closing the
//                            game runs again, the clock too, menus on. Set, not restored:
//                            a card closed over a stopped clock leaves it running.
//   layout                   the layout editor (obj_layout_beveragesShop) takes no input
//                            while the card is open
//   cutscene                 no pause; on closing the cutscene runner's `trigger` is set
#include <array>
#include <string>
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_quest_guide_shop : public Instance {
  FW_OBJECT(obj_quest_guide_shop, Instance)
 public:
  static constexpr double kDepth = -110000;
  // Panel anchors in interface pixels; pictures are drawn there at kPictureScale. The
  // pictures are pixel art of 144 x 88, so a panel is 432 x 264, as wide as its text.
  static constexpr double kLeftX = 188, kRightX = 664, kPanelY = 148;
  static constexpr double kPictureScale = 3;
  static constexpr double kTextY = 424, kTextWidth = 432, kTextHeight = 800;
  static constexpr double kTextScale = 0.6;  // drawn at storyTextScale (text_scale.hpp)
  static constexpr double kLineSep = 24;  // a line and a half of the 16-pixel font
  static constexpr const char* kConfirmKey = "hud_guide_PSCon_confirm";

  void create() override;
  void step() override;
  void drawGui() override;

  // Interact: the next page, else the closing effect and the card goes.
  void turnPage();
  int pageCount() const { return static_cast<int>(sprites.size()); }

  std::vector<std::array<std::string, 2>> sprites;  // per page: left and right picture
  std::vector<std::array<std::string, 2>> text;     // per page: left and right key
  FW_FIELD(int, index, 0);  // the page shown

 protected:
  virtual void opening();
  virtual void closing();
  bool interactPressed() const;
  // Pages of one pair each, from the sprite and key stems: stem + "_0", stem + "_1", ...
  void pages(const std::string& spriteStem, const std::string& keyStem, int count);

 private:
  std::array<KeptSpriteName, 2> pictures_;  // the shown page's two pictures, kept for the draw
};

class obj_quest_guide_fishing : public obj_quest_guide_shop {
  FW_OBJECT(obj_quest_guide_fishing, obj_quest_guide_shop)
 public:
  void create() override;
};

class obj_quest_guide_farming : public obj_quest_guide_shop {
  FW_OBJECT(obj_quest_guide_farming, obj_quest_guide_shop)
 public:
  void create() override;
};

class obj_quest_guide_layout : public obj_quest_guide_shop {
  FW_OBJECT(obj_quest_guide_layout, obj_quest_guide_shop)
 public:
  void create() override;
  void step() override {}
  void endStep() override;

 protected:
  void opening() override;
  void closing() override;
};

class obj_cutscene_guide : public obj_quest_guide_shop {
  FW_OBJECT(obj_cutscene_guide, obj_quest_guide_shop)
 public:
  static constexpr double kDepth = -70000;
  void create() override;

 protected:
  void opening() override {}
  void closing() override;
};

// The glyph of the Interact verb for the input source in use (the key F, or the face
// button of the pad family; touch shows the xbox family's).
int interactGlyphSprite();

}  // namespace fw::game
