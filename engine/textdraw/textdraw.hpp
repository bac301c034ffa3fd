#pragma once
// Text drawing in the style of the rest of the drawing API: a current font, alignment,
// the current colour and alpha of the drawing state (draw_set_colour / draw_set_alpha),
// drawn through the run's text renderer into the current target.
//
//   draw_set_font("font_Alimama"); draw_set_halign(fa_center);
//   draw_text_transformed(640, 80, "标题", 2, 2, 0);
//
// Rich text (inline tags, wrap boxes, pages, the typewriter) goes through text_renderer()
// and draw_text_element(). Without a renderer (a run with no graphics) drawing does nothing;
// measuring still answers.
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/text_renderer.hpp"

namespace fw {
namespace gfx {
class Renderer;
}

enum TextHAlign { fa_left = 0, fa_center = 1, fa_right = 2 };
enum TextVAlign { fa_top = 0, fa_middle = 1, fa_bottom = 2 };

// The run's text renderer (made on first use; the app hands it the drawing renderer).
TextRenderer& text_renderer();
void textdraw_attach(gfx::Renderer* renderer);  // nullptr detaches (before the renderer dies)
// Once per frame, after drawing (typists, animations, cache).
void textdraw_tick();

void draw_set_font(std::string_view font);
const std::string& draw_get_font();
void draw_set_halign(int align);
void draw_set_valign(int align);
int draw_get_halign();
int draw_get_valign();

void draw_text(double x, double y, std::string_view text);
void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale, double angle);
// Wrapped at `width` pixels (before scale); `sep` is the line spacing (-1: the font's).
void draw_text_ext(double x, double y, std::string_view text, double sep, double width);
void draw_text_ext_transformed(double x, double y, std::string_view text, double sep, double width, double xscale,
                               double yscale, double angle);

// Plain-text size at scale 1 in the current font.
double string_width(std::string_view text);
double string_height(std::string_view text);
double string_width_ext(std::string_view text, double sep, double width);
double string_height_ext(std::string_view text, double sep, double width);

// The style the functions above would use (current font, alignment, colour) at a scale.
TextStyle current_text_style(double scale = 1);
// A rich-text element drawn with the current alpha (its own style holds font and colour).
void draw_text_element(TextElement& element, double x, double y, Typist* typist = nullptr);

}  // namespace fw
