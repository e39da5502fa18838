// The command objects inside the real application: batches run their lists
// through the object table, and no object runs itself from inside its own
// execution.

#include <string>

#include "app_test_fixture.h"

namespace {

constexpr std::string_view kReentry = "Dieses Objekt wird bereits";

struct CommandsAppTest : TAppTest {
  // Reads the text of the next message box into boxes and closes it.
  void ExpectBox() {
    driver->PushAction([this] { boxes += driver->Text(TRect(23, 10, 57, 14)) + "\n"; });
    driver->PushKey(kb::Enter);
  }
  int Boxes(std::string_view needle) const {
    int n = 0;
    for (auto pos = boxes.find(needle); pos != std::string::npos; pos = boxes.find(needle, pos + 1))
      ++n;
    return n;
  }

  std::string boxes;
};

TEST_F(CommandsAppTest, BatchSkipsNumbersWithoutObject) {
  Load(
      "OBJECT=COUNTER\nNR=3\nEND\n"
      "OBJECT=BATCH\nNR=5\nCMD=3,77,3,200,-1,3\nEND\n");
  app->ExecuteObject(5);
  EXPECT_EQ(executions, 3);
  EXPECT_TRUE(driver->ScriptEmpty());
}

TEST_F(CommandsAppTest, BatchMayNameObjectsDefinedLater) {
  Load("OBJECT=BATCH\nNR=1\nCMD=9,9\nEND\nOBJECT=COUNTER\nNR=9\nEND\n");
  app->ExecuteObject(1);
  EXPECT_EQ(executions, 2);
}

TEST_F(CommandsAppTest, BatchThatNamesItselfIsToldOnce) {
  Load(
      "OBJECT=COUNTER\nNR=3\nEND\n"
      "OBJECT=BATCH\nNR=5\nCMD=5,3,5\nEND\n");
  ExpectBox();
  app->ExecuteObject(5);
  EXPECT_EQ(executions, 1) << "the rest of the list still runs";
  EXPECT_EQ(Boxes(kReentry), 1) << boxes;
  EXPECT_TRUE(driver->ScriptEmpty());

  // The next execution from the menu tells it again.
  ExpectBox();
  TEvent e = TEvent::Command(cmObjectBase + 5);
  app->HandleEvent(e);
  EXPECT_EQ(executions, 2);
  EXPECT_EQ(Boxes(kReentry), 2);
}

TEST_F(CommandsAppTest, BatchesThatNameEachOtherStop) {
  Load(
      "OBJECT=COUNTER\nNR=3\nEND\n"
      "OBJECT=BATCH\nNR=6\nCMD=7\nEND\n"
      "OBJECT=BATCH\nNR=7\nCMD=6,3,7\nEND\n");
  ExpectBox();
  app->ExecuteObject(6);
  EXPECT_EQ(executions, 1);
  EXPECT_EQ(Boxes(kReentry), 1) << boxes;
  EXPECT_TRUE(driver->ScriptEmpty());
}

TEST_F(CommandsAppTest, SelectionEntryThatNamesItsOwnObject) {
  Load(
      "OBJECT=COUNTER\nNR=3\nEND\n"
      "OBJECT=SELECTION\nNR=4\nSIZE=10,2,50,20\nTITEL=\"Wahl\"\n"
      "ENTRY=\"Selbst\",4\nENTRY=\"Zähler\",3\nEND\n");
  driver->PushKey(kb::Enter);  // runs "Selbst"
  ExpectBox();
  driver->PushKey(kb::Down);
  driver->PushKey(kb::Enter);  // runs "Zähler"
  driver->PushKey(kb::Esc);
  app->ExecuteObject(4);
  EXPECT_EQ(Boxes(kReentry), 1) << boxes;
  EXPECT_EQ(executions, 1);
  EXPECT_TRUE(driver->ScriptEmpty());
  EXPECT_EQ(app->Desktop->SubViews().size(), 1u) << "only the background is left";
}

}  // namespace
