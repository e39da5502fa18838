// The command objects inside the real application: batches run their lists
// through the object table, and no object runs itself from inside its own
// execution.

#include <functional>
#include <string>

#include "app_test_fixture.h"
#include "tests/support/comspec.h"

namespace {

// Scripts are loaded into a headless application, the input their dialogs will need is queued, and
// an object is then executed, which uses up that queue. Results are read from the counter objects'
// execution count, the collected message box texts and the script variables. Input has to be
// queued before the execution it belongs to and in the order the dialogs open, and an empty queue
// afterwards shows that the expected dialogs took it.
constexpr std::string_view kReentry = "Dieses Objekt wird bereits";

struct CommandsAppTest : TAppTest {
  // Reads the text of the next message box into boxes and closes it.
  void ExpectBox() {
    // The action runs when the driver reaches it in the queue, so it reads the screen while the
    // box is open; queued after Enter, it would find the box closed.
    driver->PushAction([this] { boxes += driver->Text(TRect(23, 10, 57, 14)) + "\n"; });
    driver->PushKey(kb::Enter);
  }
  // Counts over the whole test, since boxes is never cleared: a second run that reports once more
  // gives 2.
  int Boxes(std::string_view needle) const {
    int n = 0;
    for (auto pos = boxes.find(needle); pos != std::string::npos; pos = boxes.find(needle, pos + 1))
      ++n;
    return n;
  }

  std::string boxes;
};

// 77, 200 and -1 have no object and are passed over without ending the list, so the three 3s give
// 3 executions.
TEST_F(CommandsAppTest, BatchSkipsNumbersWithoutObject) {
  Load(
      "OBJECT=COUNTER\nNR=3\nEND\n"
      "OBJECT=BATCH\nNR=5\nCMD=3,77,3,200,-1,3\nEND\n");
  app->ExecuteObject(5);
  EXPECT_EQ(executions, 3);
  EXPECT_TRUE(driver->ScriptEmpty());
}

// Object 9 follows the batch in the script, so its number can't be resolved while the batch is
// being read.
TEST_F(CommandsAppTest, BatchMayNameObjectsDefinedLater) {
  Load("OBJECT=BATCH\nNR=1\nCMD=9,9\nEND\nOBJECT=COUNTER\nNR=9\nEND\n");
  app->ExecuteObject(1);
  EXPECT_EQ(executions, 2);
}

// In the list 5,3,5 the first 5 is refused with a box, 3 counts once, and the last 5 is refused
// silently.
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
  // Executions and boxes add up across both runs, hence 2 and 2 below.
  TEvent e = TEvent::Command(cmObjectBase + 5);
  app->HandleEvent(e);
  EXPECT_EQ(executions, 2);
  EXPECT_EQ(Boxes(kReentry), 2);
}

// Batch 6 starts 7, whose list 6,3,7 names two objects already running. One box covers both
// refusals, and the 3 between them still counts.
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

// The queue follows the nesting: Enter starts the entry, ExpectBox answers the refusal, and the
// later keys go to the selection, which is still open.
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

// Each batch runs one object and then the counter 9; STOP=ON leaves the
// counter out when the user cancels the object or its command fails.
constexpr std::string_view kStoppingScript =
    "OBJECT=INPUTBOX\nNR=1\nSIZE=10,5,50,12\nTITEL=\"Name\"\nINPUT=\"~N~ame:\"\nVAR=1\nEND\n"
    "OBJECT=FILEBOX\nNR=2\nFILE=\"*.qz\"\nVAR=2\nEND\n"
    "OBJECT=CONFIRM\nNR=3\nSIZE=10,5,50,12\nMSG=\"Weiter?\"\nVAR=3\nEND\n"
    "OBJECT=DOS\nNR=4\nCMD=\"exit 3\"\nEND\n"
    "OBJECT=DOS\nNR=5\nCMD=\"true\"\nEND\n"
    "OBJECT=SELECTION\nNR=6\nSIZE=10,2,50,20\nENTRY=\"Zähler\",9\nEND\n"
    "OBJECT=INFO\nNR=7\nSIZE=10,5,50,12\nMSG=\"Info\"\nEND\n"
    "OBJECT=COUNTER\nNR=9\nEND\n"
    "OBJECT=BATCH\nNR=20\nCMD=1,9\nSTOP=ON\nEND\n"
    "OBJECT=BATCH\nNR=21\nCMD=2,9\nSTOP=ON\nEND\n"
    "OBJECT=BATCH\nNR=22\nCMD=3,9\nSTOP=ON\nEND\n"
    "OBJECT=BATCH\nNR=23\nCMD=4,9\nSTOP=ON\nEND\n"
    "OBJECT=BATCH\nNR=24\nCMD=5,9\nSTOP=ON\nEND\n"
    "OBJECT=BATCH\nNR=25\nCMD=6,9\nSTOP=ON\nEND\n"
    "OBJECT=BATCH\nNR=26\nCMD=7,9\nSTOP=ON\nEND\n"
    "OBJECT=BATCH\nNR=30\nCMD=1,9\nEND\n"
    "OBJECT=BATCH\nNR=31\nCMD=4,9\nSTOP=JA\nEND\n"
    // Nested: a stopping inner batch stops an outer one that stops too.
    "OBJECT=BATCH\nNR=40\nCMD=22,9\nSTOP=ON\nEND\n"
    "OBJECT=BATCH\nNR=41\nCMD=22,9\nEND\n"
    "OBJECT=BATCH\nNR=42\nCMD=30,9\nSTOP=ON\nEND\n";

