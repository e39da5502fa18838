#include "framework/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/scroll_bar.h"
#include "tests/support/desktop_app.h"

namespace {

// Screen coordinates: the desktop starts at row 1, so a window at desktop
// (x, y) shows at screen (x, y + 1).

TEST(FrameDraw, ActiveWindowHasDoubleLinesTitleAndIcons) {
  TDesktopApp t;
  t.Desktop().Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 8), "Titel", wnNoNumber));
  auto& s = t.Paint();
  EXPECT_EQ(s.Text(TRect(0, 1, 30, 2)), "╔═[■]══════ Titel ═══════[↑]═╗");
  EXPECT_EQ(s.Text(TRect(0, 2, 30, 3)), "║                            ║");
  EXPECT_EQ(s.Text(TRect(0, 8, 30, 9)), "╚═══════════════════════════─┘");
  EXPECT_EQ(s.AttrAt(0, 1), 0x1F);  // active frame, blue window
  EXPECT_EQ(s.AttrAt(3, 1), 0x1A);  // close icon
  EXPECT_EQ(s.AttrAt(2, 1), 0x1F);
  EXPECT_EQ(s.AttrAt(28, 8), 0x1A);  // resize mark
  EXPECT_EQ(s.AttrAt(30, 2), 0x08);  // shadow
}

TEST(FrameDraw, InactiveWindowHasSingleLinesAndNoIcons) {
  TDesktopApp t;
  t.Desktop().Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 8), "Titel", wnNoNumber));
  t.Desktop().Insert(std::make_unique<TWindow>(TRect(40, 0, 70, 8), "Zwei", wnNoNumber));
  auto& s = t.Paint();
  EXPECT_EQ(s.Text(TRect(0, 1, 30, 2)), "┌────────── Titel ───────────┐");
  EXPECT_EQ(s.Text(TRect(0, 8, 30, 9)), "└────────────────────────────┘");
  EXPECT_EQ(s.AttrAt(0, 1), 0x17);
}

TEST(FrameDraw, DialogIsGrayWithCloseIconOnlyAndCutTitle) {
  TDesktopApp t;
  const std::string longTitle(100, 'x');
  auto* d = t.Desktop().Insert(std::make_unique<TDialog>(TRect(0, 0, 20, 6), longTitle));
  EXPECT_EQ(d->Title.size(), 80u);
  auto& s = t.Paint();
  EXPECT_EQ(s.Text(TRect(0, 1, 20, 2)), "╔═[■] xxxxxxxx ════╗");
  EXPECT_EQ(s.Text(TRect(0, 6, 20, 7)), "╚══════════════════╝");
  EXPECT_EQ(s.AttrAt(0, 1), 0x7F);
  EXPECT_EQ(s.AttrAt(3, 1), 0x7A);
}

TEST(FrameDraw, TinyWindowsDoNotBreak) {
  TDesktopApp t(10, 5);
  t.Desktop().Insert(std::make_unique<TWindow>(TRect(0, 0, 1, 1), "Titel", wnNoNumber));
  t.Desktop().Insert(std::make_unique<TWindow>(TRect(2, 0, 5, 2), "Titel", wnNoNumber));
  auto& s = t.Paint();
  EXPECT_EQ(s.Text(TRect(2, 1, 5, 3)), "╔═╗\n╚─┘");
}

