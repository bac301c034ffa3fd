/*
 * Simulates the drink and draws it on the interface. create builds the physics world and two fluid
 * layers at room size; each step pours first, then sweeps, then updates the layers, so what a pour
 * adds is moved within the same step. A liquid's index in softKeys is also its particle category,
 * which links the selection, the poured drops and the drawing order. drawGui paints the drops into
 * surf_, takes the opacity from drinksGlobal.partCount and passes both to the shaders. The surface
 * is made there and not in create, because the same branch also replaces one that was lost.
 */
#include "game/drinks/sim/obj_bartendingController.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/mouse.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "game/core/globals.hpp"
#include "game/drinks/room/notice.hpp"
#include "game/drinks/room/room_common.hpp"
#include "game/drinks/sim/cup_shape.hpp"
#include "game/drinks/sim/drink_shaders.hpp"
#include "game/drinks/sim/par_hardbody.hpp"
#include "game/drinks/sim/recipe_data.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

// --- settings -------------------------------------------------------------------------------

physics::WorldSettings drinkWorldSettings() {
  physics::WorldSettings s;
  // kPourSpeed in the header divides by this same 0.03125 (5 / 0.03125 = 160 pixels per second),
  // so a new scale here needs the same change there, or the pour no longer leaves at 5 m/s.
  s.metresPerPixel = 0.03125f;  // 32 room pixels to the metre
  s.gravity = {0, 5};
  s.velocityIterations = 20;
  s.positionIterations = 8;
  // Tied to updateSeconds: 2 updates of 1/120 s advance the world 1/60 s per step. Changing one
  // without the other makes the drink run fast or slow against the room.
  s.updatesPerStep = 2;  // 120 updates a second at 60 steps
  s.updateSeconds = 1.0 / 120;
  s.liquid.radius = kLiquidRadius;
  s.liquid.density = 0.1f;
  s.liquid.gravityScale = 8;
  s.liquid.damping = 0.6f;
  return s;
}

fluid::FluidSettings inkLayerSettings() {
  fluid::FluidSettings s;
  s.material = fluid::MaterialKind::Colour16;
  s.velocityTimeStep = 1.4f;
  s.materialTimeStep = 1.4f;
  s.materialDissipationKind = 0;
  // A factor of 1 leaves the ink undiminished from update to update; poured colour spreads but
  // does not fade by itself.
  s.materialDissipation = 1;
  s.velocityDissipationKind = 1;
  s.velocityDissipation = 0;
  s.velocityMacCormack = 0.5f;
  s.materialMacCormack = 0;
  s.pressurePasses = 64;
  s.initialPressure = 0.5f;
  s.accX = 0;
  s.accY = 0.02f;
  s.accA = 0;
  s.accB = 1;
  return s;
}

fluid::FluidSettings stirringLayerSettings() {
  fluid::FluidSettings s;
  s.material = fluid::MaterialKind::Channel16;
  s.velocityTimeStep = 2;
  s.materialTimeStep = 3;
  s.materialDissipationKind = 0;
  s.materialDissipation = 1;
  s.velocityDissipationKind = 0;
  // The 2 % loss per update that the note on drinkLayerRest reckons with; its motion limit has to
  // be weighed again if this changes.
  s.velocityDissipation = 0.98f;
  s.velocityMacCormack = 0.7f;
  s.materialMacCormack = 0.5f;
  s.pressurePasses = 16;
  s.initialPressure = 0.5f;
  s.accX = 0;
  s.accY = 0.005f;
  s.accA = 0;
  s.accB = 1;
  return s;
}

fluid::RestRule drinkLayerRest() {
  fluid::RestRule r;
  // Counted in layer updates, and step makes one per frame, so 30 is half a second at 60 steps a
  // second.
  r.quietUpdates = 30;
  r.motion = 0.01f;
  r.ink = 1.0f / 1024;
  return r;
}

// --- tests of the drink ------------------------------------------------------------------------

double liquidTransparency(const PartCounts& counts) {
  const double m = counts.count("Ingredient_0001");
  const double t = counts.count("Ingredient_0002") + counts.count("Ingredient_0007");
  // A weighted mean by part count: 1 part milk and 3 parts tea give (1 + 2.7) / 4 = 0.925. The
  // test on m + t keeps an empty cup, or one with toppings alone, from dividing by zero.
  return m + t > 0 ? (m * 1 + t * 0.9) / (m + t) : 0;
}

