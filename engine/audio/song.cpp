/*
 * Reads a song's text into a Song whose parts refer to each other by index, and renders that into
 * one seamless loop. Reading goes from song keys to instruments, phrases and channels, because
 * each step looks up names or the tempo set by the ones before. Rendering repeats each channel's
 * order to the length of the longest one, works out how long every note is held, and adds the
 * notes into a buffer that wraps at its end. Echo and levelling come last, on the whole mix. The
 * phrase indices in an order are used unchecked after reading, so readOrderEntry must let only
 * valid ones through.
 */
#include "engine/audio/song.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <tuple>

#include "engine/audio/recipe_text.hpp"

// Sections: reading (song keys, instruments, phrase rows, channel orders), timing,
// rendering (notes cached by instrument, pitch and length, mixed round the loop).

namespace fw::audio {

namespace {

constexpr double kSongCeiling = 0.95;  // peak of a song at volume 1, of full scale

// Limits a song file is read within, so that neither reading nor rendering can be made to
// exhaust memory: rows in one phrase, and the loop's length (each channel's order stops
// where it would pass it). The game's songs are a minute or two.
constexpr std::size_t kMaxPhraseRows = 4096;
constexpr double kMaxSongSeconds = 600;
constexpr double kMaxLevel = 16;  // volumes

using Errors = std::vector<std::string>;

// The first match wins. The -1 for a missing name is also the value that means "the channel's
// instrument" in a Hit, so callers must test it before keeping it.
int findByName(const auto& items, std::string_view name) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

void badValue(Errors& errors, const RecipeEntry& e) {
  errors.push_back(lineError(e.line, fmt::format("bad value for {}: '{}'", e.key, e.value)));
}

// ---- reading ----------------------------------------------------------------------------
void readSongKeys(Song& song, const RecipeBlock& top, Errors& errors) {
  for (const RecipeEntry& e : top.entries) {
    double v = 0;
    // Each branch tests the parse result together with the range, so a refused value leaves the
    // song's earlier or default setting in place. Whole-number settings drop their fraction:
    // rows_per_beat = 4.5 becomes 4.
    const bool number = parseNumber(e.value, v);
    if (e.key == "tempo") number && v >= 20 && v <= 400 ? void(song.tempo = v) : badValue(errors, e);
    else if (e.key == "rows_per_beat") number && v >= 1 && v <= 16 ? void(song.rowsPerBeat = static_cast<int>(v)) : badValue(errors, e);
    else if (e.key == "volume") number && v >= 0 && v <= kMaxLevel ? void(song.volume = v) : badValue(errors, e);
    else if (e.key == "rate") number && v >= 8000 && v <= 96000 ? void(song.rate = static_cast<int>(v)) : badValue(errors, e);
    else if (e.key == "echo_time") number && v >= 0 && v <= 10 ? void(song.echo.time = v) : badValue(errors, e);
    else if (e.key == "echo_feedback") number && v >= 0 && v <= 1 ? void(song.echo.feedback = v) : badValue(errors, e);
    else if (e.key == "echo_mix") number && v >= 0 && v <= 1 ? void(song.echo.mix = v) : badValue(errors, e);
    else errors.push_back(lineError(e.line, fmt::format("unknown song setting '{}'", e.key)));
  }
}

Instrument readInstrument(const RecipeBlock& b, Errors& errors) {
  Instrument inst;
  inst.name = b.name;
  for (const RecipeEntry& e : b.entries) {
    double v = 0;
    // A setting that is neither note nor hold goes to applyToneKey once; its result r stays in
    // scope for the last branch, and Applied needs no action.
    if (e.key == "note") parsePitch(e.value, inst.note) ? void() : badValue(errors, e);
    else if (e.key == "hold") parseNumber(e.value, v) && v >= 0 && v <= kMaxToneSeconds ? void(inst.hold = v) : badValue(errors, e);
    else if (const KeyResult r = applyToneKey(inst.tone, e.key, e.value); r == KeyResult::BadValue) badValue(errors, e);
    else if (r == KeyResult::Unknown) errors.push_back(lineError(e.line, fmt::format("unknown setting '{}'", e.key)));
  }
  return inst;
}

// One hit: "C5", "kick" or "snare:D3".
bool readHit(std::string_view text, const Song& song, Hit& hit) {
  const auto colon = text.find(':');
  if (colon != std::string_view::npos) {
    // "snare:D3" must name both a known instrument and a valid note; the pitch given here then
    // replaces the instrument's own.
    hit.instrument = findByName(song.instruments, text.substr(0, colon));
    return hit.instrument >= 0 && noteFrequency(text.substr(colon + 1), hit.frequency);
  }
  // Note names are tried before instruments, so an instrument named like a note cannot be played
  // by its bare name. A plain note keeps instrument at -1, to be filled in by the channel.
  if (noteFrequency(text, hit.frequency)) return true;
  hit.instrument = findByName(song.instruments, text);
  // With no pitch in the hit, the instrument has to bring its own; without one there would be no
  // frequency to render.
  return hit.instrument >= 0 && song.instruments[static_cast<std::size_t>(hit.instrument)].note > 0;
}

// One token of a phrase, appended to `rows` (several rows for "X*n").
bool readRowToken(std::string_view token, const Song& song, std::vector<Row>& rows) {
  int count = 1;
  if (const auto star = token.find('*'); star != std::string_view::npos) {
    double n = 0;
    if (!parseNumber(token.substr(star + 1), n) || n < 1 || n > 256 || n != std::floor(n)) return false;
    count = static_cast<int>(n);
    // The count is cut off before the token is split at "+", so in "C4+E4+G4*4" it belongs to the
    // whole chord.
    token = token.substr(0, star);
  }
  Row row;
  if (token == ".") row.kind = Row::Kind::Ring;
  else if (token == "-") row.kind = Row::Kind::Release;
  else {
    row.kind = Row::Kind::Play;
    while (!token.empty()) {
      const auto plus = token.find('+');
      Hit hit;
      // The row is still local at this point, so one bad hit refuses the whole chord and leaves
      // the phrase as it was.
      if (!readHit(token.substr(0, plus), song, hit)) return false;
      row.hits.push_back(hit);
      token = plus == std::string_view::npos ? std::string_view{} : token.substr(plus + 1);
    }
    // Reached when nothing is left to play, as with a bare "*4".
    if (row.hits.empty()) return false;
  }
  rows.push_back(std::move(row));
  // Rows added by resize are default ones, which are of kind Ring: "C6*3" gives one Play row and
  // two that let it sound.
  rows.resize(rows.size() + static_cast<std::size_t>(count - 1));  // the rest ring on
  return true;
}

Phrase readPhrase(const RecipeBlock& b, const Song& song, Errors& errors) {
  Phrase p;
  p.name = b.name;
  for (const RecipeEntry& e : b.entries) errors.push_back(lineError(e.line, "a phrase holds rows, not settings"));
  for (const std::string& line : b.body) {
    std::string_view rest = line;
    while (true) {
      const auto start = rest.find_first_not_of(" \t|");
      if (start == std::string_view::npos) break;
      rest = rest.substr(start);
      const auto end = rest.find_first_of(" \t|");
      const std::string_view token = rest.substr(0, end);
      // Tested before a token is read, not after, so a phrase may end somewhat over the limit:
      // 4095 rows plus a token of 256 makes 4351.
      if (p.rows.size() >= kMaxPhraseRows) {  // a token adds 256 rows at most
        errors.push_back(lineError(b.line, fmt::format("phrase {}: more than {} rows; the rest left out", p.name,
                                                       kMaxPhraseRows)));
        break;
      }
      // A refused token adds no row, so the rows after it move up. The error carries the line of
      // the block's header because body lines are stored without line numbers.
      if (!readRowToken(token, song, p.rows))
        errors.push_back(lineError(b.line, fmt::format("phrase {}: bad row '{}'", p.name, token)));
      if (end == std::string_view::npos) break;
      rest = rest.substr(end);
    }
  }
  // The empty phrase is still returned and keeps its name; readOrderEntry refuses to use it.
  if (p.rows.empty()) errors.push_back(lineError(b.line, fmt::format("phrase {} has no rows", p.name)));
  return p;
}

// "verse", "verse+5", "verse-2*3": a phrase, its transposition and how many times.
// `rows` counts the channel's rows so far; an entry that would take it past `maxRows` is
// refused.
enum class OrderRead { Ok, Bad, TooLong };
OrderRead readOrderEntry(std::string_view text, const Song& song, std::vector<OrderEntry>& order, std::size_t& rows,
                    std::size_t maxRows) {
  double count = 1, transpose = 0;
  // The repeat count has to come off first: in "verse-2*3" the text from the sign on would
  // otherwise be "-2*3", which is no number.
  if (const auto star = text.find('*'); star != std::string_view::npos) {
    if (!parseNumber(text.substr(star + 1), count) || count < 1 || count > 256) return OrderRead::Bad;
    text = text.substr(0, star);
  }
  // The first sign ends the name, so a phrase with "+" or "-" in its name cannot be used in an
  // order. Transposition reaches 48 semitones, four octaves, either way.
  if (const auto sign = text.find_first_of("+-"); sign != std::string_view::npos) {
    if (!parseNumber(text.substr(sign), transpose) || std::abs(transpose) > 48) return OrderRead::Bad;
    text = text.substr(0, sign);
  }
  const int phrase = findByName(song.phrases, text);
  // An empty phrase (reported where it stands) would give the channel nothing to loop.
  if (phrase < 0 || song.phrases[static_cast<std::size_t>(phrase)].rows.empty()) return OrderRead::Bad;
  const std::size_t more = static_cast<std::size_t>(count) * song.phrases[static_cast<std::size_t>(phrase)].rows.size();
  // Decided before rows or order change, so a refused entry leaves no partial repeats behind.
  // "verse*2" with a 16-row verse needs room for 32 rows.
  if (rows + more > maxRows) return OrderRead::TooLong;
  rows += more;
  order.insert(order.end(), static_cast<std::size_t>(count), OrderEntry{phrase, static_cast<int>(transpose)});
  return OrderRead::Ok;
}

Channel readChannel(const RecipeBlock& b, const Song& song, Errors& errors) {
  Channel c;
  c.name = b.name;
  // Counts across all order lines of the block, as a second order line adds to the first.
  std::size_t rows = 0;
  // Depends on the tempo and rows per beat already being read. At 120 beats per minute and 4 rows
  // per beat a row lasts 0.125 s, which allows 4800 rows.
  const auto maxRows = static_cast<std::size_t>(kMaxSongSeconds / rowSeconds(song));
  for (const RecipeEntry& e : b.entries) {
    if (e.key == "instrument") {
      c.instrument = findByName(song.instruments, e.value);
      if (c.instrument < 0) errors.push_back(lineError(e.line, fmt::format("unknown instrument '{}'", e.value)));
    } else if (e.key == "volume") {
      double v = 0;
      parseNumber(e.value, v) && v >= 0 && v <= kMaxLevel ? void(c.volume = v) : badValue(errors, e);
    } else if (e.key == "order") {
      std::string_view rest = e.value;
      while (true) {
        const auto start = rest.find_first_not_of(" \t");
        if (start == std::string_view::npos) break;
        rest = rest.substr(start);
        const auto end = rest.find_first_of(" \t");
        const std::string_view entry = rest.substr(0, end);
        const OrderRead r = readOrderEntry(entry, song, c.order, rows, maxRows);
        if (r == OrderRead::Bad) errors.push_back(lineError(e.line, fmt::format("bad order entry '{}'", entry)));
        // A bad entry is skipped and reading goes on, but a too long one ends this order line; a
        // shorter entry after it might fit, yet would play out of turn.
        if (r == OrderRead::TooLong) {
          errors.push_back(lineError(e.line, fmt::format("channel {}: '{}' makes the song longer than {} seconds; "
                                                         "the rest of the order left out",
                                                         c.name, entry, kMaxSongSeconds)));
          break;
        }
        if (end == std::string_view::npos) break;
        rest = rest.substr(end);
      }
    } else {
      errors.push_back(lineError(e.line, fmt::format("unknown channel setting '{}'", e.key)));
    }
  }
  if (c.order.empty()) errors.push_back(lineError(b.line, fmt::format("channel {} has no order", c.name)));
  return c;
}

// A plain note needs an instrument to sound with.
void checkChannelInstruments(const Song& song, Errors& errors) {
  for (const Channel& c : song.channels) {
    // A channel with an instrument can sound any plain note, so its rows need no search.
    if (c.instrument >= 0) continue;
    for (const OrderEntry& o : c.order)
      for (const Row& r : song.phrases[static_cast<std::size_t>(o.phrase)].rows)
        for (const Hit& h : r.hits)
          if (h.instrument < 0) {
            // The first such note ends the whole check, so only one channel is named even if
            // several have the problem. renderSong skips these hits.
            errors.push_back(fmt::format("channel {}: plain notes but no instrument", c.name));
            return;
          }
  }
}

// ---- rendering --------------------------------------------------------------------------
struct FlatRow {
  // Points into the song's phrases without owning the row, so the song must outlive the flat list
  // and stay unchanged meanwhile.
  const Row* row;
  int transpose;
};

std::vector<FlatRow> flatten(const Song& song, const Channel& c, int totalRows) {
  std::vector<FlatRow> flat;
  flat.reserve(static_cast<std::size_t>(totalRows));
  // Every pass has to add a row or the loop would not end: an empty order is tested here, and
  // empty phrases are kept out by readOrderEntry. A 16-row channel in a 40-row song plays twice in
  // full and then its first 8 rows.
  while (static_cast<int>(flat.size()) < totalRows && !c.order.empty())
    for (const OrderEntry& o : c.order)
      for (const Row& r : song.phrases[static_cast<std::size_t>(o.phrase)].rows)
        if (static_cast<int>(flat.size()) < totalRows) flat.push_back({&r, o.transpose});
  return flat;
}

// Rows from `i` to the channel's next Play or Release, going round the loop.
int gateRows(const std::vector<FlatRow>& flat, std::size_t i) {
  // With 8 rows and Play at rows 0 and 6, the note at 6 is held for 2 rows, up to row 0 of the
  // next pass. A channel's only event finds no other and is held for the full loop.
  const std::size_t n = flat.size();
  for (std::size_t k = 1; k < n; ++k)
    if (flat[(i + k) % n].row->kind != Row::Kind::Ring) return static_cast<int>(k);
  return static_cast<int>(n);
}

// Adds a note in runs that stop at the end of the buffer and go on from its start, as often as the
// note's length needs. In a mix of 100 samples, a 30-sample note starting at 90 fills 90 to 99 and
// then 0 to 19. The mix must not be empty, because the start is taken modulo its size.
void addLooped(std::vector<float>& mix, std::size_t start, const std::vector<float>& note, float gain) {
  const std::size_t n = mix.size();
  std::size_t at = start % n;
  std::size_t k = 0;
  while (k < note.size()) {
    const std::size_t run = std::min(note.size() - k, n - at);
    for (std::size_t j = 0; j < run; ++j) mix[at + j] += gain * note[k + j];
    k += run;
    at = 0;
  }
}

}  // namespace

Song parseSong(std::string_view text, std::vector<std::string>& errors) {
  Song song;
  const std::vector<RecipeBlock> blocks = readRecipeText(text);
  // The top block is the first in the list. Its tempo has to be known before readChannel works out
  // how many rows fit.
  readSongKeys(song, blocks.front(), errors);
  for (const std::string& line : blocks.front().body) errors.push_back(fmt::format("stray text '{}'", line));
  // Instruments first, then phrases, then channels: each may name the ones before.
  for (const std::string_view kind : {"instrument", "phrase", "channel"}) {
    for (std::size_t i = 1; i < blocks.size(); ++i) {
      const RecipeBlock& b = blocks[i];
      if (b.kind != kind) continue;
      // Names must be unique within instruments and within phrases, since findByName would never
      // reach a second one; the first block keeps the name. Channels are not looked up by name and
      // may share one.
      const bool taken = (kind == "instrument" && findByName(song.instruments, b.name) >= 0) ||
                         (kind == "phrase" && findByName(song.phrases, b.name) >= 0);
      if (b.name.empty() || taken) {
        errors.push_back(lineError(b.line, fmt::format("[{}] needs a name of its own", b.kind)));
        continue;
      }
      if (kind == "instrument") song.instruments.push_back(readInstrument(b, errors));
      else if (kind == "phrase") song.phrases.push_back(readPhrase(b, song, errors));
      else song.channels.push_back(readChannel(b, song, errors));
    }
  }
  // Kept apart from the three passes above, so an unknown block is reported once and not once per
  // pass.
  for (std::size_t i = 1; i < blocks.size(); ++i)
    if (blocks[i].kind != "instrument" && blocks[i].kind != "phrase" && blocks[i].kind != "channel")
      errors.push_back(lineError(blocks[i].line, fmt::format("unknown block [{}]", blocks[i].kind)));
  checkChannelInstruments(song, errors);
  if (songRows(song) == 0) errors.push_back("the song has no rows");
  return song;
}

// Counts the rows of each channel's order played once and takes the longest; 0 when there are no
// channels or all orders are empty.
int songRows(const Song& song) {
  int rows = 0;
  for (const Channel& c : song.channels) {
    int n = 0;
    for (const OrderEntry& o : c.order) n += static_cast<int>(song.phrases[static_cast<std::size_t>(o.phrase)].rows.size());
    rows = std::max(rows, n);
  }
  return rows;
}

// Divides by both settings, so neither may be zero; the ranges in readSongKeys see to that for a
// parsed song. A tempo of 120 with 4 rows per beat gives 0.125 s.
double rowSeconds(const Song& song) { return 60.0 / song.tempo / song.rowsPerBeat; }
double songSeconds(const Song& song) { return songRows(song) * rowSeconds(song); }

Pcm renderSong(const Song& song) {
  const int rows = songRows(song);
  const double rowLen = rowSeconds(song);
  // Rounded once for the whole loop. At tempo 92, 4 rows per beat and 32000 Hz a row is about
  // 5217.39 samples, so 64 rows make 333913; rounding each row first would lose 25 of them.
  const auto total = static_cast<std::size_t>(std::lround(rows * rowLen * song.rate));
  // Also protects addLooped, which cannot work on an empty mix.
  if (total == 0) return Pcm{song.rate, {}};
  std::vector<float> mix(total, 0.0f);
  // Drum hits, bass notes, whole chords come back many times: each distinct note (by
  // instrument, pitch and held length) is rendered once. The cache lives for this song only.
  std::map<std::tuple<int, double, std::size_t>, std::vector<float>> cache;
  // Channel volume is not part of the key but applied while mixing, so channels of different
  // loudness share a note. The returned reference stays valid as the cache grows, because std::map
  // does not move its elements.
  auto note = [&](int idx, double hz, double hold, std::size_t holdSamples) -> const std::vector<float>& {
    auto [it, fresh] = cache.try_emplace({idx, hz, holdSamples});
    if (fresh) {
      const Tone& tone = song.instruments[static_cast<std::size_t>(idx)].tone;
      it->second.resize(toneSamples(tone, hold, song.rate));
      renderTone(tone, hz, hold, song.rate, it->second);
    }
    return it->second;
  };

  for (const Channel& c : song.channels) {
    const std::vector<FlatRow> flat = flatten(song, c, rows);
    for (std::size_t i = 0; i < flat.size(); ++i) {
      if (flat[i].row->kind != Row::Kind::Play) continue;
      // The time until the channel's next event, used when the instrument sets no fixed hold.
      const double gate = gateRows(flat, i) * rowLen;
      for (const Hit& h : flat[i].row->hits) {
        const int idx = h.instrument >= 0 ? h.instrument : c.instrument;
        if (idx < 0) continue;
        const Instrument& inst = song.instruments[static_cast<std::size_t>(idx)];
        // Twelve semitones double the frequency: 440 Hz at +12 becomes 880. A hit without a pitch
        // of its own takes the instrument's note untransposed, so drums stay the same in a
        // transposed phrase.
        const double hz = h.frequency > 0 ? h.frequency * std::exp2(flat[i].transpose / 12.0) : inst.note;
        const double hold = inst.hold > 0 ? inst.hold : gate;
        const auto holdSamples = static_cast<std::size_t>(std::lround(hold * song.rate));
        // Worked out from the row number and not by adding up rounded row lengths, so channels do
        // not drift against each other.
        const auto start = static_cast<std::size_t>(std::lround(static_cast<double>(i) * rowLen * song.rate));
        addLooped(mix, start, note(idx, hz, hold, holdSamples), static_cast<float>(c.volume));
      }
    }
  }
  // Comes before the peak is measured, since echoes change how loud the mix gets.
  applyEcho(mix, song.rate, song.echo, true);
  // Every song is brought to the same peak, then set to its own volume: the player's music
  // setting then means the same for a quiet night tune and a busy boss fight.
  float peak = 0;
  for (float v : mix) peak = std::max(peak, std::abs(v));
  // A mix peaking at 1.9 with volume 0.8 gets a gain of 0.8 * 0.95 / 1.9 = 0.4, for a peak of
  // 0.76. A silent mix takes gain 0, which avoids dividing by zero.
  return toPcm(mix, song.rate, peak > 0 ? song.volume * kSongCeiling / peak : 0.0);
}

}  // namespace fw::audio
