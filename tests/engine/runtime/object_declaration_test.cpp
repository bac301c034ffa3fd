// Objects declared once: FW_OBJECT names the parent (checked against the C++ base when the
// class is registered; misdeclaration_check.cc shows a wrong parent failing to compile),
// a shared base (FW_BASE) is skipped in the object chain, and FW_FIELD members are bound
// by their own names after the parent's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace {

class par_decl_root : public fw::Instance {
  FW_OBJECT(par_decl_root, Instance)
 public:
  FW_FIELD(double, speed, 1);
};

// Shared code of several objects, never placed itself.
class DeclShared : public par_decl_root {
  FW_BASE(DeclShared, par_decl_root)
 public:
  FW_FIELD(std::string, label, "shared");
};

struct Part {
  int mask = 0;
};

class obj_decl_leaf : public DeclShared {
  FW_OBJECT(obj_decl_leaf, DeclShared)
 public:
  FW_FIELD(int, count, 7);
  FW_FIELD(bool, on);
  Part part;
  FW_FIELD_AT(mask, part.mask);
};

std::vector<std::string> fieldNames(fw::Instance& in) {
  fw::Fields f = fw::Fields::collector();
  in.bindFields(f);
  std::vector<std::string> out;
  for (const auto& [name, value] : f.all()) out.push_back(name);
  return out;
}

TEST(ObjectDeclaration, TheObjectChainSkipsASharedBase) {
  const int leaf = fw::objects().add<obj_decl_leaf>();
  const fw::ObjectType* t = fw::objects().get(leaf);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name, "obj_decl_leaf");
  EXPECT_EQ(t->parent, par_decl_root::objectIndex()) << "registered first, as the parent";
  EXPECT_EQ(fw::objects().findQuiet("DeclShared"), fw::noone) << "a shared base is no object";
  EXPECT_TRUE(fw::objects().isA(leaf, par_decl_root::objectIndex()));
}

TEST(ObjectDeclaration, FieldsBindByTheirNamesAfterTheParents) {
  obj_decl_leaf leaf;
  const auto names = fieldNames(leaf);
  // Instance's own fields come first, then each declared class's in declaration order.
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(names.end() - 5, names.end()),
            (std::vector<std::string>{"speed", "label", "count", "on", "mask"}));
  EXPECT_EQ(names.front(), "x");
}

TEST(ObjectDeclaration, DeclaredDefaultsAndNestedFieldsReadAndWrite) {
  obj_decl_leaf leaf;
  EXPECT_EQ(leaf.getVar("speed"), fw::Value(1));
  EXPECT_EQ(leaf.getVar("label"), fw::Value("shared"));
  EXPECT_EQ(leaf.getVar("count"), fw::Value(7));
  EXPECT_EQ(leaf.getVar("on"), fw::Value(false)) << "no default given: value-initialised";
  EXPECT_TRUE(leaf.setVar("mask", fw::Value(3)));
  EXPECT_EQ(leaf.part.mask, 3);
  EXPECT_FALSE(leaf.setVar("count", fw::Value("many"))) << "a text does not fit an int field";
  EXPECT_EQ(leaf.count, 7);
}

}  // namespace
