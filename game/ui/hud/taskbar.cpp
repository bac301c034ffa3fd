/*
 * Turns the quests in progress into stacked rows of text and draws them inside a scrolling frame.
 * A rebuild has a fixed order: buildTaskRows fills the two lists, layoutTaskRows gives the rows
 * their heights and positions, and relayTaskbarFrame sizes the frame from the stored totals.
 * drawTaskRows relies on those stored heights and asks afresh only for the progress, so a list has
 * to be laid out before it is drawn. Measuring and drawing use the same two text styles, which
 * keeps the measured heights true for the drawn text.
 */
#include "game/ui/hud/taskbar.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/quests.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/ui/hud/obj_HUD.hpp"
#include "game/ui/widgets/obj_scrollable_frame_taskbar.hpp"

namespace fw::game {

namespace {

constexpr int kDungeonType = 3;
constexpr int kHiddenType = 4;

// A progress number or target as the line shows it: whole numbers without decimals.
std::string numberText(const Value& v) {
  if (v.isString()) return v.str();
  if (!v.isNumber()) return "0";
  const double d = v.real();
  // NaN and infinity are caught here, before the cast below, which is undefined for them.
  if (!std::isfinite(d)) return "0";
  // Under 1e15 a whole double is exact and fits a long long, so 3.0 gives "3"; 2.5 falls through
  // to the next line and gives "2.5".
  if (d == std::floor(d) && std::fabs(d) < 1e15) return fmt::format("{}", static_cast<long long>(d));
  return fmt::format("{}", d);
}

TextStyle describeStyle(const TaskBar& bar) {
  return hudTextStyle(bar.describeScale, 0xFFFFFF, HAlign::Left, VAlign::Top,
                      static_cast<float>(bar.width - 2 * bar.margin));
}
TextStyle progressStyle(const TaskBar& bar) {
  // The line starts 1.5 margins in, so 2.5 leaves one margin on the right: 12 + 220 = 232 of 240
  // with the default sizes.
  return hudTextStyle(bar.progressScale, 0xFFFFFF, HAlign::Left, VAlign::Top,
                      static_cast<float>(bar.width - 2.5 * bar.margin));
}

}  // namespace

void buildTaskRows(const std::vector<QuestTaskRow>& quests, std::vector<TaskRow>& town, std::vector<TaskRow>& dungeon) {
  town.clear();
  dungeon.clear();
  for (const QuestTaskRow& q : quests) {
    if (q.questType == kHiddenType) continue;
    TaskRow row;
    row.questId = q.questId;
    row.type = q.questType;
    row.describe = q.describe;
    for (const QuestProgressLine& l : q.lines) {
      if (l.describe.empty()) continue;  // a condition that is not shown
      TaskLine line;
      line.describe = l.describe;
      line.status = l.status;
      line.params = l.params;
      line.target = l.target;
      row.lines.push_back(std::move(line));
    }
    (row.type == kDungeonType ? dungeon : town).push_back(std::move(row));
  }
}

std::string taskLineText(const TaskLine& line, const Value& progress) {
  return loc(line.describe) + "(" + numberText(progress) + "/" + numberText(line.target) + ")";
}

double layoutTaskRows(TaskBar& bar, std::vector<TaskRow>& rows) {
  double total = 0;
  for (TaskRow& row : rows) {
    // A skipped row keeps its zero height and adds nothing to the total; drawTaskRows has to skip
    // the same rows.
    if (row.describe.empty()) continue;  // takes no room
    row.describeHeight = hudMeasure(loc(row.describe), describeStyle(bar)).height;
    double lines = 0;
    for (TaskLine& line : row.lines) {
      line.height = hudMeasure(taskLineText(line, line.target), progressStyle(bar)).height;
      lines += line.height;
    }
    const double n = static_cast<double>(row.lines.size());
    // The n + 2 margins are one above the description, one below it and one after each line. With
    // a description of 20 and one line of 15 this is 40 + 24 + 20 + 15 = 99, raised to 112; a
    // second such line makes 122, which stands.
    row.height = std::max(bar.headerHeight + bar.margin * (n + 2) + row.describeHeight + lines, bar.minRowHeight);
    row.y = total;
    total += row.height;
  }
  return total;
}

void relayTaskbarFrame(TaskBar& bar, bool inDungeon, double guiH) {
  const double total = inDungeon ? bar.dungeonTotal : bar.townTotal;
  // A total of 480 shows 240 at once, and with guiH 720 the frame's top is (720 - 240) / 2 = 240.
  const double visible = std::min(bar.maxHeight, total);
  if (visible <= 0) return;  // an empty list keeps the frame as it was
  Runtime* rt = Runtime::currentPtr();
  auto* frame = rt ? rt->get<obj_scrollable_frame_taskbar>(bar.frame) : nullptr;
  if (!frame) return;
  frame->setup(total, bar.left, (guiH - visible) / 2, bar.width, visible);
}

void init_taskbar_size(TaskBar& bar, bool inDungeon, double guiH) {
  // Both lists are measured, whichever is showing, so relayTaskbarFrame can later switch between
  // them from the stored totals alone.
  bar.townTotal = layoutTaskRows(bar, bar.town);
  bar.dungeonTotal = layoutTaskRows(bar, bar.dungeon);
  relayTaskbarFrame(bar, inDungeon, guiH);
}

void hud_taskbar_update() {
  Runtime* rt = Runtime::currentPtr();
  obj_HUD* hud = rt ? rt->first<obj_HUD>() : nullptr;
  if (!hud) return;
  buildTaskRows(activeQuestRows(), hud->taskbar.town, hud->taskbar.dungeon);
  init_taskbar_size(hud->taskbar, rt->roomName() == "room_Dungeon", coreGlobal._gui_H);
}

void drawTaskRows(const TaskBar& bar, bool inDungeon, double offset) {
  const std::vector<TaskRow>& rows = inDungeon ? bar.dungeon : bar.town;
  const int top = keptSprite<"spr_taskbar_top">();
  const int body = keptSprite<"spr_taskbar_bg">();
  const TextStyle describe = describeStyle(bar), progress = progressStyle(bar);
  for (const TaskRow& row : rows) {
    if (row.describe.empty()) continue;
    const double y = row.y + offset;
    if (top >= 0) {
      draw_sprite_ext(top, row.type, 0, y, 4, 4, 0, c_white, 1);
    }
    if (body >= 0) {
      draw_sprite_stretched(body, 0, 0, y + bar.headerHeight, bar.width, row.height - bar.headerHeight);
    } else {
      // The current colour is put back afterwards, so this fallback does not tint later drawing.
      const Colour c = draw_get_colour();
      draw_set_colour(make_colour_rgb(43, 29, 42));
      draw_rectangle(0, y, bar.width, y + row.height - 2, false);
      draw_set_colour(c);
    }
    hudDrawText(bar.margin, y + bar.headerHeight + bar.margin, loc(row.describe), describe);
    // Follows the sum in layoutTaskRows: header, margin, description, margin. A change to the
    // spacing there has to be made here too.
    double lineY = y + bar.headerHeight + bar.margin * 2 + row.describeHeight;
    for (const TaskLine& line : row.lines) {
      const Value value = questStatusValue(line.status, line.params);
      if (value.isUndefined() && !line.warned) {
        log::debugf("task bar: no status provider answers \"{}\" (quest {}); the line shows 0", line.status, row.questId);
        // The flag lives in the row, so a rebuild of the lists clears it and the message can
        // appear once more.
        line.warned = true;
      }
      const std::string text = taskLineText(line, value);
      hudDrawText(bar.margin * 1.5, lineY, text, progress);
      lineY += line.height + bar.margin;
    }
  }
}

}  // namespace fw::game
