/*
 * Builds two lookup records and assigns each whole to a field of minigamesGlobal, so a repeated
 * call replaces the table instead of adding to it. A fish row names its song by the key used in
 * the song table, so the two must agree.
 */
#include "game/minigames/fishing_tables.hpp"

#include "game/core/globals.hpp"
#include "game/minigames/minigames_globals.hpp"

namespace fw::game {

void load_music() {
  // Song name -> [beats per minute, beats in the song].
  Value songs = Value::record();
  songs.rec().set("song_calm", Value::array({96, 32}));
  songs.rec().set("song_lively", Value::array({120, 48}));
  songs.rec().set("song_quick", Value::array({144, 64}));
  minigamesGlobal.testmusic = songs;
}

void load_Fish() {
  Value fish = Value::record();
  fish.rec().set("testfish_blue", Value::array({"spr_testfish_blue", "song_calm", 4, 18}));
  fish.rec().set("testfish_green", Value::array({"spr_testfish_green", "song_lively", 6, 14}));
  fish.rec().set("testfish_red", Value::array({"spr_testfish_red", "song_quick", 8, 10}));
  minigamesGlobal.FishLibrary = fish;
}

}  // namespace fw::game
