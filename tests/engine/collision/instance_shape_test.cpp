// Instance boxes and shapes from mask_index or sprite, scale and angle.
#include <gtest/gtest.h>

#include <variant>

#include "collision_world.hpp"

namespace {

using namespace ctest;
using fw::collision::Box;

class InstanceShapeTest : public CollisionWorld {};

TEST_F(InstanceShapeTest, BoxFromMaskScaleAndAngle) {
  struct Case {
    const char* what;
    int CollisionWorld::*sprite;  // nullptr: no sprite
    int CollisionWorld::*mask;    // nullptr: mask_index stays -1
    double x, y, xscale, yscale, angle;
    Box box;
  };
  const Case cases[] = {
      {"plain", &CollisionWorld::block, nullptr, 10, 20, 1, 1, 0, {10, 20, 25, 35}},
      {"centred origin", &CollisionWorld::centred, nullptr, 100, 50, 1, 1, 0, {92, 42, 107, 57}},
      {"scale 2", &CollisionWorld::block, nullptr, 0, 0, 2, 2, 0, {0, 0, 31, 31}},
      {"mirrored", &CollisionWorld::block, nullptr, 32, 0, -1, 1, 0, {16, 0, 31, 15}},
      {"flipped and stretched", &CollisionWorld::block, nullptr, 0, 32, 1, -2, 0, {0, 0, 15, 31}},
      {"quarter turn about the origin", &CollisionWorld::thin, nullptr, 0, 4, 1, 1, 90, {0, 0, 1, 3}},
      {"mask sprite instead of the sprite", &CollisionWorld::block, &CollisionWorld::thin, 10, 10, 1, 1, 0,
       {10, 10, 13, 11}},
      {"mask without a sprite", nullptr, &CollisionWorld::thin, 10, 10, 2, 1, 0, {10, 10, 17, 11}},
      // No shape: the box shrinks to the position.
      {"empty mask", &CollisionWorld::block, &CollisionWorld::empty, 10, 10, 1, 1, 0, {10, 10, 10, 10}},
      {"no sprite", nullptr, nullptr, 7, 8, 1, 1, 0, {7, 8, 7, 8}},
      {"zero scale", &CollisionWorld::block, nullptr, 5, 6, 0, 1, 0, {5, 6, 5, 6}},
  };
  for (const Case& c : cases) {
    auto* in = rt.create<obj_crate>(c.x, c.y);
    in->sprite_index = c.sprite ? this->*c.sprite : -1;
    if (c.mask) in->mask_index = this->*c.mask;
    in->image_xscale = c.xscale;
    in->image_yscale = c.yscale;
    in->image_angle = c.angle;
    EXPECT_EQ((Box{fw::bbox_left(*in), fw::bbox_top(*in), fw::bbox_right(*in), fw::bbox_bottom(*in)}), c.box)
        << c.what;
  }
}

TEST_F(InstanceShapeTest, MaskIndexThatNamesNoSpriteIsAnEmptyMask) {
  auto* in = place<obj_crate>(10, 10, block);
  in->mask_index = fw::noone;  // what an unknown sprite name gives
  EXPECT_TRUE(std::holds_alternative<fw::collision::NoShape>(fw::collision::instanceShape(*in)));
  in->mask_index = -1;
  EXPECT_TRUE(std::holds_alternative<Box>(fw::collision::instanceShape(*in)));
}

TEST_F(InstanceShapeTest, ShapeKindFollowsSpriteAndAngle) {
  auto* boxed = place<obj_crate>(100, 100, centred);
  boxed->image_angle = 270;
  EXPECT_TRUE(std::holds_alternative<Box>(fw::collision::instanceShape(*boxed)));
  boxed->image_angle = 45;
  EXPECT_TRUE(std::holds_alternative<fw::collision::OrientedRect>(fw::collision::instanceShape(*boxed)));
  // The box of a turned sprite holds its turned shape.
  const Box b = *fw::collision::instanceBox(*boxed);
  EXPECT_LT(b.left, 92);
  EXPECT_GT(b.right, 107);

  auto* precise = place<obj_crate>(0, 0, ring);
  EXPECT_TRUE(std::holds_alternative<fw::collision::MaskShape>(fw::collision::instanceShape(*precise)));
  // A precise sprite the sprite set does not hold (no masks loaded) collides by its box.
  fw::SpriteMeta unloaded;
  unloaded.name = "spr_unloaded";
  unloaded.bboxRight = unloaded.bboxBottom = 7;
  unloaded.precise = true;
  precise->sprite_index = fw::assets().addSprite(unloaded);
  EXPECT_TRUE(std::holds_alternative<Box>(fw::collision::instanceShape(*precise)));
}

TEST_F(InstanceShapeTest, ShapeAtAnotherPlaceKeepsScaleAndMask) {
  auto* in = place<obj_crate>(0, 0, block);
  in->mask_index = thin;
  in->image_xscale = -2;
  // Mirrored about its origin at the new place: x from 40 - 8 to 40, last pixel 39.
  EXPECT_EQ(*fw::collision::instanceBoxAt(*in, 40, 5), (Box{32, 5, 39, 6}));
  EXPECT_EQ(in->x, 0);  // asking does not move it
}

}  // namespace
