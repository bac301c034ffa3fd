/*
 * Fills the run summary and reveals it one step at a time on a cutscene runner. makeRevealSteps
 * builds the step list, setup_summy_dungeon fills the icons and starts that list, so the list must
 * be made first. The steps hold the screen's id instead of a pointer and look it up on every call.
 * They report progress through the screen's own fields: icon progress, three draw flags, the
 * button's activation and the reveal state.
 */
#include "game/shop/settlement/run_summary.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/settlement/reveal_layout.hpp"
#include "game/shop/settlement/settlement_setup.hpp"
#include "game/story/cutscene/obj_cutscene.hpp"

namespace fw::game {

namespace {

// Null when there is no runtime, the id is gone, or the instance is not a RunSummaryScreen; the
// cast lets any derived screen use these steps.
RunSummaryScreen* summaryOf(InstanceId id) {
  Runtime* r = Runtime::currentPtr();
  return r ? dynamic_cast<RunSummaryScreen*>(r->find(id)) : nullptr;
}

// Wraps a step body so that a vanished screen ends the step instead of stalling the runner. The
// body is a plain function pointer, so it cannot capture and gets all it needs from its two
// arguments.
CutsceneAction onSummary(const char* name, InstanceId id, void (*body)(obj_cutscene&, RunSummaryScreen&)) {
  return cutscene_action(name, [id, body](obj_cutscene& runner) {
    RunSummaryScreen* s = summaryOf(id);
    if (!s) {
      runner.end_action();
      return;
    }
    body(runner, *s);
  });
}

}  // namespace

void RunSummaryScreen::makeRevealSteps() {
  const InstanceId self = id();
  t_scene_info = {
      action_settlement_beveragesShop_ingredient(self),
      action_settlement_beveragesShop_enemyDefeat(self),
      action_settlement_beveragesShop_clearRooms(self),
      action_settlement_beveragesShop_getSouls(self),
      action_settlement_button([self] {
        // The button step is shared and does no lookup of its own, so this callback must find the
        // screen again and do nothing when it is gone.
        if (RunSummaryScreen* s = summaryOf(self)) {
          s->conButton.activation = true;
          s->reveal.enter("waiting");
        }
      }),
  };
}

void RunSummaryScreen::layoutIcons(std::size_t count) {
  ingredientPos.assign(count, 0);
  ingredientInd = 0;
  ingredientSpd = revealSpeed(count);
}

void setup_summy_dungeon(RunSummaryScreen& s, const std::vector<std::string>& pickedUp) {
  s.ingredientSprs.clear();
  for (const std::string& id : pickedUp) s.ingredientSprs.push_back(ingredientIcon(id));
  // Progress is laid out again only when the number of icons changed. With nothing picked up both
  // lists are empty and the speed stays as it was, which does no harm because revealStep answers
  // true at once for an empty list.
  if (s.ingredientPos.size() != s.ingredientSprs.size()) s.layoutIcons(s.ingredientSprs.size());
  cutscene_creat(s.t_scene_info);
}

CutsceneAction action_settlement_beveragesShop_ingredient(InstanceId screen) {
  return onSummary("action_settlement_beveragesShop_ingredient", screen, [](obj_cutscene& runner, RunSummaryScreen& s) {
    s.reveal.enter("icons");
    if (revealStep(s.ingredientPos, s.ingredientInd, s.ingredientSpd, coreGlobal.Delta_time)) runner.end_action();
  });
}

CutsceneAction action_settlement_beveragesShop_enemyDefeat(InstanceId screen) {
  return onSummary("action_settlement_beveragesShop_enemyDefeat", screen,
                   [](obj_cutscene& runner, RunSummaryScreen& s) {
                     s.reveal.enter("enemies");
                     s.enemyDefeatDraw = true;
                     runner.end_action();
                   });
}

CutsceneAction action_settlement_beveragesShop_clearRooms(InstanceId screen) {
  return onSummary("action_settlement_beveragesShop_clearRooms", screen, [](obj_cutscene& runner, RunSummaryScreen& s) {
    s.reveal.enter("rooms");
    s.clearRoomsDraw = true;
    runner.end_action();
  });
}

CutsceneAction action_settlement_beveragesShop_getSouls(InstanceId screen) {
  return onSummary("action_settlement_beveragesShop_getSouls", screen, [](obj_cutscene& runner, RunSummaryScreen& s) {
    s.reveal.enter("souls");
    s.getSoulsDraw = true;
    runner.end_action();
  });
}

}  // namespace fw::game