// Both bounds are inclusive. The range 0 to -1, which recipeConditions gives a line it cannot
// read, fails here for every count.
bool partCount_test(std::string_view id, double min, double max) {
  const double n = drinksGlobal.partCount.count(id);
  return min <= n && n <= max;
}

// Reads the flags the notice lines already carry and tests no counts itself. A handle that no
// longer leads to a notice is passed over, so a destroyed line cannot hold the drink back.
bool complete_test() {
  for (InstanceId line : drinksGlobal.buttonList_notice) {
    const auto* notice = rt().get<obj_button_notice>(line);
    if (notice && !notice->complete) return false;
  }
  return true;
}

// --- the controller ----------------------------------------------------------------------------

physics::World* obj_bartendingController::world() const { return rt().system<physics::World>(); }

void obj_bartendingController::create() {
  depth = kDepthLiquid;  // over the station's panel and cup back, under the rim
  activation = false;
  // A world already present in the room is kept, with its bodies and particles; the settings apply
  // only when a new one is made.
  if (!world()) rt().addSystem<physics::World>(drinkWorldSettings());
  flags = physics::kColourMixing;
  surf_ = -1;
  // Room pixels to interface pixels: an interface 1280 wide gives 4.
  surfScale = coreGlobal._gui_W / 320.0;
  cut = 0.7;
  transparency = 1;
  SoftbodyList.clear();
  deleteCheckTime = 0.2;
  deleteCheckTimer = 0;
  softbody = false;
  creatFunction = SpawnRoutine::none;
  ingObj = Value(-4);
  category = -1;
  // The empty entry takes index 0, so the first liquid of the ingredient table becomes category 1.
  // Drops carry these numbers, so the order must not change while any are in the world.
  softKeys = {""};
  for (const std::string& id : liquidIngredients()) softKeys.push_back(id);
  color = c_white;
  alpha = 1;
  drinksGlobal.bartendingComplete = false;
  // Both layers at the room's size, walls where the cup stands at rest.
  const int w = rt().room_width() > 0 ? rt().room_width() : 320;
  // The same fallback size as the drop surface in drawGui. The layers' textures are laid over that
  // surface in drawPasses, so the two sizes must agree for ink and drops to line up.
  const int h = rt().room_height() > 0 ? rt().room_height() : 180;
  // The cup at rest: the station shown, its cup centre at interface (320, 360).
  const std::vector<std::uint8_t> mask = cupMask(w, h, 80, 90);
  // The mask's cup centre is the interface point divided by 4: (320, 360) becomes (80, 90). Both
  // layers get the same mask, so ink and stirring meet the same walls.
  fluidLayer = std::make_unique<fluid::FluidLayer>(w, h);
  fluidLayer->clear();
  fluidLayer->setup(inkLayerSettings());
  fluidLayer->setMask(mask);
  fluidLayer->setRest(drinkLayerRest());
  fluidLayer_2 = std::make_unique<fluid::FluidLayer>(w, h);
  fluidLayer_2->clear();
  fluidLayer_2->setup(stirringLayerSettings());
  fluidLayer_2->setMask(mask);
  fluidLayer_2->setRest(drinkLayerRest());
}

// The null checks allow a call after cleanUp has released the layers.
void obj_bartendingController::wakeFluid() {
  if (fluidLayer) fluidLayer->wake();
  if (fluidLayer_2) fluidLayer_2->wake();
}

void obj_bartendingController::step() {
  runPour();
  sweepStep();
  // The layers' time steps are their own: one update each per step, whatever the frame took.
  // A resting layer's update only checks its surfaces.
  if (fluidLayer) fluidLayer->update(coreGlobal.Delta_time);
  if (fluidLayer_2) fluidLayer_2->update(coreGlobal.Delta_time);
  if (coreGlobal.Shortcut) debugKeys();
}

