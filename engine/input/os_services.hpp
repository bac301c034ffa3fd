#pragma once
// What the game asks of the operating system besides input: which system it runs on,
// clipboard text, opening a web page, the on-screen keyboard and the system mouse cursor.
//
// With SDL's video running these go through SDL; headless (the runner sets it, and so does
// any run where SDL video was never started) the clipboard lives in the process, web pages
// are only recorded and the cursor shape is only remembered, so scripted runs behave the
// same without touching the desktop.
#include <functional>
#include <string>
#include <string_view>

namespace fw::input {

enum class Os { Desktop, Android };

enum class SystemCursor { Default, Hidden, IBeam };

class OsServices {
 public:
  OsServices() = default;
  ~OsServices();
  OsServices(const OsServices&) = delete;
  OsServices& operator=(const OsServices&) = delete;

  // The runner's --os flag: "android" runs the Android paths on a desktop.
  void setOs(Os os) { os_ = os; }
  Os os() const { return os_; }
  bool isAndroid() const { return os_ == Os::Android; }
  // Answers false (and a debug line) for a name other than "desktop" or "android".
  bool setOsByName(std::string_view name);

  void setHeadless(bool headless) { headless_ = headless; }
  bool headless() const { return headless_; }

  // --- clipboard ---------------------------------------------------------------------------
  std::string clipboardText() const;
  void setClipboardText(const std::string& utf8);
  bool hasClipboardText() const { return !clipboardText().empty(); }

  // --- web pages ---------------------------------------------------------------------------
  // Opens an https:// address in the browser (never through a shell). Any other address is
  // refused with a debug line. Answers whether the page was handed on.
  bool openUrl(std::string_view url);
  static bool isOpenableUrl(std::string_view url);
  // Replaces the browser (tests); the default is SDL_OpenURL, or recording only when headless.
  void setUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
  // The last address handed on (what a headless run "opened").
  const std::string& lastOpenedUrl() const { return lastUrl_; }

  // --- on-screen keyboard ------------------------------------------------------------------
  // Text entry on: SDL sends typed characters, and on Android the on-screen keyboard shows.
  void startTextInput();
  void stopTextInput();
  bool textInputActive() const { return textInput_; }
  // What the game reads to make room for the keyboard: shown only on Android.
  bool onScreenKeyboardShown() const { return textInput_ && isAndroid(); }

  // --- system cursor -------------------------------------------------------------------------
  void setSystemCursor(SystemCursor c);
  SystemCursor systemCursor() const { return cursor_; }

 private:
  bool useSdl() const;
  Os os_ = Os::Desktop;
  bool headless_ = false;
  std::string clipboard_;
  std::string lastUrl_;
  std::function<bool(const std::string&)> opener_;
  bool textInput_ = false;
  SystemCursor cursor_ = SystemCursor::Default;
  void* ibeam_ = nullptr;  // SDL_Cursor*, made on first use
};

}  // namespace fw::input
