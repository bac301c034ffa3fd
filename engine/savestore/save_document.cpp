// SaveDocument: declarations and typed access, then the file (encode/save, decode/load).
#include "engine/savestore/save_document.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/json.hpp"
#include "engine/files/paths.hpp"
#include "engine/savestore/base64.hpp"

namespace fw {

namespace {

constexpr char kMagic[] = "SSAVE";
constexpr char kVersion[] = "1.4.0";

// Every line of the store starts with the same marker and label, so they stand out on
// the development console.
template <typename... Args>
void note(fmt::format_string<Args...> f, Args&&... args) {
  log::debugf("########## savestore {}", fmt::format(f, std::forward<Args>(args)...));
}

// The zero-terminated text starting at `from`, if it ends before `limit`.
std::optional<std::string_view> cString(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t limit) {
  limit = std::min(limit, bytes.size());
  for (std::size_t i = from; i < limit; ++i)
    if (bytes[i] == 0) return std::string_view(reinterpret_cast<const char*>(bytes.data()) + from, i - from);
  return std::nullopt;
}

}  // namespace

UndeclaredKey::UndeclaredKey(const std::string& key)
    : std::out_of_range("save document: undeclared key \"" + key + "\""), key_(key) {}

SaveDocument::SaveDocument(std::string name) : name_(std::move(name)) {}

// ---------------------------------------------------------------------------------------
// Declarations and typed access

const char* SaveDocument::typeName(Type t) {
  switch (t) {
    case Type::Text: return "text";
    case Type::Number: return "number";
    case Type::Flag: return "flag";
    case Type::Record: return "record";
    case Type::Array: return "array";
    case Type::Binary: return "binary";
  }
  return "?";
}

bool SaveDocument::accepts(Type type, const Value& v) {
  switch (type) {
    case Type::Text: return v.isString();
    case Type::Number: return v.isReal();
    case Type::Flag: return v.isBool();
    case Type::Record: return v.isRecord();
    case Type::Array: return v.isArray();
    case Type::Binary: return v.isString() && base64::decode(v.str()).has_value();
  }
  return false;
}

SaveDocument& SaveDocument::declare(std::string key, Type type, Value defaultValue) {
  if (declares(key)) throw std::invalid_argument("save document: key \"" + key + "\" declared twice");
  if (!accepts(type, defaultValue))
    throw std::invalid_argument("save document: default of \"" + key + "\" is not a " + typeName(type));
  index_.emplace(key, entries_.size());
  entries_.push_back(Entry{std::move(key), type, std::move(defaultValue), std::nullopt});
  return *this;
}

const SaveDocument::Entry& SaveDocument::entry(std::string_view key) const {
  auto it = index_.find(key);
  if (it == index_.end()) throw UndeclaredKey(std::string(key));
  return entries_[it->second];
}

SaveDocument::Entry& SaveDocument::entry(std::string_view key) {
  return const_cast<Entry&>(std::as_const(*this).entry(key));
}

Value SaveDocument::get(std::string_view key) const {
  const Entry& e = entry(key);
  if (!e.current) e.current = e.defaultValue.deepCopy();
  return *e.current;
}

bool SaveDocument::assign(Entry& e, Value value) {
  // A flag also takes a number, as older files and scripts store flags as 0/1.
  if (e.type == Type::Flag && value.isReal()) value = Value(value.real() >= 1.0);
  if (!accepts(e.type, value)) {
    note("Tried to set the value of {} to something other than it's type. Ignoring request.", e.key);
    return false;
  }
  e.current = std::move(value);
  return true;
}

SaveDocument& SaveDocument::set(std::string_view key, Value value) {
  assign(entry(key), std::move(value));
  return *this;
}

std::vector<std::uint8_t> SaveDocument::getBinary(std::string_view key) const {
  const Entry& e = entry(key);
  if (e.type != Type::Binary) return {};
  return base64::decode(get(key).str()).value_or(std::vector<std::uint8_t>{});
}

SaveDocument& SaveDocument::setBinary(std::string_view key, std::span<const std::uint8_t> bytes) {
  return set(key, Value(base64::encode(bytes)));
}

std::string SaveDocument::fileName() const { return prefix_ + name_ + std::string(kExtension); }

std::vector<std::string> SaveDocument::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_) out.push_back(e.key);
  return out;
}

