#pragma once
// The drawing API the game code calls: free functions over the current renderer
// (gfx::Renderer::current()), named as the game's scripts name them. With no renderer
// (a headless run without video) they do nothing and answer neutral values.
//
// Units: positions in the current target's coordinates (room pixels through the view camera,
// interface pixels in the interface pass); angles in degrees counter-clockwise; colours as
// integers with red in the low byte; alpha 0..1. Sprites are indices of the sprite set
// (-4 for none); frames are image indices, floored and wrapped to the sprite's frames.
//
// Sections: state - sprites - shapes - primitives - surfaces - shaders - textures - window.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/gfx/builtin_shaders.hpp"
#include "engine/gfx/render_types.hpp"
#include "engine/sprites/colour.hpp"
#include "engine/sprites/image.hpp"

namespace fw {

// ---- state ----
void draw_set_colour(Colour c);
Colour draw_get_colour();
void draw_set_alpha(double alpha);
double draw_get_alpha();
void draw_set_circle_precision(int segments);  // 4..64, default 24
void draw_clear(Colour c);                     // the whole current target, opaque
void draw_clear_alpha(Colour c, double alpha);
void gpu_set_blendmode(int mode);              // BlendMode
void gpu_set_blendmode_ext(int src, int dst);  // BlendFactor
void gpu_set_blendmode_ext_sepalpha(int src, int dst, int srcAlpha, int dstAlpha);
void gpu_set_texfilter(bool linear);           // false (nearest) by default: pixel art
bool gpu_get_texfilter();
void gpu_set_texrepeat(bool repeat);           // textures repeat past 0..1 (tiling primitives)
bool gpu_get_texrepeat();

// ---- sprites ----
int sprite_find(std::string_view name);  // -4 and a debug line when unknown
bool sprite_exists(int sprite);
int sprite_get_width(int sprite);
int sprite_get_height(int sprite);
int sprite_get_number(int sprite);
double sprite_get_xoffset(int sprite);
double sprite_get_yoffset(int sprite);
int sprite_get_bbox_left(int sprite);
int sprite_get_bbox_top(int sprite);
int sprite_get_bbox_right(int sprite);
int sprite_get_bbox_bottom(int sprite);
double sprite_get_speed(int sprite);     // frames per second
TextureRef sprite_get_texture(int sprite, double frame);

// Blend colour white and the draw alpha.
void draw_sprite(int sprite, double frame, double x, double y);
void draw_sprite_ext(int sprite, double frame, double x, double y, double xscale, double yscale, double angle,
                     Colour colour, double alpha);
// The part (left, top, width, height) of the frame, its top-left corner at (x, y); no origin.
void draw_sprite_part(int sprite, double frame, double left, double top, double width, double height, double x,
                      double y);
void draw_sprite_part_ext(int sprite, double frame, double left, double top, double width, double height, double x,
                          double y, double xscale, double yscale, Colour colour, double alpha);
// The frame filling (x, y, w, h), no origin. A sprite with nine-slice borders keeps its
// corners and stretches its edges and middle.
void draw_sprite_stretched(int sprite, double frame, double x, double y, double w, double h);
void draw_sprite_stretched_ext(int sprite, double frame, double x, double y, double w, double h, Colour colour,
                               double alpha);
// Repeats the frame over the whole visible area of the current target (the view), one copy
// placed at (x, y) as draw_sprite would place it.
void draw_sprite_tiled(int sprite, double frame, double x, double y);
void draw_sprite_tiled_ext(int sprite, double frame, double x, double y, double xscale, double yscale, Colour colour,
                           double alpha);

// ---- shapes (draw colour and alpha) ----
// Rectangles cover the area between their corners (x2 - x1 wide); an outline is a band one
// unit wide inside that area.
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
void draw_rectangle_colour(double x1, double y1, double x2, double y2, Colour c1, Colour c2, Colour c3, Colour c4,
                           bool outline);  // corners top-left, top-right, bottom-right, bottom-left
void draw_roundrect(double x1, double y1, double x2, double y2, bool outline);  // corner radius 10
void draw_roundrect_ext(double x1, double y1, double x2, double y2, double radx, double rady, bool outline);
void draw_line(double x1, double y1, double x2, double y2);
void draw_line_width(double x1, double y1, double x2, double y2, double width);
void draw_circle(double x, double y, double r, bool outline);
void draw_ellipse(double x1, double y1, double x2, double y2, bool outline);
void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
void draw_point(double x, double y);

// ---- primitives ----
void draw_primitive_begin(int kind);  // PrimitiveKind
void draw_primitive_begin_texture(int kind, const TextureRef& texture);
void draw_vertex(double x, double y);
void draw_vertex_colour(double x, double y, Colour c, double alpha);
// (u, v) run 0..1 across the texture's image (a sprite frame, a surface).
void draw_vertex_texture(double x, double y, double u, double v);
void draw_vertex_texture_colour(double x, double y, double u, double v, Colour c, double alpha);
void draw_primitive_end();

// Prebuilt vertex buffers (position, colour, texture coordinate per vertex): fill once,
// freeze to keep them on the GPU, submit every frame.
int vertex_create_buffer();
void vertex_begin(int buffer);
void vertex_position(int buffer, double x, double y);       // starts a vertex (white, uv 0, 0)
void vertex_colour(int buffer, Colour c, double alpha);     // of the last vertex
void vertex_texcoord(int buffer, double u, double v);       // of the last vertex
void vertex_end(int buffer);
void vertex_freeze(int buffer);
int vertex_get_number(int buffer);
void vertex_submit(int buffer, int kind, const TextureRef& texture);  // invalid texture: untextured
void vertex_delete_buffer(int buffer);

// ---- surfaces ----
int application_surface();
int surface_create(int w, int h);  // -1 when it cannot be made
bool surface_exists(int surface);
void surface_free(int surface);
bool surface_resize(int surface, int w, int h);  // contents cleared
int surface_get_width(int surface);
int surface_get_height(int surface);
TextureRef surface_get_texture(int surface);
bool surface_set_target(int surface);  // pushes; the surface's own pixels become the coordinates
bool surface_reset_target();            // pops
int surface_get_target();               // -1 for the window
void surface_lose_all();                // as a lost device context does (tests, focus loss)
Image surface_read(int surface);
bool surface_save(int surface, const std::string& path);
void draw_surface(int surface, double x, double y);
void draw_surface_ext(int surface, double x, double y, double xscale, double yscale, double angle, Colour colour,
                      double alpha);
void draw_surface_part(int surface, double left, double top, double w, double h, double x, double y);
void draw_surface_part_ext(int surface, double left, double top, double w, double h, double x, double y,
                           double xscale, double yscale, Colour colour, double alpha);
void draw_surface_stretched(int surface, double x, double y, double w, double h);
void draw_surface_stretched_ext(int surface, double x, double y, double w, double h, Colour colour, double alpha);

// View camera of the current target: the world rectangle it shows, turned by angle.
struct ViewCamera {
  double x = 0, y = 0, w = 320, h = 180, angle = 0;
};
void camera_apply(const ViewCamera& camera);

// ---- shaders ----
// A shader from a fragment body over the engine's shared vertex stage (see shader.hpp for
// what the body sees); answers its id, or -4 with the compiler's log as a debug line.
int shader_create(const std::string& name, std::string_view fragmentBody);
int shader_find(std::string_view name);
void shader_set(int shader);
void shader_reset();
int shader_current();
// Uniform handles: -1 when the shader has no such uniform (setting -1 does nothing).
int shader_get_uniform(int shader, std::string_view name);
void shader_set_uniform_f(int handle, double v0);
void shader_set_uniform_f(int handle, double v0, double v1);
void shader_set_uniform_f(int handle, double v0, double v1, double v2);
void shader_set_uniform_f(int handle, double v0, double v1, double v2, double v3);
void shader_set_uniform_f_array(int handle, std::span<const float> values);  // float[] uniform
int shader_get_sampler_index(int shader, std::string_view name);
void texture_set_stage(int sampler, const TextureRef& texture);
double texture_get_texel_width(const TextureRef& texture);
double texture_get_texel_height(const TextureRef& texture);
// The built-in effects set up in one call (shader_reset() ends them).
void shader_set_outline(double thickness, Colour colour, double alpha, double tolerance = 0.5);
void shader_set_solid(Colour colour, double alpha = 1.0);
void shader_set_flash(Colour colour, double amount);

// ---- textures (glyph pages and other pictures made at run time) ----
int texture_create(int w, int h, const std::uint8_t* rgba);  // -1 when it cannot be made
bool texture_update(int texture, int x, int y, int w, int h, const std::uint8_t* rgba);
void texture_free(int texture);
bool texture_exists(int texture);
TextureRef texture_get(int texture);  // the whole texture
// The texel rectangle (sx, sy, sw, sh) of a texture drawn into (x, y, w, h), batched.
void draw_texture_part(const TextureRef& texture, double sx, double sy, double sw, double sh, double x, double y,
                       double w, double h, Colour colour, double alpha);
// The same part with its top-left corner at (x, y), scaled and turned about that corner.
void draw_texture_part_ext(const TextureRef& texture, double sx, double sy, double sw, double sh, double x, double y,
                           double xscale, double yscale, double angle, Colour colour, double alpha);

// ---- window and display ----
void window_set_fullscreen(bool on);
bool window_get_fullscreen();
void window_set_size(int w, int h);
int window_get_width();
int window_get_height();
void window_center();
int display_get_width();
int display_get_height();
void display_set_size(int w, int h);  // a headless run's display (0, 0: the real one)
void display_reset(int antialias, bool vsync);
Image screen_read();                  // the window's frame as drawn so far
bool screen_save(const std::string& path);

}  // namespace fw
