#pragma once
// One action of a cutscene list: a named function run with the runner (obj_cutscene) that
// plays the list. It is called once per step until it completes by calling
// runner.end_action(); the arguments are bound into it when the list is built, so calling
// it again on the next step repeats the same call. The name and the argument text are for
// dumps and debug lines only.
//
// A list is a plain vector: copying it copies the outer list and shares each action's
// function, which holds no state of its own (what an action counts lives in the runner).
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fw::game {

class obj_cutscene;

struct CutsceneAction {
  std::string name;  // "cutscene_wait", ...
  std::string args;  // the arguments as text, e.g. "0.5"
  std::function<void(obj_cutscene&)> run;
};

using CutsceneList = std::vector<CutsceneAction>;

// An action of a caller's own (the settlement screen, the dungeon summary): a name and a
// function under the same contract.
inline CutsceneAction cutscene_action(std::string name, std::function<void(obj_cutscene&)> run) {
  return CutsceneAction{std::move(name), {}, std::move(run)};
}

}  // namespace fw::game
