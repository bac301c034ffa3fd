/*
 * Keeps one process-wide drawing state (current font, alignment, text renderer and glyph sink) and
 * turns each drawing call into a request to that renderer. The plain draw functions build a
 * TextStyle from the state, add wrapping and line spacing where asked, and meet in drawStyled,
 * which supplies the current alpha. Drawing takes effect only after textdraw_attach has been given
 * a renderer. Measuring needs no attachment, because text_renderer() makes the text renderer on
 * demand.
 */
#include "engine/textdraw/textdraw.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/gfx/text_glyph_sink.hpp"

namespace fw {

namespace {
struct State {
  std::unique_ptr<TextRenderer> text;
  gfx::Renderer* renderer = nullptr;
  std::unique_ptr<gfx::TextGlyphSink> sink;
  std::string font;
  int halign = fa_left, valign = fa_top;
};
State& st() {
  static State s;
  return s;
}

// An alignment number outside the three constants falls back to Left here and to Top in toV, so
// draw_set_halign and draw_set_valign can store anything unchecked.
HAlign toH(int a) { return a == fa_center ? HAlign::Centre : a == fa_right ? HAlign::Right : HAlign::Left; }
VAlign toV(int a) { return a == fa_middle ? VAlign::Middle : a == fa_bottom ? VAlign::Bottom : VAlign::Top; }

void drawStyled(double x, double y, std::string_view text, const TextStyle& style) {
  State& s = st();
  // A sink exists only after textdraw_attach, which makes the text renderer first, so s.text is
  // not null past this check.
  if (!s.sink) return;
  s.text->draw(*s.sink, text, style, static_cast<float>(x), static_cast<float>(y),
               static_cast<float>(fw::draw_get_alpha()));
}
}  // namespace

TextRenderer& text_renderer() {
  State& s = st();
  if (!s.text) s.text = std::make_unique<TextRenderer>();
  return *s.text;
}

void textdraw_attach(gfx::Renderer* renderer) {
  State& s = st();
  // Makes s.text exist, since the atlas call below and the draw functions dereference it without a
  // check.
  text_renderer();
  // The old sink was built on the previous renderer, so it goes before the pointer changes. With
  // nullptr no new one is made and drawing stops.
  s.sink.reset();
  s.renderer = renderer;
  if (renderer) {
    s.sink = std::make_unique<gfx::TextGlyphSink>(*renderer);
    // A new renderer has none of the old glyph textures: upload every page again.
    s.text->atlas().invalidate();
  }
}

void textdraw_tick() { text_renderer().tick(); }

void draw_set_font(std::string_view font) { st().font = std::string(font); }
const std::string& draw_get_font() { return st().font; }
void draw_set_halign(int a) { st().halign = a; }
void draw_set_valign(int a) { st().valign = a; }
int draw_get_halign() { return st().halign; }
int draw_get_valign() { return st().valign; }

TextStyle current_text_style(double scale) {
  TextStyle style;
  style.font = st().font;
  // Only the low 24 bits are kept as colour; alpha travels separately, read when the draw happens.
  style.colour = static_cast<std::uint32_t>(fw::draw_get_colour()) & 0xFFFFFFu;
  style.halign = toH(st().halign);
  style.valign = toV(st().valign);
  style.scale = static_cast<float>(scale);
  return style;
}

void draw_text(double x, double y, std::string_view text) { drawStyled(x, y, text, current_text_style()); }

void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale, double) {
  // Text scales uniformly; a differing y scale follows x (the game draws text square).
  (void)yscale;
  // With xscale 2 and yscale 3 the text is drawn at 2 both ways, and the unnamed angle has no
  // effect.
  drawStyled(x, y, text, current_text_style(xscale));
}

void draw_text_ext(double x, double y, std::string_view text, double sep, double width) {
  draw_text_ext_transformed(x, y, text, sep, width, 1, 1, 0);
}

void draw_text_ext_transformed(double x, double y, std::string_view text, double sep, double width, double xscale,
                               double, double) {
  TextStyle style = current_text_style(xscale);
  // Wrap width and spacing are scaled along with the glyphs so lines break in the same places:
  // width 300 at xscale 2 wraps at 600. Zero or negative values, such as a sep of -1, are passed
  // on as 0.
  style.wrapWidth = width > 0 ? static_cast<float>(width * xscale) : 0;
  style.lineSpacing = sep > 0 ? static_cast<float>(sep * xscale) : 0;
  drawStyled(x, y, text, style);
}

double string_width(std::string_view text) { return text_renderer().measure(text, st().font, 1).width; }
double string_height(std::string_view text) { return text_renderer().measure(text, st().font, 1).height; }

double string_width_ext(std::string_view text, double sep, double width) {
  TextStyle style = current_text_style(1);
  // The same conversion as draw_text_ext at scale 1. Keep the two alike, or measured and drawn
  // text will wrap differently.
  style.wrapWidth = width > 0 ? static_cast<float>(width) : 0;
  style.lineSpacing = sep > 0 ? static_cast<float>(sep) : 0;
  return text_renderer().element(text, style)->width();
}

double string_height_ext(std::string_view text, double sep, double width) {
  TextStyle style = current_text_style(1);
  style.wrapWidth = width > 0 ? static_cast<float>(width) : 0;
  style.lineSpacing = sep > 0 ? static_cast<float>(sep) : 0;
  return text_renderer().element(text, style)->height();
}

void draw_text_element(TextElement& element, double x, double y, Typist* typist) {
  State& s = st();
  // Leaving here also means the typist is not handed to the renderer while nothing is attached.
  if (!s.sink) return;
  s.text->draw(*s.sink, element, static_cast<float>(x), static_cast<float>(y), typist,
               static_cast<float>(fw::draw_get_alpha()));
}

}  // namespace fw
