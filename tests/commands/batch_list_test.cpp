/*
 * Checks how a batch turns a comma-separated list into numbers, read back through Count and
 * Number, and how it then runs them, either through the desktop's ExecView or by a direct Execute.
 * The host passed to the constructor records each number run in Executed, which the tests compare
 * with the expected order. Every case that runs a batch gets a host of its own, so the record
 * starts empty. The last test covers the command line that a DOS command builds.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "command_test_host.h"
#include "commands/batch.h"
#include "commands/dos_command.h"
#include "tests/support/fake_script_host.h"

namespace {

// Item indexes run from 1 up to and including Count.
std::vector<int> Numbers(const TBatch& b) {
  std::vector<int> out;
  for (int i = 1; i <= b.Count(); ++i) out.push_back(b.Number(i));
  return out;
}

TEST(TBatchTest, ListsEndAtTheFirstEmptyItem) {
  TFakeScriptHost host;
  struct Case {
    std::string list;
    std::vector<int> expected;
  };
  // An empty item ends the list, but an item that is no number stays in it as 0: "1,,3" gives just
  // 1, while "X,7" gives 0 and 7. A leading $ marks hexadecimal, so $A reads as 10.
  const Case cases[] = {
      {"3,5,3", {3, 5, 3}}, {"", {}},
      {"1,,3", {1}},        {"2,4,", {2, 4}},
      {"\"3,5\"", {0, 0}},  // quotes stay: neither item is a number
      {"X,7", {0, 7}},      {"$A,-1,200", {10, -1, 200}},
  };
  for (const auto& c : cases) {
    TBatch batch(host, c.list);
    EXPECT_EQ(Numbers(batch), c.expected) << c.list;
  }
}

TEST(TBatchTest, KeepsAtMostAHundredItems) {
  TFakeScriptHost host;
  // A script line holds at most 255 characters: 120 one-digit items fit.
  std::string list;
  // Item n holds (n - 1) % 10, so item 100 is 99 % 10 = 9.
  for (int i = 0; i < 120; ++i) list += std::to_string(i % 10) + ",";
  TBatch batch(host, list);
  EXPECT_EQ(batch.Count(), 100);
  EXPECT_EQ(batch.Number(100), 9);
  EXPECT_EQ(batch.Number(101), 0);
}

TEST(TBatchTest, ExecutesTheListInOrderWithRepeats) {
  struct Case {
    std::string list;
    std::vector<int> executed;
  };
  const Case cases[] = {
      {"3,5,3", {3, 5, 3}}, {"", {}}, {"1,,3", {1}}, {"2,4,", {2, 4}}, {"\"3,5\"", {0, 0}}};
  for (const auto& c : cases) {
    THostApp app;
    TBatch batch(app, c.list);
    app.Desktop->ExecView(&batch);
    EXPECT_EQ(app.Executed, c.executed) << c.list;
  }
  THostApp app;
  std::string hundred;
  // As long as a script line allows: 200 characters.
  for (int i = 1; i <= 100; ++i) hundred += std::to_string(i % 10) + ",";
  TBatch batch(app, hundred);
  app.Desktop->ExecView(&batch);
  ASSERT_EQ(app.Executed.size(), 100u);
  EXPECT_EQ(app.Executed[0], 1);
  EXPECT_EQ(app.Executed[99], 0);
}

TEST(TBatchTest, StopEndsTheListAtTheFirstCancelOrFailure) {
  struct Case {
    bool stop;
    // Keyed by the number run; a number without an entry ends well, as the empty map with cmOK
    // shows.
    std::map<int, TOutcome> outcomes;
    std::vector<int> executed;
    uint16_t result;
  };
  // The item that stops the batch has itself run and sets the result: with 1 failing and 2
  // cancelling, 1 alone runs and the result is cmFailed.
  const Case cases[] = {
      {true, {}, {1, 2, 3}, cmOK},
      {true, {{2, TOutcome::Cancelled}}, {1, 2}, cmCancel},
      {true, {{1, TOutcome::Failed}, {2, TOutcome::Cancelled}}, {1}, cmFailed},
      {true, {{3, TOutcome::Failed}}, {1, 2, 3}, cmFailed},
      // Without STOP nothing ends the list, and the batch itself ends well.
      {false, {{1, TOutcome::Failed}, {2, TOutcome::Cancelled}}, {1, 2, 3}, cmOK},
  };
  for (const Case& c : cases) {
    TFakeScriptHost host;
    host.Outcomes = c.outcomes;
    TBatch batch(host, "1,2,3", c.stop);
    EXPECT_EQ(batch.Execute(), c.result) << c.stop << " " << c.executed.size();
    EXPECT_EQ(host.Executed, c.executed) << c.stop;
  }
}

TEST(TDosCommandTest, CommandLineIsTheTailForTheInterpreter) {
  TFakeScriptHost host;
  EXPECT_EQ(TDosCommand(host, "dir %%1", true).GetCommandLine(), "/C dir %%1");
  EXPECT_EQ(TDosCommand(host, "", true).GetCommandLine(), "");
  const std::string longCommand(300, 'x');
  // The limit covers the whole tail, prefix included.
  EXPECT_EQ(TDosCommand(host, longCommand, false).GetCommandLine().size(), 255u);
  EXPECT_FALSE(TDosCommand(host, "x", false).ClearsScreen());
  // Acting objects never show a dialog of their own.
  EXPECT_FALSE(TDosCommand(host, "x", true).GetState(sfVisible));
  EXPECT_FALSE(TBatch(host, "1").GetState(sfVisible));
}

}  // namespace
