#pragma once
// SaveDocument: a set of declared, typed values with defaults, stored in one ".ssave" file
// of the storage area.
//
// File layout:
//   0   6  "SSAVE\0"          magic
//   6   6  "1.4.0\0"          format version (any version text is read the same way)
//   12  1  protection mode    0 plain JSON body (the only mode written), 1 Base64 of it
//   13 51  zeros
//   64  .. body: one JSON object with a member for every declared key
//
// Values are handed out, not copied: a record or array taken with get() is the document's
// own, so editing it edits the document. The file name is prefix + name + ".ssave"; a load
// given a prefix keeps it for every later save and load.
//
// Robustness beyond the plain format:
//   - saves are atomic (a crash leaves the old file or the new one) and never follow a
//     link (see files::writeBinary);
//   - a file larger than kMaxFileBytes is refused before it is read;
//   - no save is written over a file without a copy kept first, as "<file>.bad-<n>" or
//     "<file>.previous-<n>" (n from 1, never replacing an earlier copy), when the file:
//       was refused by load() (damaged, too large, or a link standing in its place: the
//         link itself is moved aside, what it points to is never touched),
//       loaded with some members refused (a wrong type), so the write would lose them,
//       loaded with members that the game mended after the load (markMended: a value of
//         the right type that the game could not use as it was), for the same reason,
//       was neither loaded nor written by this document (another run's save, written
//         over by a new game);
//     the copy is made before the first save only; later saves replace the file;
//   - every refusal is one debug line; nothing throws except get/set of a key the
//     document does not declare, which is a programming error.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/value.hpp"

namespace fw {

// Thrown by get/set of a key the document does not declare.
class UndeclaredKey : public std::out_of_range {
 public:
  explicit UndeclaredKey(const std::string& key);
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

class SaveDocument {
 public:
  enum class Type : std::uint8_t { Text, Number, Flag, Record, Array, Binary };

  static constexpr std::string_view kExtension = ".ssave";
  static constexpr std::size_t kHeaderSize = 64;
  // The largest file load() reads. A new game's save is under 5 KB, one with every list
  // grown far past what the game offers under 50 KB, the settings with hundreds of
  // accounts about as much; 4 MiB leaves some 90 times the largest, while a file
  // inflated to fill memory is refused before a byte of it is read.
  static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

  explicit SaveDocument(std::string name);
  SaveDocument(SaveDocument&&) = default;
  SaveDocument& operator=(SaveDocument&&) = default;
  SaveDocument(const SaveDocument&) = delete;
  SaveDocument& operator=(const SaveDocument&) = delete;

  // Declares a key; the default must be of the key's type (a flag's default is a bool, a
  // binary block's a Base64 text). Declaring a key twice or a mistyped default throws
  // std::invalid_argument.
  SaveDocument& declare(std::string key, Type type, Value defaultValue);

  // The current value; the value itself, not a copy. An unset key's default is stored as a
  // fresh copy on first get (as if set), so a record or array edited in place never
  // changes the declared default that a later new game starts from.
  Value get(std::string_view key) const;
  // Stores a value of the key's type; a flag key also takes a number (true when >= 1).
  // Anything else is refused with a debug line and the current value stays.
  SaveDocument& set(std::string_view key, Value value);
  // Binary blocks, stored as Base64 text.
  std::vector<std::uint8_t> getBinary(std::string_view key) const;
  SaveDocument& setBinary(std::string_view key, std::span<const std::uint8_t> bytes);

  // Writes the file; false (with a debug line) when it could not be written.
  bool save();
  // Reads the file. False when it is missing (silently) or refused (with a debug line);
  // a refused file changes no value. A member of the wrong type is refused alone (its
  // debug line, the key keeps its value) and the rest is taken: true, with the key in
  // refusedKeys().
  bool load();
  bool load(std::string prefix);
  // Sets the file prefix for later saves and loads without reading anything.
  void setPrefix(std::string prefix) { prefix_ = std::move(prefix); }

  const std::string& name() const { return name_; }
  const std::string& prefix() const { return prefix_; }
  std::uint8_t mode() const { return mode_; }
  std::string fileName() const;  // relative to the storage area
  bool declares(std::string_view key) const { return index_.find(key) != index_.end(); }
  std::vector<std::string> keys() const;  // in declaration order
  Type typeOf(std::string_view key) const;

  // The whole file as save() writes it (header and body).
  std::vector<std::uint8_t> encode() const;
  // Takes a whole file's bytes as load() does; false with `reason` when refused.
  bool decode(std::span<const std::uint8_t> file, std::string& reason);
  // The members the last decode refused for their type, in file order, then those marked
  // mended since.
  const std::vector<std::string>& refusedKeys() const { return refusedKeys_; }
  // The game took the key's loaded value but had to correct it (a name it does not know, a
  // grid fitted cell by cell): the key counts as refused, so the file as loaded is kept
  // aside before the next save writes over it. Only between a load and the next save (a
  // value corrected later is no longer the file's); a debug line says so once a file.
  void markMended(std::string_view key);

  // After a load that refused the whole file: keeps that file aside at once, as the first
  // save would ("<file>.bad-<n>"), so the player can be told where it is. The file stays in
  // place and is from then on this document's own: the first save replaces it without a
  // second copy. A file already kept as an earlier copy of the same file (the same file
  // refused again) is not kept twice. Answers where the refused file is now kept untouched,
  // relative to the storage area: the copy, or the file itself when no copy could be made
  // (a debug line). nullopt when the last load refused no whole file.
  std::optional<std::string> keepRefusedFileAside();

  static const char* typeName(Type t);

 private:
  struct Entry {
    std::string key;
    Type type;
    Value defaultValue;
    mutable std::optional<Value> current;  // empty until set, loaded or first read
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  const Entry& entry(std::string_view key) const;
  Entry& entry(std::string_view key);
  static bool accepts(Type type, const Value& v);
  // Stores a value as set() does; false (with the debug line) when refused.
  bool assign(Entry& e, Value value);
  bool keepFileAside(const std::string& file, std::string& error);

  std::string name_;
  std::string prefix_;
  std::uint8_t mode_ = 0;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
  // The file name of the last file that load() refused, wholly or some members, until a
  // save keeps it aside or a later load of it succeeds in full.
  std::string refusedFile_;
  // The file this document last loaded or saved: a file by another name, or a file that
  // appeared where none was, belongs to someone else and is kept before it is replaced.
  std::string ownFile_;
  std::vector<std::string> refusedKeys_;
  bool wholeFileRefused_ = false;  // the last load refused the file as a whole
  bool loadedSinceSave_ = false;   // the file on disk is still the one the last load read
};

}  // namespace fw
