// The bullet kinds are typed in C++ and a record of [object, sprite, name key] to scripts and
// dumps: the registry hands out a copy, takes a well-formed record whole, and refuses
// anything else without touching the kinds.
#include <gtest/gtest.h>

#include "engine/vars/registry.hpp"
#include "game/dungeon/dungeon_globals.hpp"

namespace g = fw::game;
using fw::Value;

TEST(BulletKinds, TheRegistryTakesARecordOfTextTriplesAndRefusesTheRest) {
  g::DungeonGlobals d;
  d.allBullet.kinds = {{"bullet_boba", "obj_bullet_boba", "spr_bullet_boba", "bullet_boba_name"},
                       {"bullet_sago", "obj_bullet_sago", "spr_bullet_sago", "bullet_sago_name"}};
  fw::VarRegistry r;
  d.bind(r);
  Value seen = r.get("allBullet");
  ASSERT_TRUE(seen.isRecord());
  EXPECT_EQ(seen.rec().begin()->first, "bullet_boba") << "in the run's order";
  EXPECT_TRUE(seen.get("bullet_sago").deepEquals(Value::array({"obj_bullet_sago", "spr_bullet_sago", "bullet_sago_name"})));
  seen.rec().set("bullet_boba", Value::array({"x", "y", "z"}));  // a copy
  EXPECT_EQ(d.allBullet.find("bullet_boba")->object, "obj_bullet_boba");
  EXPECT_EQ(d.allBullet.find("bullet_redbean"), nullptr);

  Value shortEntry = Value::record();
  shortEntry.rec().set("bullet_boba", Value::array({"obj_bullet_boba", "spr_bullet_boba"}));
  Value numberEntry = Value::record();
  numberEntry.rec().set("bullet_boba", Value::array({"obj_bullet_boba", 3, "bullet_boba_name"}));
  for (const Value& refused : {Value("bullet_boba"), Value::array(), shortEntry, numberEntry}) {
    EXPECT_FALSE(r.set("allBullet", refused)) << refused.debugString();
    EXPECT_EQ(d.allBullet.kinds.size(), 2u);
  }
  Value next = Value::record();
  next.rec().set("bullet_liquid", Value::array({"obj_bullet_liquid", "spr_bullet_sakuraPetal", "bullet_sakuraPetal_name"}));
  ASSERT_TRUE(r.set("allBullet", next));
  ASSERT_EQ(d.allBullet.kinds.size(), 1u);
  EXPECT_EQ(d.allBullet.kinds[0], (g::BulletKind{"bullet_liquid", "obj_bullet_liquid", "spr_bullet_sakuraPetal",
                                                  "bullet_sakuraPetal_name"}));
}
