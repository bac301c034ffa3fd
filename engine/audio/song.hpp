#pragma once
// Songs (.song files): a tiny tracker for looping music. A song is a tempo, instruments
// (tone settings), phrases (rows of notes) and channels, each playing a sequence of
// phrases with its instrument. The rendered loop joins end to start without a seam.
//
//   tempo = 92                beats per minute
//   rows_per_beat = 4         one row is a sixteenth note at 4
//   volume = 0.8              the loop's level: 1 is as loud as it goes without clipping
//   rate = 32000              samples per second     echo_time / echo_feedback / echo_mix
//
//   [instrument lead]         tone settings (tone.hpp), plus
//   note = C2                 a pitch for hits that name no note (drums)
//   hold = 0.08               a fixed held time: hits ring on instead of being cut
//
//   [phrase verse]            rows, any number per line, `|` ignored as a bar line:
//   E5 . G5 . | C6*2 - .      a note starts; `.` lets it ring; `-` releases it;
//                             `X*n` is X then n-1 rows of `.`
//   kick . hat . snare:D3     an instrument's name plays it (at its own note, or a given one)
//   C4+E4+G4*4                `+` sounds several at once
//
//   [channel melody]
//   instrument = lead         for plain notes            volume = 0.5
//   order = intro verse*2 verse+5 verse     phrases in turn; +N / -N transposes notes
//
// The song lasts as long as its longest channel; shorter channels start their order again
// until it ends. A note is held until the channel's next note or release (round the loop).
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixdown.hpp"
#include "engine/audio/pcm.hpp"
#include "engine/audio/tone.hpp"

namespace fw::audio {

struct Instrument {
  std::string name;
  Tone tone;
  double note = 0;  // Hz for hits without a pitch; 0 for none
  double hold = 0;  // fixed held seconds; 0: until the channel's next event
};

struct Hit {
  int instrument = -1;  // -1: the channel's instrument
  double frequency = 0; // Hz; 0: the instrument's own note
};

struct Row {
  enum class Kind : unsigned char { Ring, Release, Play };
  Kind kind = Kind::Ring;
  std::vector<Hit> hits;
};

struct Phrase {
  std::string name;
  std::vector<Row> rows;
};

struct OrderEntry {
  int phrase = 0;
  int transpose = 0;  // semitones, applied to hits with a given pitch
};

struct Channel {
  std::string name;
  int instrument = -1;
  double volume = 1;
  std::vector<OrderEntry> order;
};

struct Song {
  double tempo = 120;
  int rowsPerBeat = 4;
  double volume = 1;
  Echo echo;
  int rate = 32000;
  std::vector<Instrument> instruments;
  std::vector<Phrase> phrases;
  std::vector<Channel> channels;
};

// Reads a song; problems go to `errors` ("line N: ...") and the rest is still read.
Song parseSong(std::string_view text, std::vector<std::string>& errors);

int songRows(const Song& song);
double rowSeconds(const Song& song);
double songSeconds(const Song& song);

// One pass of the loop, with the tails of the last notes and echoes folded onto the start.
Pcm renderSong(const Song& song);

}  // namespace fw::audio