// A dialog that notes the commands that reach it.
class TRecordingDialog : public TDialog {
 public:
  using TDialog::TDialog;
  void HandleEvent(TEvent& e) override {
    if (e.What == evCommand) Commands.push_back(e.Message.Command);
    TDialog::HandleEvent(e);
  }
  std::vector<uint16_t> Commands;
};

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() : Dialog(TRect(10, 5, 50, 15), "Dialog") {
    A = Dialog.Insert(std::make_unique<TButton>(TRect(2, 6, 12, 8), "~A~", cmOK, bfDefault));
    B = Dialog.Insert(std::make_unique<TButton>(TRect(14, 6, 24, 8), "~B~", 1000, bfNormal));
    C = Dialog.Insert(std::make_unique<TButton>(TRect(26, 6, 36, 8), "~C~", cmNo, bfNormal));
    Dialog.SelectNext(false);
  }
  uint16_t Run() { return t.Desktop().ExecView(&Dialog); }

  TDesktopApp t;
  TRecordingDialog Dialog;
  TButton* A = nullptr;
  TButton* B = nullptr;
  TButton* C = nullptr;
};

TEST_F(DialogTest, EscCancelsAndEnterPressesTheDefaultButton) {
  t.Driver->PushKey(kb::Esc);
  EXPECT_EQ(Run(), cmCancel);
  t.Driver->PushKey(kb::Enter);
  EXPECT_EQ(Run(), cmOK);
  EXPECT_EQ(Dialog.Owner, nullptr);  // ExecView took it out again
}

TEST_F(DialogTest, TabAndShiftTabCycleTheFocus) {
  std::vector<TView*> seen;
  auto note = [&] { seen.push_back(Dialog.Current); };
  t.Driver->PushAction(note);
  for (uint16_t key : {kb::Tab, kb::Tab, kb::Tab, kb::ShiftTab}) {
    t.Driver->PushKey(key);
    t.Driver->PushAction(note);
  }
  t.Driver->PushKey(kb::Esc);
  Run();
  EXPECT_EQ(seen, (std::vector<TView*>{A, B, C, A, C}));
}

TEST_F(DialogTest, OtherCommandsPassThroughAndKeepTheDialogOpen) {
  t.Driver->PushKey(kb::AltCode('B'));
  t.Driver->PushKey(kb::AltCode('C'));
  EXPECT_EQ(Run(), cmNo);
  EXPECT_EQ(Dialog.Commands, (std::vector<uint16_t>{1000, cmNo}));
}

TEST_F(DialogTest, CloseIconCancels) {
  t.Driver->PushClick(13, 6);
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(Dialog.Commands, (std::vector<uint16_t>{cmClose}));
}

TEST_F(DialogTest, CommandsDoNotEndADialogThatIsNotModal) {
  t.Desktop().InsertView(&Dialog);
  TEvent e = TEvent::Command(cmOK);
  Dialog.HandleEvent(e);
  EXPECT_EQ(e.What, evCommand);
  EXPECT_TRUE(Dialog.Valid(cmCancel));
  t.Desktop().Delete(&Dialog);
}

TEST_F(DialogTest, DraggingTheTitleMovesWithinTheDesktop) {
  // Grab the title line at desktop (30, 5) and move it up and left.
  t.Drag(TPoint{30, 6}, TPoint{25, 3});
  t.Driver->PushAction([&] { EXPECT_EQ(Dialog.GetBounds(), TRect(5, 2, 45, 12)); });
  // Above the desktop's top it stops at row 0.
  t.Drag(TPoint{25, 3}, TPoint{25, 0});
  t.Driver->PushAction([&] { EXPECT_EQ(Dialog.GetBounds(), TRect(5, 0, 45, 10)); });
  t.Driver->PushKey(kb::Esc);
  Run();
  EXPECT_EQ(Dialog.Size, (TPoint{40, 10}));
}

