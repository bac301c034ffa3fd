#include "game/shop/business/shop_layout.hpp"

#include <algorithm>

#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/shop/shop_globals.hpp"

namespace fw::game {

double layoutComfort(const Value& layout) {
  double sum = 0;
  if (!layout.isRecord()) return 0;
  for (const auto& [key, piece] : layout.rec()) {
    Value c = LocalData_get_real(coreGlobal.Localdata_Furniture, piece.get("id"), Value("Comfort_Value"));
    if (c.isNumber()) sum += c.real();
    sum = std::min(sum, shopGlobal.ComfortValue_max);
  }
  return sum;
}

}  // namespace fw::game
