/*
 * Keeps the opened fonts in a list indexed by id and maps names to those ids. Slot 0 is filled by
 * the constructor, and both unknown names and out-of-range ids resolve to it. Opening tries the
 * requested file, then the default file, then boxes, so each entry holds a usable font.
 */
#include "engine/text/font_library.hpp"

#include "engine/core/log.hpp"

namespace fw {

FontLibrary::FontLibrary(FontSpec defaultFont) : defaultSpec_(std::move(defaultFont)) {
  Entry e{defaultSpec_, Font::open(defaultSpec_.path, defaultSpec_.pixelSize, defaultSpec_.smooth)};
  if (!e.font) {
    log::debugf("default font '{}' did not open: text is drawn as boxes", defaultSpec_.path);
    e.font = Font::boxes(defaultSpec_.pixelSize);
  }
  fonts_.push_back(std::move(e));
}

std::unique_ptr<Font> FontLibrary::openOrFallback(const std::string& name, const FontSpec& fontSpec) {
  if (auto f = Font::open(fontSpec.path, fontSpec.pixelSize, fontSpec.smooth)) return f;
  log::debugf("font {}: '{}' did not open; using the default font at {} px", name, fontSpec.path,
              fontSpec.pixelSize);
  // Keeps the requested pixel size but takes the smoothing setting that belongs to the default
  // file.
  if (auto f = Font::open(defaultSpec_.path, fontSpec.pixelSize, defaultSpec_.smooth)) return f;
  return Font::boxes(fontSpec.pixelSize);
}

bool FontLibrary::add(const std::string& name, const FontSpec& fontSpec) {
  auto font = openOrFallback(name, fontSpec);
  // fromFile() alone is not enough, since the default file may have been opened instead; the path
  // tells the two apart.
  const bool opened = font->fromFile() && font->path() == fontSpec.path;
  // A replaced font gets a new id, so glyphs cached for the old one are never mixed in.
  fonts_.push_back({fontSpec, std::move(font)});
  // Only the name moves to the new entry. The old one stays in the list, so ids handed out earlier
  // still refer to the same font.
  names_[name] = static_cast<FontId>(fonts_.size() - 1);
  return opened;
}

FontId FontLibrary::find(std::string_view name) const {
  if (name.empty()) return defaultFont();
  if (auto it = names_.find(name); it != names_.end()) return it->second;
  // insert() reports true only for a new name, so each unknown name is logged once.
  if (reportedNames_.insert(std::string(name)).second) {
    log::debugf("unknown font '{}': using the default font", name);
  }
  return defaultFont();
}

const Font& FontLibrary::font(FontId id) const {
  if (id < 0 || id >= static_cast<FontId>(fonts_.size())) id = defaultFont();
  return *fonts_[static_cast<std::size_t>(id)].font;
}

const FontSpec& FontLibrary::fontSpec(FontId id) const {
  if (id < 0 || id >= static_cast<FontId>(fonts_.size())) id = defaultFont();
  // This refers into the vector itself, so a later add() may invalidate it; a Font reference
  // survives because the font is held by pointer.
  return fonts_[static_cast<std::size_t>(id)].fontSpec;
}

const Font* FontLibrary::fallbackFace(int pixelSize) const {
  auto it = fallbacks_.find(pixelSize);
  if (it == fallbacks_.end()) {
    // A failed open is stored as null too, so the file is not tried again for every missing
    // character.
    it = fallbacks_.emplace(pixelSize, Font::open(defaultSpec_.path, pixelSize, defaultSpec_.smooth)).first;
  }
  return it->second.get();
}

const Font& FontLibrary::glyphSource(FontId id, char32_t cp) const {
  const Font& own = font(id);
  if (own.hasGlyph(cp)) return own;
  const Font* fallback = fallbackFace(own.metrics().pixelSize);
  if (fallback && fallback->hasGlyph(cp)) return *fallback;
  // Neither face has the character, so the font's own missing-glyph symbol is drawn.
  return own;
}

}  // namespace fw