// A dialog placed for a bigger screen, or off it, opens where it can be
// seen and used: inside the desktop (80 x 23) where it fits, covering it
// from edge to edge where it does not. Its size never changes.
TEST(ModalWindow, OpensPulledInsideTheDesktop) {
  struct TCase {
    TRect Bounds;
    TRect Shown;
  };
  const TCase cases[] = {
      {TRect(10, 5, 50, 15), TRect(10, 5, 50, 15)},    // fits: stays
      {TRect(-10, -5, 20, 8), TRect(0, 0, 30, 13)},    // negative corner
      {TRect(60, 15, 100, 30), TRect(40, 8, 80, 23)},  // beyond the bottom right
      {TRect(60, 15, 200, 90), TRect(0, 0, 140, 75)},  // bigger: title in sight
      {TRect(-100, 0, -90, 5), TRect(0, 0, 10, 5)},    // wholly off to the left
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Bounds.A.X << "," << c.Bounds.A.Y);
    TDesktopApp t;
    TDialog dialog(c.Bounds, "D");
    TRect shown;
    t.Driver->PushAction([&] { shown = dialog.GetBounds(); });
    t.Driver->PushKey(kb::Esc);
    EXPECT_EQ(t.Desktop().ExecView(&dialog), cmCancel);
    EXPECT_EQ(shown, c.Shown);
  }
}

TEST(ModalWindow, BottomRowMovesUpOnAShorterScreen) {
  // Placed for 80 x 25 with its frame on the last desktop row; the screen
  // has 24 rows: the whole dialog, buttons and frame, is still there.
  TDesktopApp t(80, 24);
  TDialog dialog(TRect(15, 12, 65, 23), "Unten");
  dialog.Insert(std::make_unique<TButton>(TRect(20, 8, 30, 10), "O~K~", cmOK, bfDefault));
  std::string corners;
  std::string button;
  t.Driver->PushAction([&] {
    corners = t.Driver->Text(TRect(15, 22, 16, 23)) + t.Driver->Text(TRect(64, 22, 65, 23));
    button = t.Driver->Text(TRect(35, 20, 45, 21));
  });
  t.Driver->PushKey(kb::Enter);
  EXPECT_EQ(t.Desktop().ExecView(&dialog), cmOK);
  EXPECT_EQ(dialog.GetBounds(), TRect(15, 11, 65, 22));
  EXPECT_EQ(corners, "╚╝");  // screen row 22, the last above the status line
  EXPECT_NE(button.find("OK"), std::string::npos);
}

// A window on the desktop that is not modal.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    Window =
        t.Desktop().Insert(std::make_unique<TWindow>(TRect(10, 5, 40, 15), "Fenster", wnNoNumber));
  }
  // Runs the application on the script until it ends with cmQuit.
  void Run() {
    t.Driver->Push(TEvent::Command(cmQuit));
    t.App->Run();
  }
  TDesktopApp t;
  TWindow* Window = nullptr;
};

TEST_F(WindowTest, CloseIconRemovesTheWindow) {
  t.Driver->PushClick(13, 6);
  Run();
  EXPECT_TRUE(std::find(t.Desktop().SubViews().begin(), t.Desktop().SubViews().end(),
                        static_cast<TView*>(Window)) == t.Desktop().SubViews().end());
}

TEST_F(WindowTest, ZoomIconAndDoubleClickToggleDesktopSize) {
  const TRect before = Window->GetBounds();
  t.Driver->PushClick(35, 6);  // zoom icon at window columns 25-27
  t.Driver->PushAction([&] {
    EXPECT_EQ(Window->GetBounds(), t.Desktop().GetExtent());
    EXPECT_EQ(t.Driver->Text(TRect(75, 1, 78, 2)), "[↕]");
  });
  t.DoubleClick(TPoint{40, 1});
  Run();
  EXPECT_EQ(Window->GetBounds(), before);
}

TEST_F(WindowTest, DraggingTheCornerResizesDownToTheMinimum) {
  // The corner is at desktop (39, 14), screen (39, 15).
  t.Drag(TPoint{39, 15}, TPoint{49, 19});
  t.Driver->PushAction([&] { EXPECT_EQ(Window->GetBounds(), TRect(10, 5, 50, 19)); });
  t.Drag(TPoint{49, 19}, TPoint{12, 7});
  Run();
  EXPECT_EQ(Window->GetBounds(), TRect(10, 5, 26, 11));
  EXPECT_EQ(Window->Frame->Size, (TPoint{16, 6}));
}