TEST_F(CommandsAppTest, StopEndsABatchAtACancelOrAFailure) {
  const test_support::TComspec comspec("/bin/sh");
  Load(std::string(kStoppingScript));
  using TKeys = std::function<void(THeadlessDriver&)>;
  const TKeys esc = [](THeadlessDriver& d) { d.PushKey(kb::Esc); };
  const TKeys enter = [](THeadlessDriver& d) { d.PushKey(kb::Enter); };
  const TKeys none = [](THeadlessDriver&) {};
  const struct {
    const char* name;
    int batch;
    TKeys keys;
    // Expected runs of counter 9. Batch 25 gives 2 when its entry runs the counter once and the
    // batch then goes on to its own 9. Batch 42 also gives 2: inner batch 30 has no STOP, so it
    // runs 9 despite Esc and doesn't stop the outer one.
    int counted;
  } cases[] = {
      {"input box Esc", 20, esc, 0},
      {"input box Abbruch", 20, [](THeadlessDriver& d) { d.PushKey(kb::AltCode('A')); }, 0},
      {"input box OK", 20, enter, 1},
      {"file box Esc", 21, esc, 0},
      {"confirm Ja", 22, enter, 1},
      {"confirm Nein", 22, [](THeadlessDriver& d) { d.PushKey(kb::AltCode('N')); }, 0},
      {"confirm Esc", 22, esc, 0},
      {"failing command", 23, none, 0},
      {"succeeding command", 24, none, 1},
      {"selection left at once", 25, esc, 0},
      {"selection left after an entry", 25,
       [](THeadlessDriver& d) {
         d.PushKey(kb::Enter);
         d.PushKey(kb::Esc);
       },
       2},
      {"info closed with Esc", 26, esc, 1},
      {"no STOP", 30, esc, 1},
      {"STOP other than ON", 31, none, 1},
      {"nested, both stop", 40, esc, 0},
      {"nested, outer goes on", 41, esc, 1},
      {"nested, inner goes on", 42, esc, 2},
  };
  for (const auto& c : cases) {
    // The cases share one application and one script, so the count must start again at zero; a key
    // left over from one case would reach the next one's dialog.
    executions = 0;
    c.keys(*driver);
    app->ExecuteObject(c.batch);
    EXPECT_EQ(executions, c.counted) << c.name;
    EXPECT_TRUE(driver->ScriptEmpty()) << c.name;
    EXPECT_EQ(app->Desktop->SubViews().size(), 1u) << c.name;
  }
}

TEST_F(CommandsAppTest, CancelledBoxesStillStoreWhatTheyStoreToday) {
  Load(std::string(kStoppingScript));
  // A value set beforehand shows that the cancelled confirmation overwrites the variable with "N"
  // and doesn't leave it alone.
  app->Vars().Set(3, "x");
  driver->PushKey(kb::Esc);
  app->ExecuteObject(21);
  EXPECT_NE(app->Vars().Get(2).find("*.qz"), std::string::npos) << app->Vars().Get(2);
  driver->PushKey(kb::Esc);
  app->ExecuteObject(22);
  EXPECT_EQ(app->Vars().Get(3), "N");
}

}  // namespace
