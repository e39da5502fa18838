/*
 * Runs small script texts through the real loader and checks which dialog objects come out of
 * them. The text goes to a scratch file, the dialog readers are added to the standard section
 * table, and LoadScript leaves the finished objects in the recording context, where a test looks
 * them up by their NR. No dialog is opened here: the checks cover bounds, titles, texts, entry
 * slots and input line settings, plus the sections that must leave no object behind.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <string>

#include "dialogs/checked_input_line.h"
#include "dialogs/info_dialog.h"
#include "dialogs/input_box.h"
#include "dialogs/register_dialogs.h"
#include "dialogs/selection_dialog.h"
#include "framework/list_viewer.h"
#include "script/loader.h"
#include "tests/support/recording_load_context.h"
#include "tests/support/scratch_dir.h"

namespace {

class DialogReaders : public ::testing::Test {
 protected:
  TRecordingLoadContext Ctx;
  TScratchDir Scratch;
  // Built from Scratch, so it has to be declared after it: members are initialised in declaration
  // order.
  std::string Path = Scratch.Path("script.qz");

  void Load(const std::string& script) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before LoadScript opens the file.
    std::ofstream(Path) << script;
    TSectionTable table = StandardSectionTable();
    RegisterDialogReaders(table);
    // A failed ASSERT leaves only Load, not the calling test, so the tests still check their
    // pointers before using them.
    ASSERT_EQ(LoadScript(Path, table, Ctx), 0);
  }
};

TEST_F(DialogReaders, SelectionWithoutEntryCreatesNothing) {
  Load(
      "OBJECT=INFO\nNR=4\nEND\n"
      "OBJECT=SELECTION\nNR=4\nTITEL=\"Leer\"\nEND\n"
      "OBJECT=SELECTION\nNR=5\nEND\n");
  EXPECT_NE(Ctx.Get<TInfoDialog>(4), nullptr);  // the earlier object stays
  EXPECT_EQ(Ctx.Objects[5], nullptr);
}

TEST_F(DialogReaders, SelectionEntriesFillListAndSlotsInOrder) {
  Load(
      "object = selection\n"
      "NR=2\nSIZE=0,0,60,20\nTITEL=\"Wahl\"\n"
      "ENTRY=\"Eins\",7\nENTRY=\"Zwei\",8\nENTRY=\"Eins\",9\nEND\n");
  auto* sel = Ctx.Get<TSelectionDialog>(2);
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(sel->GetBounds(), TRect(0, 0, 60, 20));
  EXPECT_EQ(sel->Title, "Wahl");
  EXPECT_EQ(sel->List->List(), (TEntryCollection{"Eins", "Zwei", "Eins"}));
  EXPECT_EQ(sel->Command(1), 7);
  EXPECT_EQ(sel->Command(2), 8);
  EXPECT_EQ(sel->Command(3), 9);
  // Slots count from 1, and one without an entry reads as 0.
  EXPECT_EQ(sel->Command(4), 0);
}

// A "|" in an entry text splits it into two list lines; every later line
// then maps to the next entry's slot.
TEST_F(DialogReaders, BarInEntryTextShowsAsTwoLines) {
  Load("OBJECT=SELECTION\nNR=1\nENTRY=\"A|B\",7\nENTRY=\"C\",8\nEND\n");
  auto* sel = Ctx.Get<TSelectionDialog>(1);
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(sel->GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(sel->List->List(), (TEntryCollection{"A", "B", "C"}));
  EXPECT_EQ(sel->Command(1), 7);
  EXPECT_EQ(sel->Command(2), 8);
  EXPECT_EQ(sel->Command(3), 0);
}

TEST_F(DialogReaders, SelectionListTextIsCutAt255Characters) {
  std::string script = "OBJECT=SELECTION\nNR=1\n";
  for (int i = 0; i < 30; ++i)
    script += "ENTRY=\"Eintrag" + std::to_string(i % 10) + "\"," + std::to_string(i) + "\n";
  Load(script + "END\n");
  auto* sel = Ctx.Get<TSelectionDialog>(1);
  ASSERT_NE(sel, nullptr);
  // 28 entries of "EintragN|" fill 252 characters, the cut leaves "Ein",
  // and dropping the last character (meant for the final "|") leaves "Ei".
  ASSERT_EQ(sel->List->List().size(), 29u);
  EXPECT_EQ(sel->List->List().back(), "Ei");
  // The cut shortens the shown text only: entry 30 has no line of its own in the list, yet its
  // slot still holds 29.
  EXPECT_EQ(sel->Command(30), 29);
}

TEST_F(DialogReaders, InfoKeepsTheLetterCaseOfItsMessage) {
  Load(
      "OBJECT=INFO\nNR=3\nSIZE=10,5,50,15\nTITEL=\"Hinweis\"\n"
      "MSG=\"erste\"\nMSG=\"Zeile eins|Zeile %%1\"\nEND\n");
  auto* info = Ctx.Get<TInfoDialog>(3);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetBounds(), TRect(10, 5, 50, 15));
  EXPECT_EQ(info->Title, "Hinweis");
  // The second MSG replaces the first, "|" has become a line break, and the mark %%1 is kept
  // unresolved.
  EXPECT_EQ(info->Text, "\x03Zeile eins\r\x03Zeile %%1");
}

TEST_F(DialogReaders, InputBoxKeysAndDefaults) {
  Load(
      "OBJECT=INPUTBOX\nNR=6\nTYPE=date\nLEN=5\nVAR=12\nINPUT=\"~D~atum\"\nTITEL=\"T\"\nEND\n"
      "OBJECT=INPUTBOX\nNR=7\nEND\n");
  auto* date = Ctx.Get<TInputBoxDialog>(6);
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->Line->Kind, TFieldKind::Date);
  // LEN=5 does not count for a date, which needs the eight characters of DD.MM.JJ.
  EXPECT_EQ(date->Line->MaxLen, 8);
  EXPECT_EQ(date->VarIndex, 12);
  EXPECT_EQ(date->GetBounds(), TRect(0, 0, 80, 23));

  auto* plain = Ctx.Get<TInputBoxDialog>(7);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Line->Kind, TFieldKind::String);
  EXPECT_EQ(plain->Line->MaxLen, 0);
  EXPECT_FALSE(TVariables::InRange(plain->VarIndex));
}

TEST_F(DialogReaders, SectionWithoutNrIsDropped) {
  // The INFO section has no NR at all, the INPUTBOX one has a number that is not accepted; both
  // load without an error code.
  Load("OBJECT=INFO\nMSG=\"x\"\nEND\nOBJECT=INPUTBOX\nNR=101\nEND\n");
  for (const auto& object : Ctx.Objects) EXPECT_EQ(object, nullptr);
}

}  // namespace
