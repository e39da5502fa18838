// Background work of views that are still shown when the program ends.

#include <gtest/gtest.h>

#include <memory>

#include "framework/background_work.h"
#include "framework/view.h"
#include "tests/support/desktop_app.h"

namespace {

// A view that registers its work with the program and removes it when it
// ends, as the text viewer does.
class TWorkingView : public TView, public TBackgroundWork {
 public:
  using TView::TView;
  ~TWorkingView() override {
    if (Runner != nullptr) Runner->RemoveWork(this);
  }
  void Start() {
    Runner = Program();
    Runner->AddWork(this);
  }
  bool Pending() const override { return true; }
  void Step() override {}

  TProgram* Runner = nullptr;
};

// The view ends while the program's work list is still there; the
// sanitizer build sees the list used after it was freed otherwise.
TEST(ProgramWork, AViewStillWorkingWhenTheProgramEndsRemovesItsWork) {
  auto app = std::make_unique<TDesktopApp>();
  auto view = std::make_unique<TWorkingView>(TRect(0, 0, 10, 5));
  TWorkingView* shown = app->Desktop().Insert(std::move(view));
  shown->Start();
  ASSERT_EQ(shown->Runner, app->App.get());
  app.reset();
}

}  // namespace
