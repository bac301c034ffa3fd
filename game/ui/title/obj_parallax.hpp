#pragma once
// obj_parallax: slides the title landscape's layers while the view drifts. Each step every
// named layer's horizontal offset becomes the view's x times the layer's factor: a layer
// of factor 1 stays put on screen, one of factor f slides left by (1 - f) of the view's
// movement, so the lower the factor, the nearer the layer looks. Every layer of a factor
// below 1 repeats horizontally, so the drift never runs out of landscape.
#include <span>
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

struct ParallaxLayer {
  std::string_view name;
  double factor;
};

// The title room's layers and their factors.
std::span<const ParallaxLayer> title_parallax_layers();

class obj_parallax : public Instance {
  FW_OBJECT(obj_parallax, Instance)
 public:
  void step() override;
  void draw() override {}
};

}  // namespace fw::game
