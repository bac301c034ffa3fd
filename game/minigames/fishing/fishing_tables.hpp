#pragma once
// Beat fishing's tables, built when a run starts (the minigames module's seeding):
//
//   testmusic    the chart: [header, bar 1, ... bar 17]. The header is [song (a sound index),
//                beats per minute, beats per bar, wave period in frame units, wave amplitude
//                in pixels, whole wave cycles over the track, full score]; a bar holds one
//                note code per beat (0 none; fishing_notes.hpp).
//   FishLibrary  fish name -> [sprite index, chart]; three fish, all on testmusic
//
// lotteryFish draws a fish for a kind of water from the minigames random stream: on kind 1
// (the "Waters" layer) 70 in 100 a common fish, of which 60 in 100 blue and the rest green,
// else the rare red. Other kinds have no fish.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.hpp"

namespace fw::game {

void load_music();
void load_Fish();
// "" (and a debug line) for a kind of water without fish.
std::string lotteryFish(double waterKind);
// The lottery's two rolls of 1..100 (the common share, then the blue share within it).
std::string lotteryFishFromRolls(int first, int second);

// A chart as beat fishing plays it.
struct FishChart {
  int song = -4;
  double bpm = 120;
  int meter = 3;  // beats per bar
  double period = 125.64, amplitude = 12, frequency = 2;
  double fullScore = 0;
  std::vector<std::vector<int>> bars;  // bar n (from 1) is bars[n - 1]
  std::size_t elements() const { return bars.size() + 1; }  // the chart's length, header included
  // The code at (bar, beat): bar from 1, beat from 0; 0 where the chart has none.
  int code(int bar, int beat) const;
};

// Reads a chart of the form above; nothing (and a debug line naming `what`) when the header
// is not of that form. A bar that is no list counts as empty, a code that is no number as 0.
std::optional<FishChart> readChart(const Value& chart, std::string_view what);

}  // namespace fw::game