SaveDocument::Type SaveDocument::typeOf(std::string_view key) const { return entry(key).type; }

// ---------------------------------------------------------------------------------------
// Writing

std::vector<std::uint8_t> SaveDocument::encode() const {
  Value body = Value::record();
  for (const Entry& e : entries_) body.rec().set(e.key, e.current ? *e.current : e.defaultValue);
  const std::string json = files::toJson(body);

  std::vector<std::uint8_t> out(kHeaderSize + json.size(), 0);
  std::memcpy(out.data(), kMagic, sizeof kMagic);        // with its zero byte
  std::memcpy(out.data() + 6, kVersion, sizeof kVersion);  // with its zero byte
  out[12] = mode_;
  std::memcpy(out.data() + kHeaderSize, json.data(), json.size());
  return out;
}

// Keeps what stands where the file goes before a save replaces it, if it is not this
// document's own (see the header). True when nothing needed keeping or the copy is made.
bool SaveDocument::keepFileAside(const std::string& file, std::string& error) {
  auto path = files::storagePath(file);
  if (!path) return true;
  const files::EntryKind kind = files::entryKind(*path);
  if (kind == files::EntryKind::Missing || kind == files::EntryKind::Folder) return true;

  const char* what = nullptr;
  const char* tag = "bad";
  if (kind != files::EntryKind::File) {
    what = kind == files::EntryKind::Link ? "the link found in place of the file"
                                          : "the entry found in place of the file";
  } else if (refusedFile_ == file) {
    what = refusedKeys_.empty() ? "the unreadable file" : "the file with refused members";
  } else if (ownFile_ != file) {
    what = "the save of another run";
    tag = "previous";
  } else {
    return true;
  }
  std::filesystem::path aside;
  if (auto r = files::keepAside(*path, tag, &aside); !r) {
    error = std::string("cannot keep ") + what + " aside: " + r.error;
    return false;
  }
  note("kept {} aside as: {}", what, aside.lexically_relative(files::storageRoot()).generic_string());
  return true;
}

bool SaveDocument::save() {
  const std::string file = fileName();
  auto path = files::storagePath(file);
  if (!path) {
    note("error saving file \"{}\" | the name leaves the storage area", file);
    return false;
  }
  // The file there may be the player's only copy of a damaged save, or another run's:
  // keep it rather than overwrite it. If that fails, write nothing.
  std::string error;
  if (!keepFileAside(file, error)) {
    note("error saving file \"{}\" | {}", file, error);
    return false;
  }
  // Kept or never needing it: from here on the file is this document's own, even if the
  // write below fails, so a retry keeps no second copy.
  refusedFile_.clear();
  ownFile_ = file;
  loadedSinceSave_ = false;
  if (auto r = files::writeBinary(*path, encode()); !r) {
    note("error saving file \"{}\" | {}", file, r.error);
    return false;
  }
  note("saved file to: {}", file);
  return true;
}

// ---------------------------------------------------------------------------------------
// Reading

bool SaveDocument::decode(std::span<const std::uint8_t> file, std::string& reason) {
  auto magic = cString(file, 0, kHeaderSize);
  if (!magic || *magic != kMagic) {
    reason = "not a save file (no SSAVE header)";
    return false;
  }
  if (file.size() < kHeaderSize) {
    reason = fmt::format("truncated: {} bytes, shorter than the {}-byte header", file.size(), kHeaderSize);
    return false;
  }
  // Any version text is read alike; the mode byte follows its terminator.
  auto version = cString(file, magic->size() + 1, kHeaderSize - 1);
  if (!version) {
    reason = "damaged header (version text not terminated)";
    return false;
  }
  const std::uint8_t mode = file[magic->size() + 1 + version->size() + 1];

  std::string_view body(reinterpret_cast<const char*>(file.data()) + kHeaderSize, file.size() - kHeaderSize);
  // Some writers end the body with a zero byte; it is not part of the JSON.
  while (!body.empty() && body.back() == '\0') body.remove_suffix(1);
  if (body.empty()) {
    reason = "no body after the header";
    return false;
  }
  std::string text;
  if (mode == 1) {
    auto bytes = base64::decode(body);
    if (!bytes) {
      reason = "body is not Base64 text";
      return false;
    }
    text.assign(bytes->begin(), bytes->end());
  } else if (mode == 2) {
    reason = "protection mode 2 is not supported";
    return false;
  } else {
    text.assign(body);
  }

  std::string jsonError;
  Value doc = files::parseJsonQuiet(text, &jsonError);
  if (!jsonError.empty()) {
    reason = "body is not JSON: " + jsonError;
    return false;
  }
  if (!doc.isRecord()) {
    reason = fmt::format("body is not a JSON object but {}", Value::kindName(doc.kind()));
    return false;
  }
  // A file naming a key this document does not know belongs to something else: take none
  // of it, not even the members before that key.
  for (const auto& [key, value] : doc.rec()) {
    if (!declares(key)) {
      reason = fmt::format("undeclared key \"{}\"", key);
      return false;
    }
  }
  refusedKeys_.clear();
  for (const auto& [key, value] : doc.rec())
    if (!assign(entry(key), value)) refusedKeys_.push_back(key);
  return true;
}