// Turns the current selection into one spawn call per step. Nothing is poured while the station
// has not activated it or while the interface holds the input, even with a routine selected.
void obj_bartendingController::runPour() {
  if (!activation || ui_input_blocked()) return;
  switch (creatFunction) {
    case SpawnRoutine::none: return;
    case SpawnRoutine::creat_softbody:
      // The selection is a Value and may hold something other than text; each routine then
      // receives an empty id.
      creat_softbody(drinksGlobal.selected.isString() ? drinksGlobal.selected.str() : "", category, color, alpha);
      return;
    case SpawnRoutine::creat_softbody_free:
      creat_softbody_free(drinksGlobal.selected.isString() ? drinksGlobal.selected.str() : "", category, color, alpha);
      return;
    // Toppings need the body object's name from ingObj in place of the category, colour and alpha
    // that describe a liquid.
    case SpawnRoutine::creat_hardbody:
      creat_hardbody(drinksGlobal.selected.isString() ? drinksGlobal.selected.str() : "", ingObj);
      return;
    case SpawnRoutine::creat_hardbody_free:
      creat_hardbody_free(drinksGlobal.selected.isString() ? drinksGlobal.selected.str() : "", ingObj);
      return;
  }
}

namespace {

// Without an input device object there is no key press, so a run without devices passes through
// quietly.
bool spacePressed() {
  const input::Devices* d = input::Devices::currentPtr();
  return d && d->keyboard().pressed(input::vk::Space);
}

bool devicesRightHeld() {
  const input::Devices* d = input::Devices::currentPtr();
  return d && d->mouse().held(input::mouse::Right);
}

}  // namespace

void obj_bartendingController::debugKeys() {
  physics::World* w = world();
  if (!w) return;
  // Interface to room pixels, by a fixed 4: (640, 360) becomes (160, 90).
  const double mx = ui_mouse_x() / 4, my = ui_mouse_y() / 4;
  if (spacePressed()) {
    physics::GroupDef g;
    g.centre = {static_cast<float>(mx), static_cast<float>(my)};
    // Half extents, so the block of test liquid is 40 x 20 room pixels.
    g.halfWidth = 20;
    g.halfHeight = 10;
    g.flags = physics::kSpring;
    g.colour = {0, 0, 255, 1};
    g.strength = 0.1f;
    g.solid = true;
    // Outside the softKeys numbering; drawLiquid asks for this category separately.
    g.category = kDebugCategory;
    mLastGroup = w->liquid().createGroup(g);
    wakeFluid();
  }
  const int stick = keptObject<"obj_hardbody_Stick">();
  // The right button paints into the stirring layer only while no stick instance exists. A
  // negative index means the object itself is not known and counts as no stick.
  if (devicesRightHeld() && (stick < 0 || !rt().exists(stick)) && fluidLayer_2) {
    fluidLayer_2->replaceMaterial(static_cast<float>(mx), static_cast<float>(my), static_cast<float>(kBrushHalf), 1, 1,
                                  1, 1);
    // The push reaches a little further than the painted material, 9.6 against 8 pixels, and has a
    // random strength along y only.
    fluidLayer_2->addVelocity(static_cast<float>(mx), static_cast<float>(my), static_cast<float>(kBrushHalf * 1.2), 0,
                              static_cast<float>(rng().random(0.7)));
  }
}

void obj_bartendingController::cleanUp() {
  if (surf_ >= 0) surface_free(surf_);
  // drawGui takes a handle that is not negative but has no surface as a sign of device loss, so
  // the freed handle must not stay behind. The physics world belongs to the room and is not
  // released here.
  surf_ = -1;
  fluidLayer.reset();
  fluidLayer_2.reset();
  SoftbodyList.clear();
}

// --- drawing -----------------------------------------------------------------------------------

int obj_bartendingController::drawLiquid() {
  physics::World* w = world();
  if (!w) return 0;
  int drawn = 0;
  // Without the blob sprite nothing is drawn and the count stays 0, which makes drawGui leave out
  // the shader passes.
  const int blob = keptSprite<"spr_liquid">();
  surface_set_target(surf_);
  draw_clear_alpha(c_black, 0);
  // Colours blend as usual; alpha accumulates, so overlapping blobs pass the cut together.
  gpu_set_blendmode_ext_sepalpha(bm_src_alpha, bm_inv_src_alpha, bm_src_alpha, bm_one);
  const physics::Liquid& l = w->liquid();
  auto drawCategory = [&](int cat) {
    // drawList_ is one buffer shared by all categories; it holds the indices of the current
    // category only until the next call.
    l.collect(0, cat, drawList_);
    for (std::uint32_t i : drawList_) {
      const physics::Vec p = l.positionAt(i);
      const physics::Colour& c = l.colourAt(i);
      // Packs red into the lowest byte: r 255, g 128, b 0 gives 255 + 128 * 256 = 33023. The
      // particle channels already run from 0 to 255, while alpha is passed on separately as 0 to
      // 1.
      const Colour tint = static_cast<int>(c.r) | (static_cast<int>(c.g) << 8) | (static_cast<int>(c.b) << 16);
      if (blob >= 0) draw_sprite_ext(blob, 0, p.x, p.y, 1, 1, 0, tint, c.a);
    }
    if (blob >= 0) drawn += static_cast<int>(drawList_.size());
  };
  // Starts at 1 to skip the empty key. Later categories are painted over earlier ones, so the
  // ingredient table's order decides which colour lies on top.
  for (int cat = 1; cat < static_cast<int>(softKeys.size()); ++cat) drawCategory(cat);
  drawCategory(kDebugCategory);
  // Blend mode and target are both global drawing state; left as they are, they would affect
  // everything drawn afterwards.
  gpu_set_blendmode(bm_normal);
  surface_reset_target();
  return drawn;
}

