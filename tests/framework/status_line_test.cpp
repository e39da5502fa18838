/*
 * Runs a TStatusLine inside an application on a headless 80 by 25 screen and checks its drawing,
 * hot keys and clicks. Input is queued in the driver and fetched through the program's GetEvent,
 * which hands back a command where the status line has used a key or a click. The help context
 * given to Update selects the items that are shown and the keys that count.
 */
#include "framework/status_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/drivers/headless_driver.h"
#include "framework/program.h"

namespace {

constexpr uint16_t cmHidden = 99;
constexpr uint16_t cmOther = 300;

class TStatusApp : public TApplication {
 public:
  using TApplication::TApplication;

  std::unique_ptr<TStatusLine> InitStatusLine(const TRect& bounds) override {
    // Contexts 0 to 9 and 10 to 20 have items, others have none. Tildes mark the part in the
    // shortcut colour, and an item with empty text is not drawn though its key still works.
    return std::make_unique<TStatusLine>(
        bounds, TStatusDefs{{0,
                             9,
                             {{"~F10~ Menü", kb::F10, cmMenu},
                              {"", kb::F5, cmHidden},
                              {"~Alt-X~ Exit", kb::AltX, cmQuit}}},
                            {10, 20, {{"~F2~ Anderes", kb::F2, cmOther}}}});
  }
};

class StatusLineTest : public ::testing::Test {
 protected:
  StatusLineTest() {
    auto driver = std::make_unique<THeadlessDriver>(80, 25);
    // Kept before the move, which leaves the local pointer empty.
    Driver = driver.get();
    App = std::make_unique<TStatusApp>(std::move(driver));
    // Called on the finished object, so the overridden InitStatusLine is reached; a virtual call
    // from the base constructor would not get there.
    App->InitScreenParts();
    Status = App->StatusLine;
  }

  // The next event as the program's loop sees it.
  TEvent Next() {
    TEvent e;
    App->GetEvent(e);
    return e;
  }
  static TEvent Mouse(uint16_t what, int x, int y) {
    return TEvent::MouseAt(what, TPoint{x, y}, what == evMouseUp ? 0 : mbLeftButton);
  }

  THeadlessDriver* Driver = nullptr;
  std::unique_ptr<TStatusApp> App;
  TStatusLine* Status = nullptr;
};

TEST_F(StatusLineTest, DrawsTheItemsOfTheCurrentContext) {
  App->Repaint();
  EXPECT_EQ(Driver->Text(TRect(0, 24, 23, 25)), " F10 Menü  Alt-X Exit  ");
  EXPECT_EQ(Driver->AttrAt(1, 24), 0x74);  // F10 in the shortcut colour
  EXPECT_EQ(Driver->AttrAt(5, 24), 0x70);
  EXPECT_EQ(Driver->AttrAt(11, 24), 0x74);  // Alt-X
  EXPECT_EQ(Driver->AttrAt(79, 24), 0x70);

  Status->Update(15);
  App->Repaint();
  EXPECT_EQ(Driver->Text(TRect(0, 24, 14, 25)), " F2 Anderes   ");
  Status->Update(30);  // no definition covers it
  App->Repaint();
  EXPECT_EQ(Driver->Row(24), std::string(80, ' '));
}

TEST_F(StatusLineTest, KeysBecomeCommands) {
  struct Case {
    uint16_t Key;
    uint16_t HelpCtx;
    uint16_t What;
    uint16_t Command;
  };
  const std::vector<Case> cases = {
      {kb::F10, 0, evCommand, cmMenu},  {kb::AltX, 0, evCommand, cmQuit},
      {kb::F5, 0, evCommand, cmHidden},  // invisible hot key
      {kb::F2, 0, evKeyDown, 0},         // belongs to another context
      {kb::F2, 15, evCommand, cmOther}, {kb::F10, 15, evKeyDown, 0},
      {kb::F10, 30, evKeyDown, 0},      {'a', 0, evKeyDown, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    // The context must be set before the key is fetched: F2 gives cmOther in 15 but stays a key in
    // 0.
    Status->Update(c.HelpCtx);
    Driver->Push(TEvent::Key(c.Key));
    const TEvent e = Next();
    EXPECT_EQ(e.What, c.What);
    if (c.What == evCommand) {
      EXPECT_EQ(e.Message.Command, c.Command);
    } else {
      EXPECT_EQ(e.KeyDown.KeyCode, c.Key);
    }
  }
}

TEST_F(StatusLineTest, DisabledCommandIsGreyAndInert) {
  App->DisableCommand(cmQuit);
  App->Repaint();
  EXPECT_EQ(Driver->AttrAt(11, 24), 0x78);
  Driver->Push(TEvent::Key(kb::AltX));
  // The key of a disabled item passes through as a key, whereas a click on it is swallowed
  // together with its release.
  EXPECT_EQ(Next().What, evKeyDown);
  Driver->Push(Mouse(evMouseDown, 12, 24));
  Driver->Push(Mouse(evMouseUp, 12, 24));
  EXPECT_EQ(Next().What, evNothing);
}

TEST_F(StatusLineTest, ClickFiresOnRelease) {
  std::vector<uint8_t> pressedAttrs;
  // A queued action runs when the driver reaches it, here between press, move and release, so it
  // sees the colours while the button is down.
  auto keepAttrs = [&] {
    Driver->PushAction([&] {
      pressedAttrs.push_back(Driver->AttrAt(6, 24));   // the e of Menü
      pressedAttrs.push_back(Driver->AttrAt(18, 24));  // the x of Exit
    });
  };
  // Press on "F10 Menü", drag to "Alt-X Exit", release there.
  Driver->Push(Mouse(evMouseDown, 2, 24));
  keepAttrs();
  Driver->Push(Mouse(evMouseMove, 18, 24));
  keepAttrs();
  Driver->Push(Mouse(evMouseUp, 18, 24));
  // One call takes the events up to the release and returns the command of the item under the
  // mouse then, not of the one pressed first.
  TEvent e = Next();
  EXPECT_EQ(e.What, evCommand);
  EXPECT_EQ(e.Message.Command, cmQuit);
  // The first pair follows the press, the second the drag: the highlight 0x20 moves from Menü to
  // Exit.
  EXPECT_EQ(pressedAttrs, (std::vector<uint8_t>{0x20, 0x70, 0x70, 0x20}));
  App->Repaint();
  EXPECT_EQ(Driver->AttrAt(18, 24), 0x70);  // the highlight goes with the release

  // Released off the items: nothing.
  Driver->Push(Mouse(evMouseDown, 2, 24));
  Driver->Push(Mouse(evMouseMove, 40, 10));
  Driver->Push(Mouse(evMouseUp, 40, 10));
  EXPECT_EQ(Next().What, evNothing);
  // A click on the empty part of the line: nothing.
  Driver->Push(Mouse(evMouseDown, 60, 24));
  Driver->Push(Mouse(evMouseUp, 60, 24));
  EXPECT_EQ(Next().What, evNothing);
}

}  // namespace
