#pragma once
// The title's store-page link, in two forms. Neither is one of the title's buttons: the
// selection keys never reach them.
//
// obj_button_website: a rainbow, waving "add to wishlist" text, right-aligned on its
// position and riding along with the view. It hovers while the title takes input and the
// pointer lies on the text; a left press (or a tap) while hovered opens the store page. A
// hovered link waves higher and faster.
//
// obj_button_website_old: the earlier form, a small sign labelled "网站" that opens the same
// page when pressed on its sprite, whatever the title's activation.
#include <memory>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "engine/text/text_element.hpp"

namespace fw::game {

class obj_button_website : public Instance {
  FW_OBJECT(obj_button_website, Instance)
 public:
  static constexpr double kTextScale = 0.25;  // one glyph pixel per screen pixel at 4x

  std::shared_ptr<TextElement> text;
  std::shared_ptr<TextElement> shadow;  // the same words in ink, waving along underneath
  FW_FIELD(double, width, 0);  // the text's measured size, room pixels
  FW_FIELD(double, height, 0);
  FW_FIELD(bool, hover, false);

  // Builds the link's text in the language in force.
  void init_function();

  void create() override;
  void step() override;
  void draw() override;
};

class obj_button_website_old : public Instance {
  FW_OBJECT(obj_button_website_old, Instance)
 public:
  static constexpr const char* kLabel = "网站";
  obj_button_website_old();
  void step() override;
  void draw() override;
};

}  // namespace fw::game
