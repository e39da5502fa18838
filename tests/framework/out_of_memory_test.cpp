// Memory that runs out while an event is handled: the event is dropped, the
// user is told, and the program goes on; where even that fails, the program
// ends through its main's guard with the terminal given back.

#include "platform/out_of_memory.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/background_work.h"
#include "framework/dialog.h"
#include "framework/drivers/headless_driver.h"
#include "framework/program.h"
#include "tests/support/desktop_app.h"

namespace {

constexpr const char* kNote = "There is not enough memory";

// Takes the keys it is sent; 'x' finds no memory. With BrokenDraw it cannot
// even be drawn any more, as a view that has lost its lines.
class TGreedyView : public TView {
 public:
  explicit TGreedyView(const TRect& r) : TView(r) { Options |= ofSelectable; }
  void Draw() override {
    if (BrokenDraw) throw std::bad_alloc();
    TView::Draw();
  }
  void HandleEvent(TEvent& e) override {
    TView::HandleEvent(e);
    if (e.What != evKeyDown) return;
    const char c = static_cast<char>(e.KeyDown.CharCode());
    ClearEvent(e);
    if (c == 'x') {
      BrokenDraw = BreakDrawOnX;
      throw std::bad_alloc();
    }
    Keys += c;
  }
  bool BreakDrawOnX = false;
  bool BrokenDraw = false;
  std::string Keys;
};

bool Shows(const THeadlessDriver& driver, const std::string& text) {
  return driver.Text(TRect(TPoint{0, 0}, driver.ScreenSize())).find(text) != std::string::npos;
}

// At the top level and inside a modal dialog: the note comes in front,
// and once it is closed the next key reaches the same view.
TEST(OutOfMemory, TheEventIsDroppedTheUserToldAndTheNextEventHandled) {
  for (const bool inDialog : {false, true}) {
    SCOPED_TRACE(inDialog ? "in a dialog" : "on the desktop");
    TDesktopApp t;
    TDialog dialog(TRect(10, 3, 50, 15), "Probe");
    TGreedyView* view = (inDialog ? static_cast<TGroup&>(dialog) : t.Desktop())
                            .Insert(std::make_unique<TGreedyView>(TRect(1, 1, 10, 2)));
    bool noteShown = false;
    t.Driver->PushText("ax");
    t.Driver->PushAction([&] { noteShown = Shows(*t.Driver, kNote); });
    t.Driver->PushKey(kb::Enter);
    t.Driver->PushText("b");
    t.Driver->PushAction([&] {
      EXPECT_FALSE(Shows(*t.Driver, kNote)) << "the note is closed";
      EXPECT_EQ(view->Keys, "ab");
      EXPECT_EQ(Shows(*t.Driver, "Probe"), inDialog) << "a dialog is still open";
    });
    t.Driver->Push(TEvent::Command(inDialog ? cmCancel : cmQuit));
    if (inDialog)
      t.Desktop().ExecView(&dialog);
    else
      t.App->Run();
    EXPECT_TRUE(noteShown);
    EXPECT_TRUE(t.Driver->ScriptEmpty());
  }
}

// A view whose own execution throws, before or outside its loop, leaves the
// group as it found it: the view may be a local that ends with the throw.
TEST(OutOfMemory, AViewWhoseExecutionThrowsLeavesTheGroupAsBefore) {
  struct TThrowingView : TView {
    using TView::TView;
    uint16_t Execute() override { throw std::bad_alloc(); }
  };
  TDesktopApp t;
  TView* before = t.Desktop().Insert(std::make_unique<TGreedyView>(TRect(0, 0, 5, 1)));
  const std::size_t views = t.Desktop().SubViews().size();
  TThrowingView view(TRect(0, 0, 5, 5));
  view.Options |= ofSelectable;
  EXPECT_THROW(t.Desktop().ExecView(&view), std::bad_alloc);
  EXPECT_EQ(view.Owner, nullptr);
  EXPECT_FALSE(view.GetState(sfModal));
  EXPECT_EQ(t.Desktop().SubViews().size(), views);
  EXPECT_EQ(t.Desktop().Current, before);
}

// Background work whose step found no memory once runs on afterwards.
TEST(OutOfMemory, BackgroundWorkRunsOnAfterAFailedStep) {
  struct TOnceGreedyWork : TBackgroundWork {
    bool Pending() const override { return true; }
    void Step() override {
      if (++Steps == 1) throw std::bad_alloc();
    }
    int Steps = 0;
  };
  TDesktopApp t;
  TOnceGreedyWork work;
  t.App->AddWork(&work);
  bool noteShown = false;
  t.Driver->PushAction([] {});
  t.Driver->PushAction([&] { noteShown = Shows(*t.Driver, kNote); });
  t.Driver->PushKey(kb::Enter);
  int stepsAfterNote = 0;
  t.Driver->PushAction([&] { stepsAfterNote = work.Steps; });
  t.Driver->PushAction([] {});
  t.Driver->Push(TEvent::Command(cmQuit));
  t.App->Run();
  t.App->RemoveWork(&work);
  EXPECT_TRUE(noteShown);
  EXPECT_GT(work.Steps, stepsAfterNote);
}

// Notes the moment the program gives the terminal back.
class TRestoringDriver : public THeadlessDriver {
 public:
  explicit TRestoringDriver(std::vector<std::string>& log) : Log(log) {}
  ~TRestoringDriver() override { Log.emplace_back("terminal restored"); }
  TRestoringDriver(const TRestoringDriver&) = delete;
  TRestoringDriver& operator=(const TRestoringDriver&) = delete;

 private:
  std::vector<std::string>& Log;
};

// When the note cannot be drawn either, memory runs out of the program's
// loop: main's guard ends the program with the terminal restored, a
// message on stderr and its own status.
TEST(OutOfMemory, ANoteThatFailsEndsTheProgramThroughMainsGuard) {
  std::vector<std::string> log;
  testing::internal::CaptureStderr();
  const int status = RunGuardingMemory("qzapp", kExitOutOfMemory, [&] {
    auto driver = std::make_unique<TRestoringDriver>(log);
    driver->PushText("x");
    driver->Push(TEvent::Command(cmQuit));
    TApplication app(std::move(driver));
    app.InitScreenParts();
    app.Desktop->Insert(std::make_unique<TGreedyView>(TRect(1, 1, 10, 2)))->BreakDrawOnX = true;
    app.Run();
    log.emplace_back("program ended normally");
    return 0;
  });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, kExitOutOfMemory);
  EXPECT_EQ(log, std::vector<std::string>{"terminal restored"});
  EXPECT_EQ(err, "qzapp: Der Speicher reicht nicht aus; die Arbeit wurde abgebrochen.\n");
}

}  // namespace
