// The run-state registry: bound names reach their fields; data variables keep what data set
// under a name no field binds, until a new run forgets them.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/vars/registry.hpp"

namespace fw {
namespace {

TEST(VarRegistry, DataVariablesKeepNewNamesWithoutShadowingBoundOnes) {
  VarRegistry r;
  double money = 500;
  r.bind("money", &money);
  EXPECT_FALSE(r.setData("money", Value(1))) << "a bound name is the field's";
  EXPECT_EQ(money, 500);

  Value list = Value::array({1, 2});
  EXPECT_TRUE(r.setData("metTheClerk", list));
  list.arr().push_back(Value(3));  // the registry kept a copy
  ASSERT_TRUE(r.find("metTheClerk"));
  EXPECT_EQ(r.get("metTheClerk").arr().size(), 2u);
  EXPECT_TRUE(r.hasData("metTheClerk"));
  EXPECT_FALSE(r.has("metTheClerk")) << "not a registered name";

  log::LogCapture quiet;
  EXPECT_FALSE(r.find("neverSet"));
  EXPECT_TRUE(quiet.lines().empty()) << "find says nothing";
  EXPECT_TRUE(r.get("neverSet").isUndefined());
  EXPECT_EQ(quiet.count("not a registered run-state name"), 1);

  r.clearData();
  EXPECT_FALSE(r.find("metTheClerk"));
  EXPECT_EQ(r.get("money").real(), 500);
}

}  // namespace
}  // namespace fw
