#pragma once
// Fonts by name. The game registers each of its fonts (a file and a pixel size) under the
// name its texts use, and picks one per language by name. Nothing here fails loudly: a
// font file that does not open is a debug line and the default font's file at the same
// pixel size (or boxes, if even that is missing); an unknown name is a debug line and the
// default font. Characters a font lacks come from the default font at the same size.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.hpp"

namespace fw {

using FontId = int;

struct FontSpec {
  std::string path;
  int pixelSize = 16;
  bool smooth = false;  // keep anti-aliasing (not for pixel fonts)
};

class FontLibrary {
 public:
  // Unifont: covers Latin, kana and every CJK ideograph, crisp at 16 and 32 px.
  static constexpr const char* kUnifontPath = "/usr/share/fonts/opentype/unifont/unifont.otf";
  static constexpr const char* kUnifontJapanesePath = "/usr/share/fonts/opentype/unifont/unifont_jp.otf";

  explicit FontLibrary(FontSpec defaultFont = {kUnifontPath, 16, false});
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Registers (or replaces) a named font. Returns false when its file did not open and a
  // fallback was put in its place.
  bool add(const std::string& name, const FontSpec& fontSpec);

  bool has(std::string_view name) const { return names_.find(name) != names_.end(); }

  // The font of that name; "" or an unknown name gives the default font.
  FontId find(std::string_view name) const;

  FontId defaultFont() const { return 0; }
  const Font& font(FontId id) const;
  const FontSpec& fontSpec(FontId id) const;

  // The font that draws `cp` for text set in `id`: the font itself, or the default
  // face at the same pixel size when the font lacks the character.
  const Font& glyphSource(FontId id, char32_t cp) const;

 private:
  struct Entry {
    FontSpec fontSpec;
    std::unique_ptr<Font> font;
  };
  std::unique_ptr<Font> openOrFallback(const std::string& name, const FontSpec& fontSpec);
  const Font* fallbackFace(int pixelSize) const;

  FontSpec defaultSpec_;
  std::vector<Entry> fonts_;  // index = FontId; entry 0 is the default font
  std::map<std::string, FontId, std::less<>> names_;
  mutable std::map<int, std::unique_ptr<Font>> fallbacks_;  // default face by pixel size
  mutable std::set<std::string, std::less<>> reportedNames_;
};

}  // namespace fw
