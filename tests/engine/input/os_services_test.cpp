// Operating-system services: web pages only over https, the in-process clipboard of a
// headless run, and the on-screen keyboard flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/input/os_services.hpp"

using fw::input::Os;
using fw::input::OsServices;
using fw::input::SystemCursor;

// Checks OsServices without touching a real browser or clipboard. The address cases swap in an
// opener that records what it is given, while the other tests use headless mode or switch the
// operating system by name. Log captures confirm the refusals and the pages that were not opened.
struct UrlCase {
  const char* url;
  bool opens;
};

class OpenUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenUrl, OnlyHttpsAddressesReachTheBrowser) {
  OsServices os;
  std::vector<std::string> opened;
  // The opener's return value is what makes openUrl report success, and the vector shows whether
  // it was called at all.
  os.setUrlOpener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  fw::log::LogCapture cap;
  const UrlCase& c = GetParam();
  EXPECT_EQ(os.openUrl(c.url), c.opens);
  if (c.opens) {
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], c.url);
    EXPECT_EQ(os.lastOpenedUrl(), c.url);
  } else {
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(cap.contains("refused to open"));
  }
}

// White space is refused wherever it stands: in front, in the middle or as a line break.
INSTANTIATE_TEST_SUITE_P(Addresses, OpenUrl,
                         ::testing::Values(UrlCase{"https://store.example.com/fizzlewick", true},
                                           UrlCase{"HTTPS://example.com", true},
                                           UrlCase{"http://example.com", false},
                                           UrlCase{"https://", false},       // no host
                                           UrlCase{"https:///etc", false},   // empty host
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"https://a.com/ rm -rf", false},  // a space splits it
                                           UrlCase{"https://a.com/\nx", false},
                                           UrlCase{" https://a.com", false},
                                           UrlCase{"", false}));

TEST(OsServices, HeadlessRunsRecordPagesAndKeepTheClipboardInTheProcess) {
  OsServices os;
  os.setHeadless(true);
  fw::log::LogCapture cap;
  // A page that is only logged still counts as opened for the caller.
  EXPECT_TRUE(os.openUrl("https://example.com"));
  EXPECT_TRUE(cap.contains("not opening https://example.com"));
  EXPECT_FALSE(os.hasClipboardText());
  os.setClipboardText("珍珠奶茶");
  EXPECT_EQ(os.clipboardText(), "珍珠奶茶");
  os.setSystemCursor(SystemCursor::IBeam);
  EXPECT_EQ(os.systemCursor(), SystemCursor::IBeam);
}

TEST(OsServices, TheOnScreenKeyboardShowsOnlyOnAndroid) {
  OsServices os;
  os.startTextInput();
  EXPECT_TRUE(os.textInputActive());
  EXPECT_FALSE(os.onScreenKeyboardShown());
  EXPECT_TRUE(os.setOsByName("android"));
  EXPECT_TRUE(os.isAndroid());
  // Text input was started before the switch to Android, so the flag is worked out from the
  // current system and not fixed when input starts.
  EXPECT_TRUE(os.onScreenKeyboardShown());
  os.stopTextInput();
  EXPECT_FALSE(os.onScreenKeyboardShown());
  fw::log::LogCapture cap;
  EXPECT_FALSE(os.setOsByName("ios"));
  // An unknown name leaves the earlier choice in place.
  EXPECT_TRUE(os.isAndroid());
  EXPECT_TRUE(cap.contains("unknown operating system"));
}
