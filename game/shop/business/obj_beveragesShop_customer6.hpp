#pragma once
// obj_beveragesShop_customer6: an earlier form of the live guest, for the older business
// room. It is the live guest except that it has no "ready" state (it walks to its place in
// the order line from where it is made, at once, before any order is set), one sheet for
// standing and walking, faces up on reaching the order line and again as it orders, and in
// the order line, the wait line and while choosing a seat animates only while it walks
// (standing on the first frame of its facing), and not at all while ordering.
#include "engine/runtime/object.hpp"
#include "game/shop/business/obj_beveragesShop_customer.hpp"

namespace fw::game {

class obj_beveragesShop_customer6 : public obj_beveragesShop_customer {
  FW_OBJECT(obj_beveragesShop_customer6, obj_beveragesShop_customer)
 public:
  void create() override;

 protected:
  double orderFacing() const override { return 90; }
  void reachedOrderSpot() override { direction = 90; }
  void animate() override;
};

}  // namespace fw::game