void obj_bartendingController::drawGui() {
  if (surface_exists(surf_)) {
    const int drops = drawLiquid();
    // Has to be set before drawPasses, which hands it to the first shader.
    transparency = liquidTransparency(drinksGlobal.partCount);
    // With no drop in the surface every pass would discard every fragment.
    if (drops > 0) drawPasses();
  } else {
    // The device dropped its surfaces: the fluid layers' fields went with them (on the GPU
    // they are gone already; the main-memory fields of a run that does not draw are let go
    // here alike), and come back from their backups at their next surface check.
    if (surf_ >= 0) {
      // Reached only after an earlier surface existed; on the very first frame surf_ is -1 and the
      // layers keep their fields.
      if (fluidLayer && !fluidLayer->onGpu()) fluidLayer->loseSurfaces();
      if (fluidLayer_2 && !fluidLayer_2->onGpu()) fluidLayer_2->loseSurfaces();
    }
    // Made (again) at the room's size; the liquid shows from the next frame.
    surf_ = surface_create(rt().room_width() > 0 ? rt().room_width() : 320,
                           rt().room_height() > 0 ? rt().room_height() : 180);
  }
  // Outside the branch, so toppings are drawn even on a frame that only creates the surface, and
  // last, so they lie over the liquid.
  rt().each<par_hardbody>([](par_hardbody& b) { b.draw_function(); });
}

// Each pass draws the same surface at the same place and scale with the same cut, so all three
// share one outline. A pass whose shader is unavailable is skipped without stopping the others.
void obj_bartendingController::drawPasses() {
  const double s = surfScale;
  if (int sh = shd_cutout_foam_trans(); sh >= 0) {
    shader_set(sh);
    shader_set_uniform_f(shader_get_uniform(sh, "cutValue"), cut);
    shader_set_uniform_f(shader_get_uniform(sh, "transparency"), transparency);
    draw_surface_ext(surf_, 0, 0, s, s, 0, c_white, 1);
    shader_reset();
  }
  // The layers' first material fields, as they stand on their surfaces.
  const TextureRef ink = fluidLayer ? fluidLayer->materialTexture() : TextureRef{};
  // The drops' surface supplies the shape and the ink texture is bound as a second input, so a
  // missing layer drops this pass alone.
  if (int sh = shd_fd(); sh >= 0 && ink.valid()) {
    shader_set(sh);
    texture_set_stage(shader_get_sampler_index(sh, "surface_texture"), ink);
    shader_set_uniform_f(shader_get_uniform(sh, "cutValue"), cut);
    draw_surface_ext(surf_, 0, 0, s, s, 0, c_white, 1);
    shader_reset();
  }
  const TextureRef stir = fluidLayer_2 ? fluidLayer_2->materialTexture() : TextureRef{};
  if (int sh = shd_fd_2(); sh >= 0 && stir.valid()) {
    shader_set(sh);
    texture_set_stage(shader_get_sampler_index(sh, "surface_texture"), stir);
    shader_set_uniform_f(shader_get_uniform(sh, "cutValue"), cut);
    // One cell's size in texture coordinates: a layer 320 x 180 gives 0.003125 and about 0.00556.
    // Using fluidLayer_2 here relies on valid() rejecting the default TextureRef that stands for
    // an absent layer.
    shader_set_uniform_f(shader_get_uniform(sh, "texel_size"), 1.0 / fluidLayer_2->width(),
                         1.0 / fluidLayer_2->height());
    draw_surface_ext(surf_, 0, 0, s, s, 0, c_white, 1);
    shader_reset();
  }
}

}  // namespace fw::game
