/*
 * Shows the hidden parts of a figure over the props in front of it. Objects note their ids as they
 * draw, and the manager's draw end replays those notes through two screen-sized surfaces: one
 * gathers the figures' flat shapes, the other keeps the pieces that fall inside later props. The
 * result goes over the view through the ring shader. The replay depends on the notes being in
 * drawing order, since only figures met earlier count as behind a prop.
 */
#include "game/core/lighting/silhouettes.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

// --- shaders ---------------------------------------------------------------------------------

const char* silhouetteFragmentBody() {
  // The occludee surface's pixel under this fragment, kept inside the occluder's shape.
  // gl_FragCoord runs over the target's pixels; u_Uvs is the occludee texture's rectangle
  // and u_Flip turns the vertical coordinate for targets stored the other way up (-0.5 keeps
  // it as our surfaces store rows, 0.5 mirrors it).
  return R"(uniform sampler2D s_OccludeeSurf;
uniform vec4 u_Uvs;
uniform float u_Flip;
void main() {
  vec2 size = vec2(textureSize(s_OccludeeSurf, 0));
  vec2 screen = gl_FragCoord.xy / size;
  screen.y = 0.5 + (screen.y - 0.5) * (-2.0 * u_Flip);
  vec4 hidden = texture(s_OccludeeSurf, mix(u_Uvs.xy, u_Uvs.zw, screen));
  float shape = fw_sample(v_uv).a * v_colour.a;
  fw_fragColour = vec4(hidden.rgb, hidden.a * step(0.5, shape));
}
)";
}

// The step at 0.5 makes each pixel either full colour or empty, so soft sprite edges come out
// hard.
const char* solidColourFragmentBody() {
  return R"(uniform vec4 u_colour;
void main() {
  float a = fw_sample(v_uv).a;
  fw_fragColour = vec4(u_colour.rgb, u_colour.a * step(0.5, a));
}
)";
}

// The loops have fixed bounds and skip offsets beyond n: a reach of 4 tests a 9 by 9 square, and
// the largest reach, 8, tests 17 by 17.
const char* silhouetteRingFragmentBody() {
  // The silhouettes as they are, and round them a ring u_reach texels wide (a square reach,
  // so that the ring keeps the pixels' corners) in u_colour.
  return R"(uniform vec4 u_colour;
uniform float u_reach;
const int kMaxReach = 8;
void main() {
  vec4 base = fw_sample(v_uv);
  if (base.a >= 0.5) {
    fw_fragColour = base * v_colour;
    return;
  }
  int n = int(min(u_reach, float(kMaxReach)) + 0.5);
  float ring = 0.0;
  for (int dy = -kMaxReach; dy <= kMaxReach; ++dy) {
    if (abs(dy) > n) continue;
    for (int dx = -kMaxReach; dx <= kMaxReach; ++dx) {
      if (abs(dx) > n) continue;
      if (fw_texel(v_uv, vec2(float(dx), float(dy))).a >= 0.5) ring = 1.0;
    }
  }
  fw_fragColour = vec4(u_colour.rgb, u_colour.a * ring * v_colour.a);
}
)";
}

namespace {

int buildOnce(int& id, bool& tried, const char* name, const char* body) {
  // A call before a renderer exists leaves tried unset, so a later call can still build. Once
  // tried, a failure is kept and not repeated each frame.
  if (!tried && gfx::Renderer::current()) {
    tried = true;
    // A shader already known to the renderer under this name is used before the built-in body.
    id = gfx::Renderer::current()->findShader(name);
    if (id < 0) id = shader_create(name, body);  // the compiler's log is its debug line
  }
  return id;
}

objSilhouetteManager* manager(Runtime& rt) { return rt.first<objSilhouetteManager>(); }

}  // namespace

int silhouetteShader() {
  static int id = -4;
  static bool tried = false;
  return buildOnce(id, tried, "shdDrawSilhouette", silhouetteFragmentBody());
}

int solidColourShader() {
  static int id = -4;
  static bool tried = false;
  return buildOnce(id, tried, "shdDrawSolidColor", solidColourFragmentBody());
}

int silhouetteRingShader() {
  static int id = -4;
  static bool tried = false;
  return buildOnce(id, tried, "shdSilhouetteRing", silhouetteRingFragmentBody());
}

void drawSilhouetteSprite(int sprite, double frame, double x, double y, double xscale, double yscale, double angle) {
  const int sh = solidColourShader();
  // Without a shader nothing is drawn, rather than the sprite in its own colours.
  if (sprite < 0 || sh < 0) return;
  shader_set(sh);
  // Uniforms run from 0 to 1, so red 72 becomes about 0.28. The sprite's white tint below has no
  // effect, as this shader ignores the vertex colour.
  shader_set_uniform_f(shader_get_uniform(sh, "u_colour"), colour_get_red(kSilhouetteColour) / 255.0,
                       colour_get_green(kSilhouetteColour) / 255.0, colour_get_blue(kSilhouetteColour) / 255.0,
                       kSilhouetteAlpha);
  draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, c_white, 1);
  shader_reset();
}

// --- notes -----------------------------------------------------------------------------------

void noteOccludee(Instance& in) {
  if (auto* m = manager(in.runtime())) m->note(in.id());
}

void noteOccluder(Instance& in) {
  if (auto* m = manager(in.runtime())) m->note(in.id());
}

void objOccludee::draw() {
  // The note is taken inside draw, so the list follows the frame's depth order.
  noteOccludee(*this);
  draw_self();
}

