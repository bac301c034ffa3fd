/*
 * Turns the finished business day into the settlement screen's fields, then reveals them step by
 * step on a cutscene runner. The setup functions compute every target first (bar, score, hearts,
 * pictures) and start the runner last, because the steps only move the screen's current values
 * towards those targets. Each screen step finds its screen by id on every call, enters its named
 * state, and calls end_action when its part is done. The favour total, its level and yesterday's
 * score are read from shopGlobal and must still hold the old values when setup runs.
 */
#include "game/shop/settlement/settlement_setup.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/obj_levelManager.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/settlement/obj_settlement_beveragesShop.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/story/cutscene/obj_cutscene.hpp"

namespace fw::game {

namespace {

constexpr const char* kHouseDrinkPicture = "spr_menu_milktea";

// Looked up afresh on each call, since the screen can be destroyed while the runner still holds
// its steps.
obj_settlement_beveragesShop* screenOf(InstanceId id) {
  Runtime* r = Runtime::currentPtr();
  return r ? r->get<obj_settlement_beveragesShop>(id) : nullptr;
}

// A step on the screen `id`; a screen that is gone ends the step, so the runner never waits
// on nothing.
CutsceneAction onScreen(const char* name, InstanceId id, void (*body)(obj_cutscene&, obj_settlement_beveragesShop&)) {
  return cutscene_action(name, [id, body](obj_cutscene& runner) {
    obj_settlement_beveragesShop* s = screenOf(id);
    if (!s) {
      runner.end_action();
      return;
    }
    body(runner, *s);
  });
}

// Frames of a heart animation and its rate in frames per frame unit.
struct HeartAnimation {
  // The defaults serve a missing sprite: with last at 0 a heart counts as filled on the first
  // call, so the reveal still moves on.
  double last = 0, speed = 1;
};
// `sprite` is one of the constant names (kHeartSprite, kHalfHeartSprite), kept by address: the
// score's action asks every frame while the hearts fill.
HeartAnimation heartAnimation(const char* sprite) {
  const SpriteMeta* m = assets().sprite(keptSpriteAt(sprite));
  HeartAnimation a;
  if (m) {
    // last is a frame index, one less than the frame count and never below 0. A sprite with no
    // positive rate plays at one frame per frame unit, so the hearts cannot stand still.
    a.last = std::max(0, m->frames - 1);
    a.speed = m->fps > 0 ? m->fps / 60 : 1;
  }
  return a;
}

// The menu picture of a recipe of the plan's slot, "" for none.
std::string planPicture(std::size_t slot) {
  const auto& plan = shopGlobal.optionalRecipe;
  if (slot >= plan.size()) return {};
  const Value& entry = plan[slot];
  // A plan entry is an array with the recipe's id first; a slot past the plan's end, an empty
  // entry or a first element that is no string all give no picture.
  if (!entry.isArray() || entry.arr().empty() || !entry.at(0).isString()) return {};
  return recipePicture(entry.at(0).str());
}

}  // namespace

double dayScore(double favour, double guests, double basic) {
  // Written as !(x > 0) so that a NaN is turned away together with zero and negative values.
  if (!(guests > 0) || !(basic > 0) || !std::isfinite(favour)) return 0;
  // In this order the usual days (whole points) come out exact: 60 a guest is 4.5, not 4.4999.
  const double raw = favour * 7.5 / (guests * basic);
  // Only the fraction is rounded, halves upwards: 130 points from 3 guests at a basic of 100 give
  // 3.25, so 3 + 0.3 = 3.3. A fraction that rounds to a full 1 carries over, as 3.96 becomes 4.
  // Negative favour ends at 0 through the clamp.
  const double whole = std::floor(raw);
  const double score = whole + std::round((raw - whole) * 10) / 10;
  return std::clamp(score, 0.0, 5.0);
}

Hearts heartsFor(double score) {
  Hearts h;
  const double whole = std::floor(score);
  // Rounding is needed because 3.3 - 3 is not exactly 0.3. So 3.2 gives three hearts, 3.3 three
  // and a half, and 3.8 four. A half heart and the extra full one exclude each other, and a score
  // of 5 stays at five hearts.
  const double tenth = std::round((score - whole) * 10);
  h.full = whole + (tenth >= 8 ? 1 : 0);
  h.half = tenth >= 3 && tenth <= 7;
  return h;
}

std::string scoreText(double value) {
  if (value == std::floor(value)) return fmt::format("{}", static_cast<long long>(value));
  // Two decimals are printed before the cut so that a difference a hair under 0.5 becomes 0.50 and
  // then 0.5, not 0.4. The cut to three characters expects a value from 0 to below 10.
  return fmt::format("{:.2f}", value).substr(0, 3);
}

namespace {

// The bar's start: the old total and level, and how far the new total climbs.
void setupBar(obj_settlement_beveragesShop& s, double total, double level, double points) {
  const auto& t = shopGlobal.exp_favorability_beveragesShop;
  s.expCur_fav = total;
  s.expAdd_fav = total + points;
  s.levelCur_fav = level;
  s.rate_fav = level >= 1 ? std::min(1.0, favourFill(t, level, total)) : favourFill(t, level, total);
  // Counted from the final total, so the bar step knows beforehand how many thresholds it has to
  // stop at.
  s.levelAdd_fav = favourLevelUps(t, level, s.expAdd_fav);
}

void setupScore(obj_settlement_beveragesShop& s, double score) {
  s.digit_score = score;
  const Hearts h = heartsFor(score);
  s.count_score = h.full;
  s.halfHeart_score = h.half;
  const double yesterday = shopGlobal.score_yesterday_beveragesShop;
  // An equal score is not an increase. The difference carries no sign, so 3.3 after 4.5 is stored
  // as not increased with a change of 1.2, and the two fields have to be read together.
  s.increase_score = score > yesterday;
  s.DValue = std::abs(score - yesterday);
  s.sprSpd_score = heartAnimation(kHeartSprite).speed;
}

void startReveal(obj_settlement_beveragesShop& s) { cutscene_creat(s.t_scene_info); }

}  // namespace

void setup_settlement_beveragesShop(obj_settlement_beveragesShop& s, const obj_beveragesShop_controller& ctl) {
  setupBar(s, shopGlobal.favorability_beveragesShop, shopGlobal.level_favorability_beveragesShop, ctl.favorability);
  setupScore(s, dayScore(ctl.favorability, ctl.settlementCount, ctl.basicFavorability));
  s.digit_money = ctl.turnover;
  s.completeSprs.clear();
  for (const std::string& id : businessDay.completedRecipesID) s.completeSprs.push_back(recipePicture(id));
  // Takes the size of the list just filled, so it has to follow the loop above.
  s.layoutServed(s.completeSprs.size());
  // The best recipe: the slot that earned most, the first of equals.
  const auto& profit = businessDay.completedRecipes_profit;
  // max_element keeps the first of equal values: profits of 0, 30, 30 pick slot 1.
  const auto best = std::max_element(profit.begin(), profit.end());
  s.mvpSpr.clear();
  // On a day without earnings the largest profit is 0 and the picture name stays empty.
  if (*best > 0) {
    const auto slot = static_cast<std::size_t>(best - profit.begin());
    // The house drink has a slot of its own with a fixed picture, so it is told apart before the
    // plan is asked.
    s.mvpSpr = slot == BusinessDay::kHouseSlot ? std::string(kHouseDrinkPicture) : planPicture(slot);
    if (s.mvpSpr.empty()) log::debugf("settlement: plan slot {} earned most but names no recipe", slot);
  }
  startReveal(s);
}

void setup_settlement_beveragesShop_test(obj_settlement_beveragesShop& s) {
  // The 2000 points feed only the bar; the score of 5 is set directly and does not pass through
  // dayScore.
  setupBar(s, shopGlobal.favorability_beveragesShop, shopGlobal.level_favorability_beveragesShop, 2000);
  setupScore(s, 5);
  s.digit_money = 100;
  s.completeSprs.clear();
  s.layoutServed(0);
  s.mvpSpr.clear();
  startReveal(s);
}

void open_settlement_test() {
  Runtime* r = Runtime::currentPtr();
  // An existing settlement screen, real or test, is left as it is.
  if (!r || r->exists<obj_settlement_beveragesShop>()) return;
  if (auto* s = r->create<obj_settlement_beveragesShop>(0, 0, "Instances")) setup_settlement_beveragesShop_test(*s);
}

// ---- the reveal steps -------------------------------------------------------------------

CutsceneAction action_settlement_beveragesShop_complete(InstanceId screen) {
  return onScreen("action_settlement_beveragesShop_complete", screen,
                  [](obj_cutscene& runner, obj_settlement_beveragesShop& s) {
                    s.reveal.enter("served");
                    if (revealStep(s.completePos, s.completeInd, s.completeSpd, coreGlobal.Delta_time))
                      runner.end_action();
                  });
}

CutsceneAction action_settlement_beveragesShop_fav(InstanceId screen) {
  return onScreen("action_settlement_beveragesShop_fav", screen,
                  [](obj_cutscene& runner, obj_settlement_beveragesShop& s) {
                    s.reveal.enter("bar");
                    const auto& t = shopGlobal.exp_favorability_beveragesShop;
                    const double rise = s.growingSpd_fav * coreGlobal.Delta_time;
                    // While level-ups remain, the total stops at each threshold and anything
                    // beyond it is dropped for that call. With a threshold of 100, a total of 90,
                    // 40 points to add and a rise of 20, the calls give 100 (level up), 120 and
                    // 130, where the step ends.
                    if (s.levelAdd_fav > 0) {
                      const double top = favourThreshold(t, s.levelCur_fav);
                      s.expCur_fav = std::min(s.expCur_fav + rise, top);
                      // Must come before the level goes up: the fill is measured at the old level,
                      // which is what shows the bar full.
                      s.rate_fav = favourFill(t, s.levelCur_fav, s.expCur_fav);
                      if (s.expCur_fav >= top) {
                        // Full for this frame; from empty at the new level on the next.
                        s.levelCur_fav += 1;
                        s.levelAdd_fav -= 1;
                      }
                      return;
                    }
                    // With no level-ups left the total climbs to its target. A target at or below
                    // the current total, as on a day without points, ends the step on this call.
                    s.expCur_fav = std::min(s.expCur_fav + rise, s.expAdd_fav);
                    s.rate_fav = favourFill(t, s.levelCur_fav, s.expCur_fav);
                    if (s.expCur_fav >= s.expAdd_fav) runner.end_action();
                  });
}

CutsceneAction action_settlement_beveragesShop_score(InstanceId screen) {
  return onScreen("action_settlement_beveragesShop_score", screen,
                  [](obj_cutscene& runner, obj_settlement_beveragesShop& s) {
                    s.reveal.enter("hearts");
                    const double step = s.sprSpd_score * coreGlobal.Delta_time;
                    // Each pass of the full heart's animation adds one to the count, and the frame
                    // index returns to 0 for the next heart.
                    if (s.currentCount_score < s.count_score) {
                      const double last = heartAnimation(kHeartSprite).last;
                      s.imageInd_score = std::min(s.imageInd_score + step, last);
                      if (s.imageInd_score < last) return;
                      s.currentCount_score += 1;
                      s.imageInd_score = 0;
                      // The last full heart finishes the step in this same call unless a half
                      // heart follows, which then starts on the next call.
                      if (s.currentCount_score < s.count_score || s.halfHeart_score) return;
                      s.draw_score = true;
                      runner.end_action();
                      return;
                    }
                    if (!s.halfHeart_score) {  // nothing (left) to fill
                      s.draw_score = true;
                      runner.end_action();
                      return;
                    }
                    // The half heart, at the full heart's rate, to its own last frame.
                    const double last = heartAnimation(kHalfHeartSprite).last;
                    // The index is not reset here, so the half heart rests on its last frame after
                    // the step ends.
                    s.imageInd_score = std::min(s.imageInd_score + step, last);
                    if (s.imageInd_score < last) return;
                    s.draw_score = true;
                    runner.end_action();
                  });
}

CutsceneAction action_settlement_beveragesShop_money(InstanceId screen) {
  return onScreen("action_settlement_beveragesShop_money", screen,
                  [](obj_cutscene& runner, obj_settlement_beveragesShop& s) {
                    s.reveal.enter("revenue");
                    s.draw_money = true;
                    runner.end_action();
                  });
}

CutsceneAction action_settlement_beveragesShop_mvp(InstanceId screen) {
  return onScreen("action_settlement_beveragesShop_mvp", screen,
                  [](obj_cutscene& runner, obj_settlement_beveragesShop& s) {
                    s.reveal.enter("best");
                    // Set even when no recipe earned anything; mvpSpr is then empty and the step
                    // ends just the same.
                    s.draw_mvp = true;
                    runner.end_action();
                  });
}

// Has no screen id of its own: activate has to find its screen and cope with it being gone. An
// empty callback is skipped and the step still ends, so the runner can finish.
CutsceneAction action_settlement_button(std::function<void()> activate) {
  return cutscene_action("action_settlement_button", [activate = std::move(activate)](obj_cutscene& runner) {
    if (activate) activate();
    runner.end_action();
  });
}

}  // namespace fw::game
