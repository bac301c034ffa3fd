/*
 * Sets each listed layer's horizontal offset afresh from the camera's x in every step, so nothing
 * accumulates and a missed step leaves no error.
 */
#include "game/ui/title/obj_parallax.hpp"

#include <array>

#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

namespace {
constexpr std::array<ParallaxLayer, 17> kLayers{{
    {"ezi", 1.0},         {"character", 1.0},      {"window", 1.0},      {"front_grass", 1.0},
    {"ft_mountain", 1.0}, {"backmountain_2", 1.0}, {"backcloud_3", 1.0}, {"backcloud_4", 1.0},
    {"sky", 1.0},         {"bird", 0.9},           {"ft_tree_1", 0.9},   {"lake", 0.9},
    {"ft_tree_3", 0.8},   {"backmountain_1", 0.8}, {"backcloud_1", 0.8}, {"backcloud_2", 0.8},
    {"ft_tree_2", 0.6},
}};
}  // namespace

std::span<const ParallaxLayer> title_parallax_layers() { return kLayers; }

void obj_parallax::step() {
  Runtime& r = runtime();
  // Names without a layer are skipped. At a view x of 100, factor 0.8 gives an offset of 80, 20
  // pixels left on screen.
  for (const ParallaxLayer& l : kLayers)
    if (Layer* layer = r.layer(r.layer_get_id(l.name))) layer->def.xoffset = coreGlobal._cam_X * l.factor;
}

}  // namespace fw::game
