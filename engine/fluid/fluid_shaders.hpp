#pragma once
// The fragment bodies of the fluid's shader passes (over the engine's shared vertex stage,
// built as GLSL 330 core on the desktop and 300 es on mobile). Every pass draws one quad over
// a whole field surface and reads its inputs with texelFetch at the fragment's cell, so
// cell (x, y) of every field is texel (x, y) of its surface, row 0 at the top.
//
// Values are 16-bit numbers spread over two 8-bit channels (see fluid_layer.hpp), decoded to
// floats at the start of a pass and encoded again at its end. Samplers and their units:
//   f_vel 1   f_aux 2   f_m0 3   f_m1 4   f_flags 5   f_a0 6   f_a1 7
// The wall surface f_flags holds r = 255 for a cell that flows (0 for a wall or the edge),
// g = 60 x its number of flowing neighbours. The pressure solve runs on surfaces of half the
// width, texel (X, y) holding cells (2X, y) and (2X + 1, y): r, g for the first, b, a for
// the second (pressures, divergences, and walls in the same two-cell layout).
#include <string_view>

namespace fw::fluid {

enum class FluidPass : int {
  AdvectVelocity,   // velocity carried back along itself               -> scratch
  FinishVelocity,   // MacCormack correction, acceleration, dissipation, walls
  PackStart,        // the start of the pressure solve, on pairs of cells  -> half width
  PackDivergence,   // the velocity's divergence, on pairs of cells        -> half width
  Relax,            // one pressure pass over pairs of cells (weight u_mode.z)
  Gradient,         // the velocity less the pressure's slope            -> velocity
  StorePressure,    // the solved pressure in its field's layout         -> pressure
  AdvectMaterial,   // material carried back (finished, or the first half of MacCormack)
  FinishMaterial,   // MacCormack correction of the material
  BrushVelocity,
  BrushMaterial,
  Count
};

struct FluidPassSource {
  std::string_view name;
  std::string_view body;
};

// The pass's shader name (unique in the renderer) and its fragment body.
FluidPassSource fluidPassSource(FluidPass pass);
inline constexpr int kFluidPassCount = static_cast<int>(FluidPass::Count);

// Sampler names, in unit order from unit 1.
inline constexpr std::string_view kFluidSamplers[] = {"f_vel", "f_aux", "f_m0", "f_m1", "f_flags", "f_a0", "f_a1"};

}  // namespace fw::fluid
