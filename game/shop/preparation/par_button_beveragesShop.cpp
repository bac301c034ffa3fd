#include "game/shop/preparation/par_button_beveragesShop.hpp"

#include <cmath>
#include <variant>

#include "engine/collision/instance_shape.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/text/text_renderer.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/language/obj_language.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

// Label: scale 0.25 in the world (the interface's text size on screen), 25 pixels above the
// button's origin; while selected it waves.
constexpr double kLabelScale = 0.25;
constexpr double kLabelRise = 25;

bool cursorOn(const Instance& b) {
  const input::Verbs* v = input::Verbs::currentPtr();
  if (!v) return false;
  const collision::Shape shape = collision::instanceShape(b);
  if (std::holds_alternative<collision::NoShape>(shape)) return false;
  // The exact shape: a point of the precise mask's pixels.
  return collision::contains(shape, collision::Vec2{std::floor(v->cursorRoomX()) + 0.5, std::floor(v->cursorRoomY()) + 0.5});
}

}  // namespace

void par_button_beveragesShop::create() {
  sprite_index = assets().findQuiet(AssetKind::Sprite, spriteName_);
  image_index = 0;
  image_speed = 0;
}

void par_button_beveragesShop::step() {
  updateLock();
  if (pressing()) {
    const int last = sprite_get_number(sprite_index) - 1;
    if (image_index >= last) {
      image_index = last;
      image_speed = 0;
      action();
    }
    selected = false;
    return;
  }
  const bool listens = unlock && activation && !ui_input_blocked();
  if (!listens) {
    selected = false;
    return;
  }
  selected = cursorOn(*this);
  if ((selected && ui_left_pressed()) || pressVerb()) onPress();
}

void par_button_beveragesShop::onPress() { playPress(); }

void par_button_beveragesShop::playPress() {
  image_index = 0;
  image_speed = 1;
  selected = false;
  shopButtonsInactiveBut(this);
  // A sprite of one frame has no animation to wait for.
  if (sprite_get_number(sprite_index) <= 1) {
    image_speed = 0;
    action();
  }
}

void par_button_beveragesShop::draw() {
  if (sprite_index < 0) return;
  if (!unlock) {
    draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, kLockedTint, 1);
    return;
  }
  draw_self();
  drawLabel();
}

void par_button_beveragesShop::drawLabel() const {
  if (text.empty()) return;
  TextStyle style;
  style.font = languageInForce() == "Japanese" ? "font_KosugiMaru" : "font_Alimama";
  style.colour = c_white;
  style.halign = HAlign::Centre;
  style.valign = VAlign::Middle;
  style.scale = static_cast<float>(kLabelScale);
  const std::string label = loc(text);
  // The same string gives the same element on later frames, so this costs a look-up.
  const std::string tags = selected ? "[rainbow][wave]" + label + "[/wave][/rainbow]" : "[rainbow]" + label + "[/rainbow]";
  const std::shared_ptr<TextElement> element = text_renderer().element(tags, style);
  if (!element) return;
  if (selected) {
    TextAnimation& a = text_renderer().animation();
    a.waveSize = static_cast<float>(2 * kLabelScale);
    a.waveFrequency = 50;
    a.waveSpeed = 0.1f;
  }
  // The wobble of a selected label: a slow sway either side.
  const double sway = selected ? std::sin(static_cast<double>(runtime().frame()) * 0.075) * 20 * kLabelScale / 4 : 0;
  draw_text_element(*element, x + sway, y - kLabelRise);
  text_renderer().resetAnimation();
}

void shopButtonsToRest() {
  rt().each<par_button_beveragesShop>([](par_button_beveragesShop& b) {
    b.image_index = 0;
    b.image_speed = 0;
    b.activation = true;
  });
}

void shopButtonsInactiveBut(const Instance* except) {
  rt().each<par_button_beveragesShop>([except](par_button_beveragesShop& b) {
    if (&b != except) b.activation = false;
  });
}

}  // namespace fw::game
