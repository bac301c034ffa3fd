/*
 * Carries out clipboard, web page, text entry and cursor requests, through SDL or from remembered
 * state alone. useSdl() is asked anew on each call, so the route can change during a run when
 * headless is set or SDL video starts or stops. Text entry and cursor requests are remembered on
 * both routes, so their getters answer the same either way.
 */
#include "engine/input/os_services.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.hpp"

namespace fw::input {

OsServices::~OsServices() {
  // Shutting down SDL video takes its cursors with it, so the cursor is freed here only while
  // video still runs.
  if (ibeam_ != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_FreeCursor(static_cast<SDL_Cursor*>(ibeam_));
}

bool OsServices::useSdl() const { return !headless_ && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool OsServices::setOsByName(std::string_view name) {
  if (name == "desktop") {
    os_ = Os::Desktop;
  } else if (name == "android") {
    os_ = Os::Android;
  } else {
    // An unknown name leaves the current system as it was; the match is case-sensitive.
    log::debugf("input: unknown operating system \"{}\" (desktop or android)", name);
    return false;
  }
  return true;
}

// --- clipboard -------------------------------------------------------------------------------

std::string OsServices::clipboardText() const {
  if (!useSdl()) return clipboard_;
  char* text = SDL_GetClipboardText();  // "" (never null) when empty or on failure
  std::string out = text != nullptr ? text : "";
  // The text belongs to SDL and has to go back through SDL_free, after the copy is made.
  SDL_free(text);
  return out;
}

void OsServices::setClipboardText(const std::string& utf8) {
  if (!useSdl()) {
    clipboard_ = utf8;
    return;
  }
  if (SDL_SetClipboardText(utf8.c_str()) != 0) log::debugf("input: clipboard not set: {}", SDL_GetError());
}

// --- web pages ---------------------------------------------------------------------------------

bool OsServices::isOpenableUrl(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  // The address must be longer than the scheme, which also keeps the later look at url[8] in
  // range.
  if (url.size() <= scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  // No spaces or control characters anywhere: a browser would read them as a second
  // argument or a different address. The host must not be empty ("https:///x").
  bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
  return clean && url[scheme.size()] != '/';
}

bool OsServices::openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) {
    log::debugf("input: refused to open \"{}\": only https:// addresses are opened", url);
    return false;
  }
  // The view need not end in a null character, which SDL_OpenURL needs, so it is copied first.
  std::string u(url);
  bool ok = true;
  // A replaced opener goes first, even when headless. The headless branch leaves ok true, so the
  // address is still recorded, while a failed open keeps the earlier lastUrl_.
  if (opener_) {
    ok = opener_(u);
  } else if (!useSdl()) {
    log::debugf("input: headless, not opening {}", u);
  } else if (SDL_OpenURL(u.c_str()) != 0) {
    log::debugf("input: could not open {}: {}", u, SDL_GetError());
    ok = false;
  }
  if (ok) lastUrl_ = std::move(u);
  return ok;
}

// --- on-screen keyboard ----------------------------------------------------------------------

void OsServices::startTextInput() {
  // The flag is set without SDL as well, since onScreenKeyboardShown() reads it.
  textInput_ = true;
  if (useSdl()) SDL_StartTextInput();
}

void OsServices::stopTextInput() {
  textInput_ = false;
  if (useSdl()) SDL_StopTextInput();
}

// --- system cursor -----------------------------------------------------------------------------

void OsServices::setSystemCursor(SystemCursor c) {
  cursor_ = c;
  if (!useSdl()) return;
  if (c == SystemCursor::Hidden) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  // The default shape is the fallback when the I-beam cannot be created.
  SDL_Cursor* shape = SDL_GetDefaultCursor();
  if (c == SystemCursor::IBeam) {
    if (ibeam_ == nullptr) ibeam_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    if (ibeam_ != nullptr) shape = static_cast<SDL_Cursor*>(ibeam_);
  }
  if (shape != nullptr) SDL_SetCursor(shape);
  // Undoes an earlier Hidden, as setting a shape does not show the cursor.
  SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace fw::input