TEST_F(WindowTest, CloseOnAModalWindowEndsItWithCancel) {
  TWindow w(TRect(0, 0, 20, 6), "Modal", wnNoNumber);
  t.Driver->Push(TEvent::Command(cmClose));
  EXPECT_EQ(t.Desktop().ExecView(&w), cmCancel);
}

TEST_F(WindowTest, StandardScrollBarsSitOnTheFrame) {
  TScrollBar* v = Window->StandardScrollBar(sbVertical | sbHandleKeyboard);
  TScrollBar* h = Window->StandardScrollBar(sbHorizontal);
  EXPECT_EQ(v->GetBounds(), TRect(29, 1, 30, 9));
  EXPECT_EQ(h->GetBounds(), TRect(2, 9, 28, 10));
  EXPECT_TRUE(v->Vertical());
  EXPECT_FALSE(h->Vertical());
  EXPECT_NE(v->Options & ofPostProcess, 0);
  EXPECT_EQ(h->Options & ofPostProcess, 0);
}

}  // namespace

namespace {

TEST_F(WindowTest, KeyboardModeMovesResizesAndEscUndoes) {
  // The window starts at (10,5)-(40,15).
  t.Driver->PushKey(kb::CtrlF5);
  t.Driver->PushKey(kb::Right);
  t.Driver->PushKey(kb::CtrlRight);
  t.Driver->PushKey(kb::Up);
  t.Driver->PushKey(kb::Right, kb::ShiftState);
  t.Driver->PushKey(kb::Up, kb::ShiftState);
  t.Driver->PushKey(kb::Enter);
  t.Driver->PushAction([&] { EXPECT_EQ(Window->GetBounds(), TRect(19, 4, 50, 13)); });
  t.Driver->Push(TEvent::Command(cmResize));
  t.Driver->PushKey(kb::Left);
  t.Driver->PushKey(kb::Esc);
  t.Driver->PushAction([&] { EXPECT_EQ(Window->GetBounds(), TRect(19, 4, 50, 13)); });
  // Moves stop at the desktop's edges.
  t.Driver->PushKey(kb::CtrlF5);
  for (int i = 0; i < 10; ++i) t.Driver->PushKey(kb::Up);
  t.Driver->PushKey(kb::Enter);
  Run();
  EXPECT_EQ(Window->GetBounds(), TRect(19, 0, 50, 9));
  EXPECT_FALSE(Window->GetState(sfDragging));
}

}  // namespace

namespace {

// Windows grow with the terminal in proportion (gfGrowAll + gfGrowRel) and
// come back to their place after the terminal was as small as one cell.
TEST(WindowGrowMode, FollowsTheTerminalInProportion) {
  TDesktopApp t;
  auto* part = t.Desktop().Insert(std::make_unique<TWindow>(TRect(10, 5, 40, 15), "A", wnNoNumber));
  auto* whole = t.Desktop().Insert(std::make_unique<TWindow>(t.Desktop().GetExtent(), "B", 0));
  t.Driver->Resize(160, 48);  // desktop 160 x 46: twice as large
  t.Driver->PushAction([&] {
    EXPECT_EQ(part->GetBounds(), TRect(20, 10, 80, 30));
    EXPECT_EQ(whole->GetBounds(), TRect(0, 0, 160, 46));
  });
  for (const TPoint size : {TPoint{1, 1}, TPoint{3, 2}, TPoint{80, 25}}) {
    t.Driver->Resize(size.X, size.Y);
    t.Driver->PushAction([] {});
  }
  t.Driver->Push(TEvent::Command(cmQuit));
  t.App->Run();
  EXPECT_EQ(part->GetBounds(), TRect(10, 5, 40, 15));
  EXPECT_EQ(whole->GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(whole->Frame->Size, (TPoint{80, 23}));
}

}  // namespace
