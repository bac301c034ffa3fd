#include "game/shop/shop_globals.hpp"

namespace fw::game {

void ShopGlobals::bind(VarRegistry& r) {
  r.bind("favorability_beveragesShop", &favorability_beveragesShop);
  r.bind("level_favorability_beveragesShop", &level_favorability_beveragesShop);
  r.bindCustom(
      "exp_favorability_beveragesShop",
      [this] {
        Array a;
        for (double d : exp_favorability_beveragesShop) a.emplace_back(d);
        return Value::arrayOf(std::move(a));
      },
      [this](const Value& v) {
        if (!v.isArray()) return false;
        std::vector<double> out;
        for (const Value& e : v.arr()) {
          if (!e.isNumber()) return false;
          out.push_back(e.real());
        }
        exp_favorability_beveragesShop = std::move(out);
        return true;
      });
}

}  // namespace fw::game