void objOccludee::drawMySilhouette() const {
  drawSilhouetteSprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle);
}

void objOccluder::draw() {
  noteOccluder(*this);
  draw_self();
}

// --- the manager -----------------------------------------------------------------------------

objSilhouetteManager::objSilhouetteManager() {
#if defined(__ANDROID__) || defined(__APPLE__)
  // The shader scales the distance from mid-height by -2 * flip: -0.5 gives 1 and changes nothing,
  // while 0.5 gives -1, so a height of 0.25 reads row 0.75.
  flip = 0.5;
#endif
}

// Returns false when the target has no size or a surface can't be made, and the caller then skips
// the frame. Otherwise both surfaces match the target and are fully transparent, so nothing of the
// last frame remains.
bool objSilhouetteManager::refreshSurfaces() {
  const int app = application_surface();
  width = surface_get_width(app);
  height = surface_get_height(app);
  if (width <= 0 || height <= 0) return false;
  for (int* s : {&occludeeSurf, &resultSurf}) {
    if (*s < 0 || !surface_exists(*s)) *s = surface_create(width, height);
    if (*s < 0) return false;
    if (surface_get_width(*s) != width || surface_get_height(*s) != height) surface_resize(*s, width, height);
    surface_set_target(*s);
    draw_clear_alpha(c_black, 0);
    surface_reset_target();
  }
  return true;
}

// Redraws the prop with its own frame and transform, but takes the colour from the figures'
// surface at the same screen pixel. The prop's image_alpha counts towards its shape, so one below
// 0.5 reveals nothing.
void objSilhouetteManager::drawOccluderThrough(Instance& occ) {
  const int sh = silhouetteShader();
  if (sh < 0 || occ.sprite_index < 0) return;
  shader_set(sh);
  const TextureRef t = surface_get_texture(occludeeSurf);
  texture_set_stage(shader_get_sampler_index(sh, "s_OccludeeSurf"), t);
  shader_set_uniform_f(shader_get_uniform(sh, "u_Uvs"), t.u0, t.v0, t.u1, t.v1);
  shader_set_uniform_f(shader_get_uniform(sh, "u_Flip"), flip);
  draw_sprite_ext(occ.sprite_index, occ.image_index, occ.x, occ.y, occ.image_xscale, occ.image_yscale,
                  occ.image_angle, occ.image_blend, occ.image_alpha);
  shader_reset();
}

void objSilhouetteManager::drawEnd() {
  Runtime& rt = runtime();
  std::vector<InstanceId> list;
  list.swap(occlusionList);  // emptied whatever happens below
  if (!refreshSurfaces()) return;
  // Without a camera the stored position and a 320 by 180 view stand in.
  const Camera* cam = coreGlobal.vorn_cam >= 0 ? rt.camera(coreGlobal.vorn_cam) : nullptr;
  const ViewCamera view = cam ? ViewCamera{cam->x, cam->y, cam->w, cam->h, cam->angle}
                              : ViewCamera{coreGlobal._cam_X, coreGlobal._cam_Y, 320, 180, 0};
  bool metOccludee = false;
  for (InstanceId id : list) {
    // The notes hold ids, not pointers, so an instance that went away after drawing is just passed
    // over.
    Instance* in = rt.find(id);
    if (!in) continue;
    if (in->isA(objOccluder::objectIndex())) {
      if (!metOccludee) continue;  // nothing behind it yet
      surface_set_target(resultSurf);
      // Applied after the target is set, so that world positions land on the surface as they do on
      // screen.
      camera_apply(view);
      drawOccluderThrough(*in);
      surface_reset_target();
    } else if (auto* o = dynamic_cast<SilhouetteOccludee*>(in)) {
      metOccludee = true;
      surface_set_target(occludeeSurf);
      camera_apply(view);
      o->drawMySilhouette();
      // The target is released after each figure because the next prop reads this surface as a
      // texture.
      surface_reset_target();
    }
  }
  // With no figure noted the result surface is still empty, so the composite is skipped.
  if (!metOccludee) return;
  // Ringed in a pale line one world pixel wide, so that the figure reads on a dark prop too
  // (a lamp's pole at night is as dark as the silhouette itself).
  const int sh = silhouetteRingShader();
  if (sh >= 0) {
    shader_set(sh);
    shader_set_uniform_f(shader_get_uniform(sh, "u_colour"), colour_get_red(kSilhouetteOutline) / 255.0,
                         colour_get_green(kSilhouetteOutline) / 255.0, colour_get_blue(kSilhouetteOutline) / 255.0,
                         kSilhouetteOutlineAlpha);
    // One world pixel in surface texels: a 1280 wide target over a 320 wide view gives 4. The
    // upper limit of 8 matches the shader's kMaxReach.
    shader_set_uniform_f(shader_get_uniform(sh, "u_reach"), std::clamp(view.w > 0 ? width / view.w : 1.0, 1.0, 8.0));
  }
  // Scaled from target pixels back to world units, 320 / 1280 = 0.25 in that case. If the ring
  // shader failed, the silhouettes still show without a ring.
  draw_surface_ext(resultSurf, view.x, view.y, view.w / width, view.h / height, 0, c_white, 1);
  if (sh >= 0) shader_reset();
}

void objSilhouetteManager::cleanUp() {
  // The ids go back to -4, so a later refresh would make new surfaces instead of using freed ones.
  for (int* s : {&occludeeSurf, &resultSurf}) {
    if (*s >= 0 && surface_exists(*s)) surface_free(*s);
    *s = -4;
  }
  occlusionList.clear();
}

}  // namespace fw::game