bool SaveDocument::load(std::string prefix) {
  prefix_ = std::move(prefix);
  return load();
}

bool SaveDocument::load() {
  const std::string file = fileName();
  auto path = files::storagePath(file);
  if (!path) {
    note("error loading file \"{}\" | the name leaves the storage area", file);
    return false;
  }
  refusedKeys_.clear();
  wholeFileRefused_ = false;
  const files::EntryKind kind = files::entryKind(*path);
  if (kind == files::EntryKind::Missing || kind == files::EntryKind::Folder) return false;

  // Read through no link and only up to the limit, so an inflated file costs a stat.
  std::string reason;
  auto bytes = files::readRegularFile(*path, kMaxFileBytes, &reason);
  if (bytes && decode(*bytes, reason)) {
    ownFile_ = file;
    loadedSinceSave_ = true;
    note("loaded file : {}", file);
    if (refusedKeys_.empty()) {
      if (refusedFile_ == file) refusedFile_.clear();
    } else {
      // The refused members are lost from the next save: keep the file as it is first.
      refusedFile_ = file;
      note("{} member(s) of \"{}\" refused, first \"{}\": the file is kept aside before it is written over",
           refusedKeys_.size(), file, refusedKeys_.front());
    }
    return true;
  }
  refusedFile_ = file;
  wholeFileRefused_ = true;
  note("error loading file \"{}\" | {}", file, reason);
  return false;
}

void SaveDocument::markMended(std::string_view key) {
  (void)entry(key);  // an undeclared key is a programming error here too
  if (!loadedSinceSave_) return;
  if (std::find(refusedKeys_.begin(), refusedKeys_.end(), key) != refusedKeys_.end()) return;
  const std::string file = fileName();
  if (refusedKeys_.empty() || refusedFile_ != file)
    note("\"{}\" of \"{}\" was mended after loading: the file is kept aside before it is written over", key, file);
  refusedKeys_.emplace_back(key);
  refusedFile_ = file;
}

std::optional<std::string> SaveDocument::keepRefusedFileAside() {
  const std::string file = fileName();
  if (!wholeFileRefused_ || refusedFile_ != file) return std::nullopt;
  auto path = files::storagePath(file);
  if (!path) return std::nullopt;
  const files::EntryKind kind = files::entryKind(*path);
  if (kind == files::EntryKind::Missing || kind == files::EntryKind::Folder) return std::nullopt;
  auto relative = [](const std::filesystem::path& p) {
    return p.lexically_relative(files::storageRoot()).generic_string();
  };
  // The same file refused again: an earlier copy of it (a hard link to it) is its keeping.
  if (kind == files::EntryKind::File) {
    for (int n = 1; n <= 9999; ++n) {
      std::filesystem::path earlier = *path;
      earlier += ".bad-" + std::to_string(n);
      if (files::entryKind(earlier) == files::EntryKind::Missing) break;
      std::error_code ec;
      if (std::filesystem::equivalent(earlier, *path, ec)) {
        refusedFile_.clear();
        ownFile_ = file;
        return relative(earlier);
      }
    }
  }
  std::filesystem::path aside;
  if (auto r = files::keepAside(*path, "bad", &aside); !r) {
    note("cannot keep the unreadable file \"{}\" aside: {}", file, r.error);
    return file;
  }
  note("kept the unreadable file aside as: {}", relative(aside));
  refusedFile_.clear();
  ownFile_ = file;
  return relative(aside);
}

}  // namespace fw
