/*
 * Lets lower modules call into higher ones through a single Services record, built on first use,
 * whose slots are mostly std::functions or maps of them. The helpers test a slot before calling
 * it, since an empty std::function throws, and otherwise answer false, zero or an empty value.
 * Slots are read at call time, so filling or replacing one takes effect on the next call.
 */
#include "game/core/contracts/services.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw::game {

Services& services() {
  static Services s;
  return s;
}

bool dialogueBoxOpen() {
  Runtime* r = Runtime::currentPtr();
  if (!r) return false;
  const int box = keptObject<"obj_textbox">();
  return box >= 0 && r->exists(box);
}

bool openDialogueBox(std::string_view node) {
  if (!services().openDialogueBox) {
    log::debugf("no dialogue box to open at {}", node);
    return false;
  }
  if (dialogueBoxOpen()) {
    log::debugf("dialogue box: one is open already; {} is not opened", node);
    return false;
  }
  services().openDialogueBox(node);
  // The slot returns nothing, so the box is looked for again: a node that produced no box answers
  // false.
  return dialogueBoxOpen();
}

double draw_notification_guide(std::string_view key, int glyph, double textScale, double glyphScale, double rightX,
                               double bottomY) {
  if (!services().notificationGuide) return 0;
  return services().notificationGuide(KeyHintPill{key, glyph, textScale, glyphScale, rightX, bottomY});
}

bool showToast(const std::string& text) {
  if (!services().showToast) return false;
  services().showToast(text);
  return true;
}

bool useItem(std::string_view useFunction, std::span<const Value> args) {
  auto& uses = services().itemUse;
  auto it = uses.find(useFunction);
  if (it == uses.end() || !it->second) {
    log::debugf("item bar: nothing does the use function {} yet", useFunction);
    return false;
  }
  it->second(args);
  return true;
}

bool useItem(const Value& useFunction) {
  if (!useFunction.isArray() || useFunction.arr().empty()) return false;
  const Array& list = useFunction.arr();
  // The empty list was turned away above, so size() - 1 cannot wrap. For ["useTools", "hoe", "1"]
  // the head is "useTools" and args is ("hoe", "1"). The span points into the caller's array, so a
  // use function must copy what it wants to keep.
  const std::span<const Value> args(list.data() + 1, list.size() - 1);
  const Value& head = list.front();
  // A function value runs directly and skips the itemUse table; only a string head is looked up
  // there.
  if (head.isFunction()) {
    head(args);
    return true;
  }
  if (!head.isString()) {
    log::debugf("item bar: the use list {} names no function", useFunction.debugString());
    return false;
  }
  return useItem(head.str(), args);
}

std::vector<PlayerStatus> playerStatuses() {
  std::vector<PlayerStatus> out;
  // The map is sorted by key, so "dungeon" players come before "town" ones whatever the order of
  // registration.
  for (const auto& [module, f] : services().players)
    if (f)
      for (PlayerStatus& p : f()) out.push_back(std::move(p));
  return out;
}

TimedPauseHold holdTimedPause() { return services().holdTimedPause ? services().holdTimedPause() : TimedPauseHold{}; }

void resumeTimedPause(const TimedPauseHold& hold) {
  if (services().resumeTimedPause) services().resumeTimedPause(hold);
}

bool showMessage(const std::string& text) {
  if (!services().showMessage) {
    log::debugf("no message pop-up to show: {}", text);
    return false;
  }
  services().showMessage(text);
  return true;
}

bool openMenuFor(std::string_view verb) {
  // Openers are asked in order of window name and the first to answer true ends the search, so a
  // press opens at most one window through here.
  for (const auto& [name, open] : services().menuOpeners)
    if (open && open(verb)) return true;
  return false;
}

void showInteractHint(std::string_view textKey) {
  if (services().interactHint) services().interactHint(textKey);
}

std::vector<PlayerStatus> playerStatusesOf(std::string_view module) {
  auto it = services().players.find(module);
  // Uses find rather than operator[], so asking about an unknown module adds no empty entry to the
  // map.
  if (it == services().players.end() || !it->second) return {};
  return it->second();
}

void setHudShown(bool shown) {
  if (services().showHud) services().showHud(shown);
}

bool selectCutscene(std::string_view group, std::string_view chain) {
  if (!services().getCutscene) return false;
  services().getCutscene(group, chain);
  return true;
}

}  // namespace fw::game
