// The text field: editing and history in characters (Chinese and Japanese included), caret
// keys and their repeat, pointer placement and drag selection, clipboards and the secret
// field, focus, the wheel and the Android keyboard. The default font is Unifont at 16 px:
// Latin letters 8 pixels wide, CJK characters 16.
#include <string>
#include <vector>

#include "engine/input/keycodes.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/ui/widgets/obj_input_textbox.hpp"
#include "widget_fixture.hpp"

namespace wtest {
namespace {

namespace vk = fw::input::vk;
using fw::game::obj_input_textbox;

// The text area of every field here: (100, 100), 240 x 40.
constexpr double kX = 100, kY = 100, kW = 240, kH = 40;

// Each test builds its fields in the runtime and drives them with the base fixture's input
// helpers. Each helper runs one or two whole frames, so its effect can be checked as soon as it
// returns. Tests then read the field's state directly: curt.cu is the caret, curt.se the other end
// of the selection (-1 for none), curt.hr the undo records and curt.fo the focus.
class TextFieldTest : public WidgetWorld {
 protected:
  // A second field in the same test needs its own y, since x and size are fixed. A maxLength of 0
  // means no limit. The callback captures the fixture and appends to one list, so texts from
  // several fields would mix there.
  obj_input_textbox* field(const std::string& text = "", double maxLength = 0, double y = kY) {
    return fw::game::textbox_create(kX, y, kW, kH, text, "", maxLength, "",
                                    [this](const std::string& t) { entered.push_back(t); });
  }
  // Focuses the field with a click right of its text, which puts the caret at the end.
  void focus(obj_input_textbox* f) { clickAt(kX + kW - 1, f->drawing.sy + kH / 2); }
  // The modifier and the key go down in one frame and come up in the next, so a call takes two
  // frames.
  void ctrl(char key) { chord(vk::Control, vk::letter(key)); }
  void shift(int key) { chord(vk::Shift, key); }
  std::vector<std::string> entered;
};

TEST_F(TextFieldTest, InitialTextPutsTheCaretAfterItAndCannotBeUndone) {
  for (const std::string text : {"abc", "你好世界", "こんにちは"}) {
    SCOPED_TRACE(text);
    obj_input_textbox* f = field(text);
    focus(f);
    ctrl('Z');
    EXPECT_EQ(f->text(), text);
    // The click landed right of the last character, so the caret is at the character count, not
    // the byte count: 4 for 你好世界.
    EXPECT_EQ(f->curt.cu, f->length());
    // The initial text is itself the first record, which is why the undo above had nothing to go
    // back to.
    EXPECT_EQ(f->curt.hr.size(), 1u);
    // The next round places its field on the same rectangle, so this one has to go first.
    rt.destroy(f->id());
  }
}

TEST_F(TextFieldTest, EachTypedCharacterIsOneStepOfUndoAndRedo) {
  const std::vector<std::vector<std::string>> inputs = {{"x", "y", "z"}, {"日", "本", "語"}, {"か", "な", "カ"}};
  for (const auto& chars : inputs) {
    obj_input_textbox* f = field();
    focus(f);
    std::string all;
    for (const std::string& c : chars) {
      type(c);
      all += c;
    }
    SCOPED_TRACE(all);
    EXPECT_EQ(f->text(), all);
    EXPECT_EQ(f->length(), 3);
    // The empty start plus one record for each of the three characters.
    EXPECT_EQ(f->curt.hr.size(), 4u);
    for (int i = 0; i < 4; ++i) ctrl('Z');  // the fourth finds nothing older
    EXPECT_EQ(f->text(), "");
    // Three redos restore the text and the fourth finds nothing newer.
    for (int i = 0; i < 4; ++i) ctrl('Y');
    EXPECT_EQ(f->text(), all);
    EXPECT_EQ(f->curt.cu, 3);
    rt.destroy(f->id());
  }
}

// Caret moves are kept in the current record instead of adding one. With abc typed and the caret
// moved from 3 to 1, inserting X gives aXbc. The first undo returns to abc with the caret at 1,
// not at 3 where typing had left it. The second returns to ab with the caret at 2.
TEST_F(TextFieldTest, UndoPutsTheCaretWhereItLastStoodInThatState) {
  struct Case {
    std::vector<std::string> typed;
    std::string inserted, after, before;
  };
  const std::vector<Case> cases = {
      {{"a", "b", "c"}, "X", "aXbc", "abc"},
      {{"中", "文", "字"}, "日", "中日文字", "中文字"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    obj_input_textbox* f = field();
    focus(f);
    for (const std::string& t : c.typed) type(t);
    tapKey(vk::Left);
    tapKey(vk::Left);
    EXPECT_EQ(f->curt.cu, 1);
    type(c.inserted);
    EXPECT_EQ(f->text(), c.after);
    ctrl('Z');
    EXPECT_EQ(f->text(), c.before);
    EXPECT_EQ(f->curt.cu, 1);
    ctrl('Z');
    EXPECT_EQ(f->length(), 2);
    EXPECT_EQ(f->curt.cu, 2);
    rt.destroy(f->id());
  }
}

TEST_F(TextFieldTest, HistoryKeepsTheLastSixtyFourStates) {
  obj_input_textbox* f = field();
  focus(f);
  for (int i = 0; i < 70; ++i) type("あ");
  // The empty start and 70 insertions make 71 states. The seven oldest are dropped, leaving the
  // texts of 7 to 70 characters.
  EXPECT_EQ(f->curt.hr.size(), 64u);
  // 64 records are 63 steps apart, so this reaches the oldest one kept; the undo after the check
  // must change nothing.
  for (int i = 0; i < 63; ++i) ctrl('Z');
  EXPECT_EQ(f->text(), "あああああああ");  // the seventh insertion
  ctrl('Z');
  EXPECT_EQ(f->length(), 7);
}

TEST_F(TextFieldTest, MaximumLengthCountsCharactersAndCutsAtTheEnd) {
  // Exactly 18 characters, so the field starts full.
  obj_input_textbox* f = field("一二三四五六七八九十甲乙丙丁戊己庚辛", 18);
  ASSERT_EQ(f->length(), 18);
  focus(f);
  tapKey(vk::Home);
  for (int i = 0; i < 5; ++i) tapKey(vk::Right);
  // Typing into a full field is not refused: 字 goes in at caret 5, making 19 characters, and the
  // last one, 辛, is cut off.
  type("字");
  EXPECT_EQ(f->text(), "一二三四五字六七八九十甲乙丙丁戊己庚");
  EXPECT_EQ(f->curt.cu, 6);

  obj_input_textbox* open = field("", 0, 300);
  focus(open);
  // All 200 characters arrive in a single text event, and a limit of 0 cuts none of them.
  type(std::string(200, 'a'));
  EXPECT_EQ(open->length(), 200);
}

TEST_F(TextFieldTest, DeletionKeysRemoveWholeCharacters) {
  obj_input_textbox* f = field("日本語");
  focus(f);
  tapKey(vk::Backspace);
  EXPECT_EQ(f->text(), "日本");
  // Taken after the backspace, so the checks below count only what the later keys add.
  const std::size_t records = f->curt.hr.size();
  tapKey(vk::Delete);  // at the end: nothing goes, but the state is recorded
  EXPECT_EQ(f->text(), "日本");
  EXPECT_EQ(f->curt.hr.size(), records + 1);
  tapKey(vk::Home);
  tapKey(vk::Backspace);  // at the start: nothing at all
  EXPECT_EQ(f->curt.hr.size(), records + 1);
  tapKey(vk::Delete);
  EXPECT_EQ(f->text(), "本");
}

TEST_F(TextFieldTest, PasteDropsLineBreaksAndTabs) {
  obj_input_textbox* f = field();
  focus(f);
  devices.os().setClipboardText("a\nb\tc\r");
  ctrl('V');
  EXPECT_EQ(f->text(), "abc");
  // With nothing on the system clipboard the field's own copy is pasted.
  devices.os().setClipboardText("");
  // Set after the field was created, because creating a field empties this clipboard.
  fw::game::textbox_clipboard() = "門";
  ctrl('V');
  EXPECT_EQ(f->text(), "abc門");
}

TEST_F(TextFieldTest, TypingOverASelectionIsTwoStepsOfUndo) {
  obj_input_textbox* f = field("ab日本");
  focus(f);
  shift(vk::Left);
  shift(vk::Left);
  ASSERT_TRUE(f->hasSelection());
  // The selected 日本 is removed first, recorded as ab, and then x is inserted, recorded as abx.
  // That is why two undos are needed to get back to the start.
  type("x");
  EXPECT_EQ(f->text(), "abx");
  ctrl('Z');
  EXPECT_EQ(f->text(), "ab");
  ctrl('Z');
  EXPECT_EQ(f->text(), "ab日本");
}

TEST_F(TextFieldTest, CutWithoutASelectionDoesNothing) {
  obj_input_textbox* f = field("abc");
  focus(f);
  // The two clipboards get different texts, so a cut that wrote to either, or copied one to the
  // other, would show.
  devices.os().setClipboardText("kept");
  fw::game::textbox_clipboard() = "kept too";
  const std::size_t records = f->curt.hr.size();
  ctrl('X');
  EXPECT_EQ(f->text(), "abc");
  EXPECT_EQ(f->curt.cu, 3);
  EXPECT_EQ(f->curt.hr.size(), records);
  EXPECT_EQ(devices.os().clipboardText(), "kept");
  EXPECT_EQ(fw::game::textbox_clipboard(), "kept too");
}

TEST_F(TextFieldTest, CutMovesTheSelectionToBothClipboards) {
  obj_input_textbox* f = field("日本語");
  focus(f);
  shift(vk::Left);
  ctrl('X');
  EXPECT_EQ(f->text(), "日本");
  EXPECT_EQ(devices.os().clipboardText(), "語");
  EXPECT_EQ(fw::game::textbox_clipboard(), "語");
  // Cutting is a single step: one undo brings the character back.
  ctrl('Z');
  EXPECT_EQ(f->text(), "日本語");
}

TEST_F(TextFieldTest, SecretFieldShowsStarsAndNeverReachesAClipboard) {
  obj_input_textbox* f = field("pw密码");
  // Set on the field after creation; the text itself stays as it was and only what is shown
  // changes.
  f->curt.mask = true;
  focus(f);
  EXPECT_EQ(f->shownText(), U"****");
  // Four stars are 32 pixels, while the letters themselves would take 8 + 8 + 16 + 16 = 48.
  EXPECT_DOUBLE_EQ(f->shownWidth(4), fw::string_width("****"));  // stars, not the wide letters
  devices.os().setClipboardText("before");
  fw::game::textbox_clipboard() = "before";
  ctrl('A');
  ASSERT_TRUE(f->hasSelection());
  ctrl('C');
  ctrl('X');
  EXPECT_EQ(devices.os().clipboardText(), "before");
  EXPECT_EQ(fw::game::textbox_clipboard(), "before");
  EXPECT_EQ(f->text(), "");  // the cut still removes the selection
  ctrl('Z');
  // The value handed back is the real text, not the stars.
  EXPECT_EQ(fw::game::textbox_return(*f), "pw密码");
}

TEST_F(TextFieldTest, AHeldArrowActsOnPressThenAfterFortyFramesThenEveryFour) {
  obj_input_textbox* f = field("abcdefghijklmnopqrstuvwxyz");
  focus(f);
  tapKey(vk::Home);
  std::vector<int> movedAt;
  int last = f->curt.cu;
  // The key is not released, so the frames below see it held.
  frame([&] { devices.keyDown(vk::Right); });
  // At step i, i frames have run since the press frame, so 0 is the press itself. The loop ends at
  // 57, before the next repeat at 60, and 26 letters leave room for all six moves.
  for (int i = 0; i < 58; ++i) {
    if (f->curt.cu != last) movedAt.push_back(i);
    last = f->curt.cu;
    frame();
  }
  EXPECT_EQ(movedAt, (std::vector<int>{0, 40, 44, 48, 52, 56}));
}

TEST_F(TextFieldTest, SelectionByKeys) {
  obj_input_textbox* f = field("abcd");
  focus(f);
  // Shift+Right from 2 selects one character; Shift+Left gives it back.
  tapKey(vk::Home);
  tapKey(vk::Right);
  tapKey(vk::Right);
  shift(vk::Right);
  // The selection is anchored where the caret stood before the first shifted move; the caret is
  // its moving end.
  EXPECT_EQ(f->curt.se, 2);
  EXPECT_EQ(f->curt.cu, 3);
  shift(vk::Left);
  // The caret came back to the anchor at 2, and an empty selection is stored as none.
  EXPECT_EQ(f->curt.se, -1);
  // Left with a selection and no Shift only drops the selection.
  shift(vk::Right);
  tapKey(vk::Left);
  EXPECT_FALSE(f->hasSelection());
  // The caret stays at 3; a plain Left would have taken it to 2.
  EXPECT_EQ(f->curt.cu, 3);
  // Shift+End from the end selects nothing; Shift+Home selects back to the start.
  tapKey(vk::End);
  shift(vk::End);
  EXPECT_EQ(f->curt.se, -1);
  shift(vk::Home);
  EXPECT_EQ(f->curt.se, 4);
  EXPECT_EQ(f->curt.cu, 0);
}

TEST_F(TextFieldTest, AClickPutsTheCaretOnTheNearestCharacterBoundary) {
  obj_input_textbox* f = field("日本");  // boundaries at 0, 16 and 32
  struct Case {
    int from;
    double dx;
    int caret;
  };
  // The middles of the two characters are at 8 and 24. An offset of 9 is past the first middle and
  // gives 1; 200 is past the text and gives its end. On the middle at 8, a caret coming from 0
  // goes to 0 and one coming from 2 goes to 1.
  const std::vector<Case> cases = {
      {2, 3, 0},   {0, 9, 1},    {0, 25, 2}, {0, 200, 2}, {2, 0, 0},
      {0, 8, 0},   {2, 8, 1},    // exactly on a middle: the old caret's side
      {2, 24, 2},  {0, 24, 1},
  };
  for (const Case& c : cases) {
    // Placed directly because the starting caret decides the ties.
    f->curt.cu = c.from;
    clickAt(kX + c.dx, kY + 20);
    EXPECT_EQ(f->curt.cu, c.caret) << "from " << c.from << " at +" << c.dx;
  }
}

TEST_F(TextFieldTest, DragSelectionFollowsFiveFramesAfterThePressThenEveryFour) {
  obj_input_textbox* f = field("abcdefghij");  // 8 pixels a letter
  pressAt(kX + 2, kY + 20);
  ASSERT_EQ(f->curt.cu, 0);
  std::vector<int> carets;
  // 78 / 8 = 9.75, so the nearest boundary is 10, but the caret does not follow until the fifth
  // frame after the press.
  frame([&] { devices.mouseMove(kX + 78, kY + 20); });
  carets.push_back(f->curt.cu);
  for (int i = 0; i < 4; ++i) {
    frame();
    carets.push_back(f->curt.cu);
  }
  EXPECT_EQ(carets, (std::vector<int>{0, 0, 0, 0, 10}));
  EXPECT_EQ(f->curt.se, 0);
  // 30 / 8 = 3.75, so the target is now 4. This is the sixth frame after the press; the next
  // update falls on the ninth, so two more frames still show 10.
  frame([&] { devices.mouseMove(kX + 30, kY + 20); });
  frames(2);
  EXPECT_EQ(f->curt.cu, 10);
  frame();
  EXPECT_EQ(f->curt.cu, 4);
}

TEST_F(TextFieldTest, EnterAndEscapeHandTheTextToTheCallback) {
  obj_input_textbox* f = field("名前");
  focus(f);
  tapKey(vk::Enter);
  tapKey(vk::Escape);
  EXPECT_EQ(entered, (std::vector<std::string>{"名前", "名前"}));
  // Neither key takes the focus away, which is why the second one still reached the field.
  EXPECT_TRUE(f->curt.fo);
}

TEST_F(TextFieldTest, TheWheelScrollsAWideTextByTheLineHeightWithoutFocus) {
  obj_input_textbox* f = field(std::string(40, 'w'));  // 320 pixels in a 240 area
  EXPECT_DOUBLE_EQ(f->drawing.ox, 80);  // the caret at the end is kept in view
  moveTo(kX + 10, kY + 10);
  wheel(1);
  // One notch moves the text by 22 pixels, 80 - 22 = 58.
  EXPECT_DOUBLE_EQ(f->drawing.ox, 58);
  // Five notches would be 110 pixels; the offset stops at 0, and on the way back at 320 - 240 =
  // 80.
  for (int i = 0; i < 5; ++i) wheel(1);
  EXPECT_DOUBLE_EQ(f->drawing.ox, 0);
  for (int i = 0; i < 5; ++i) wheel(-1);
  EXPECT_DOUBLE_EQ(f->drawing.ox, 80);
  EXPECT_FALSE(f->curt.fo);
  moveTo(10, 10);
  // Scrolled towards the start on purpose: at the limit of 80, the other direction would change
  // nothing even over the field.
  wheel(1);
  EXPECT_DOUBLE_EQ(f->drawing.ox, 80);  // not over the field
}

TEST_F(TextFieldTest, FocusFollowsClicksAndTypingReachesOnlyTheFocusedField) {
  obj_input_textbox* a = field();
  obj_input_textbox* b = field("", 0, 300);
  focus(a);
  type("甲");
  focus(b);
  EXPECT_FALSE(a->curt.fo);
  EXPECT_TRUE(b->curt.fo);
  type("乙");
  EXPECT_EQ(a->text(), "甲");
  EXPECT_EQ(b->text(), "乙");
  EXPECT_TRUE(b->caretShown());
  clickAt(900, 600);  // outside every field
  EXPECT_FALSE(a->curt.fo);
  EXPECT_FALSE(b->curt.fo);
  EXPECT_FALSE(b->caretShown());
  // What is typed in the frame of the focusing click is dropped.
  frame([&] {
    devices.mouseMove(kX + 10, kY + 20);
    devices.mouseButton(1, true);
    devices.textInput("丙");
  });
  release();
  EXPECT_EQ(a->text(), "甲");
}

TEST_F(TextFieldTest, OnAndroidEveryClickIntoAFieldOpensTheKeyboard) {
  obj_input_textbox* f = field();
  focus(f);
  EXPECT_FALSE(devices.os().textInputActive());  // desktop
  devices.os().setOs(fw::input::Os::Android);
  focus(f);
  EXPECT_TRUE(devices.os().onScreenKeyboardShown());
  // Closes the keyboard while the field keeps its focus, so the next click shows that an already
  // focused field opens it again.
  devices.os().stopTextInput();
  focus(f);
  EXPECT_TRUE(devices.os().onScreenKeyboardShown());
  clickAt(900, 600);
  EXPECT_TRUE(devices.os().onScreenKeyboardShown());  // the field never closes it
}

TEST_F(TextFieldTest, ANewFieldEmptiesTheProgramClipboardButNotTheSystemOne) {
  obj_input_textbox* f = field("abc");
  focus(f);
  ctrl('A');
  ctrl('C');
  ASSERT_EQ(fw::game::textbox_clipboard(), "abc");
  // Creating the field is enough; it is neither clicked nor focused.
  field("", 0, 300);
  EXPECT_EQ(fw::game::textbox_clipboard(), "");
  EXPECT_EQ(devices.os().clipboardText(), "abc");
}

TEST_F(TextFieldTest, ThePointerTurnsIntoABeamOverTheFieldAndBack) {
  devices.os().setSystemCursor(fw::input::SystemCursor::Hidden);  // the interface pointer hides it
  obj_input_textbox* f = field();
  moveTo(kX + 5, kY + 5);
  EXPECT_EQ(devices.os().systemCursor(), fw::input::SystemCursor::IBeam);
  moveTo(10, 10);
  EXPECT_EQ(devices.os().systemCursor(), fw::input::SystemCursor::Hidden);
  moveTo(kX + 5, kY + 5);
  // Destroyed while the beam is showing: the former cursor must return at once, with no further
  // frame run.
  rt.destroy(f->id());
  EXPECT_EQ(devices.os().systemCursor(), fw::input::SystemCursor::Hidden);
}

}  // namespace
}  // namespace wtest
