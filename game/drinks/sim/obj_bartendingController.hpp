#pragma once
// obj_bartendingController: the simulation of both drink-making rooms, placed once in each.
// It owns the room's physics world (a room system: two fixed updates per step, never
// scaled), pours the selected ingredient while a make station lets it, sweeps the drops
// that left the room, steps the two fluid layers (the pour's ink and the stirring) and
// draws the liquid: drops as soft blobs into a room-sized surface, then that surface three
// times through the liquid shaders, then the toppings over it.
//
//   create    world and particle settings; the liquid categories (softKeys); the fluid
//             layers created, cleared and set up
//   step      1 pour (activation, no dialogue box or wipe, a routine selected)
//             2 sweep timer and sweep   3 both fluid layers (each only while it is awake,
//             see drinkLayerRest)   4 debug keys (Shortcut only)
//   gui draw  particles -> surf; transparency; three shader passes (none while no drop is
//             drawn); topping bodies
//
// The pour, the sweep and the reset are in dispensing.cpp.
#include <memory>
#include <string>
#include <vector>

#include "engine/fluid/fluid_layer.hpp"
#include "engine/physics/world.hpp"
#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/drinks/drinks_globals.hpp"

namespace fw::game {

// Which spawn routine the selection runs; the free room has twins of its own.
enum class SpawnRoutine { none, creat_softbody, creat_softbody_free, creat_hardbody, creat_hardbody_free };

inline constexpr float kLiquidRadius = 3;          // room pixels
inline constexpr float kPourSpeed = 5 / 0.03125f;  // 5 m/s downward, in room pixels per second
inline constexpr double kBrushHalf = 8;            // the soft brush is 16 x 16 room pixels
inline constexpr int kDebugCategory = 99;

// The liquid body's opacity: milk fully opaque, teas a little clear; 0 with neither.
double liquidTransparency(const PartCounts& counts);
// min <= count <= max.
bool partCount_test(std::string_view id, double min, double max);
// Every condition line of the board holds (true with none).
bool complete_test();

physics::WorldSettings drinkWorldSettings();
fluid::FluidSettings inkLayerSettings();
fluid::FluidSettings stirringLayerSettings();
// When a drink layer rests: half a second after the last thing that disturbed the drink, once
// no cell moves a hundredth of a cell in a time unit (the stored velocity's rounding keeps
// about a fifth of that alive in a layer that loses 2 % an update) and no ink channel holds a
// quarter of the picture's finest step (the ink pass reads 8 bits). Below that the ink shows
// nothing, and stepping could not make it show: advection makes no new extremes and nothing
// but a pour adds ink. So a resting layer draws exactly what a stepped one would.
fluid::RestRule drinkLayerRest();

class obj_bartendingController : public Instance {
  FW_OBJECT(obj_bartendingController, Instance)
 public:
  FW_FIELD(bool, activation, false);
  FW_FIELD(int, flags, physics::kColourMixing);
  FW_FIELD(double, surfScale, 4);
  FW_FIELD(double, cut, 0.7);
  FW_FIELD(double, transparency, 1);
  FW_FIELD(double, deleteCheckTime, 0.2);
  FW_FIELD(double, deleteCheckTimer, 0);
  // The selection.
  FW_FIELD(bool, softbody, false);
  FW_FIELD(Value, ingObj, -4);  // the topping body object's name, or -4
  FW_FIELD(int, category, -1);
  FW_FIELD(int, color, 16777215);
  FW_FIELD(double, alpha, 1);
  SpawnRoutine creatFunction = SpawnRoutine::none;

  std::vector<std::string> softKeys;  // category -> liquid id; 0 is "" (no liquid)
  std::vector<physics::ParticleId> SoftbodyList;
  std::unique_ptr<fluid::FluidLayer> fluidLayer, fluidLayer_2;
  std::vector<physics::ParticleId> mLastGroup;

  void create() override;
  void step() override;
  void drawGui() override;
  void cleanUp() override;

  physics::World* world() const;

  // --- dispensing.cpp ---
  void creat_ingredients();
  void creat_softbody(const std::string& id, int cat, int colour, double a);
  void creat_softbody_free(const std::string& id, int cat, int colour, double a);
  void creat_hardbody(const std::string& id, const Value& object);
  void creat_hardbody_free(const std::string& id, const Value& object);
  void ingredient_init();
  // No ingredient chosen: the selection fields as at the start (alpha kept), the drink left
  // as it is.
  void clearSelection();
  // Something moved the drink or the cup (a topping dropped, the cup emptied, slid in or out,
  // shaken): both layers step again for a while. A pour's brushes wake the ink layer alone.
  void wakeFluid();
  void sweepStep();  // the timer, and the sweep when it is due
  void sweep();
  // One drop of the selected liquid aimed at (ax, ay) in room pixels, and its ink.
  void pourOne(double ax, double ay, bool atMouse);

 private:
  void runPour();
  void pourLiquid(bool freeRoom);
  void dropTopping(bool freeRoom);
  void debugKeys();
  int drawLiquid();  // the drops drawn into surf_
  void drawPasses();
  int surf_ = -1;
  std::vector<physics::BodyId> scratch_;
  std::vector<std::uint32_t> drawList_;
};

}  // namespace fw::game
