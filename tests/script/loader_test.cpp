/*
 * Checks the way from script text to calls on the load context. LoadScriptText looks for OBJECT
 * lines, finds the reader for the type in a TSectionTable and lets it take lines up to END.
 * TRecordingLoadContext writes down what the readers do, so most tests compare its log. Further
 * tests cover files and their errors, the table's rules for entering a type twice, and the helpers
 * that section readers share for entries and common keys.
 */
#include "script/loader.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "script/text_tools.h"
#include "tests/support/recording_load_context.h"
#include "tests/support/scratch_dir.h"

namespace {

using Calls = std::vector<std::string>;

// A reader for the type TEST: logs its last NR and NAME when the section ends.
void LoadTest(TScriptReader& reader, TLoadContext& ctx) {
  // Values that no script line below sets, so the log shows when a key was missing: a section with
  // only NR=3 gives "test 3 -".
  int nr = -1;
  std::string name = "-";
  ReadSectionLines(reader, [&](std::string_view key, std::string_view value) {
    if (key == "NR") nr = ParseNumber(value);
    // The value is taken as it stands, quotes included, which is why the coded script below logs
    // its name in quotes.
    if (key == "NAME") name = value;
  });
  // The cast holds because the tests that load TEST sections pass a TRecordingLoadContext. Logging
  // after ReadSectionLines gives one entry per section, with the last value of each key.
  static_cast<TRecordingLoadContext&>(ctx).Log.push_back("test " + std::to_string(nr) + " " + name);
}

class LoaderTest : public ::testing::Test {
 protected:
  LoaderTest() : Table(StandardSectionTable()) { Table.Register("TEST", LoadTest); }

  // Each call has a context of its own, so the log holds the calls of this script alone.
  Calls Load(std::string_view script) {
    TRecordingLoadContext ctx;
    LoadScriptText(script, Table, ctx);
    return ctx.Log;
  }

  TScratchDir Dir;
  TSectionTable Table;
};

TEST_F(LoaderTest, SubMenuSections) {
  struct Case {
    const char* name;
    std::string script;
    Calls expected;
  };
  // The log shows an item's number with 2000 added: 5 gives 2005, and $10 is hexadecimal, so it
  // gives 2016. An ENTRY without a comma is read as a number only, so "Nur Text" loses its text
  // and gets 0. A title loses its first and last character whether or not they are quotes, which
  // turns DATEI into ATE.
  const Case cases[] = {
      {"two TITEL lines, each with its items",
       "OBJECT=SUBMENU\nTITEL=\"~D~atei\"\nENTRY=\"Öffnen\",5\nENTRY=\"Ende\",$10\n"
       "TITEL=\"Extra\"\nENTRY=\"Info\",7\nEND\n",
       {"pulldown ~D~atei", "item Öffnen||0|2005", "item Ende||0|2016", "pulldown Extra",
        "item Info||0|2007"}},
      {"ENTRY before TITEL",
       "OBJECT=SUBMENU\nENTRY=\"Erst\",1\nTITEL=\"T\"\nEND\n",
       {"item Erst||0|2001", "pulldown T"}},
      {"ENTRY without comma",
       "OBJECT=SUBMENU\nENTRY=\"Nur Text\"\nENTRY=12\nEND\n",
       {"item ||0|2000", "item ||0|2012"}},
      {"invalid number reads as 0", "OBJECT=SUBMENU\nENTRY=\"A\",X\nEND\n", {"item A||0|2000"}},
      {"bare TITEL loses first and last character",
       "OBJECT=SUBMENU\nTITEL=DATEI\nEND\n",
       {"pulldown ATE"}},
      {"lower case and blanks around =",
       "object = submenu\n  titel = \"Mein Menü\"\nentry = \"Eins\" , 3\nend\n",
       {"pulldown Mein Menü", "item Eins||0|2003"}},
      {"lines after END are outside sections",
       "OBJECT=SUBMENU\nTITEL=\"A\"\nEND\nTITEL=\"B\"\nENTRY=\"C\",1\n",
       {"pulldown A"}},
      {"missing END at the end of the text", "OBJECT=SUBMENU\nTITEL=\"A\"", {"pulldown A"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Load(c.script), c.expected) << c.name;
}

TEST_F(LoaderTest, SectionsAndTypes) {
  struct Case {
    const char* name;
    std::string script;
    Calls expected;
  };
  // Inside a known section an OBJECT line is just one more key. With END missing, the first two
  // TEST sections run together, and the last values win: "test 5 B". Lines of an unknown type are
  // passed over one by one instead, so an OBJECT line among them does start a section. The end of
  // the text closes a section like END does.
  const Case cases[] = {
      {"empty script", "", {}},
      {"no OBJECT lines", "; a comment\nNR=1\nEND\n", {}},
      {"first line is an OBJECT line", "OBJECT=TEST\nNR=3\nEND\n", {"test 3 -"}},
      {"first OBJECT line after a byte order mark",
       "\xEF\xBB\xBFobject=test\nnr=3\nend\n",
       {"test 3 -"}},
      {"last value of a key counts", "OBJECT=TEST\nNR=3\nNR=4\nEND\n", {"test 4 -"}},
      {"unknown type, OBJECT line inside starts a section",
       "OBJECT=WINDOW\nNR=1\nOBJECT=TEST\nNR=2\nEND\nEND\n",
       {"test 2 -"}},
      {"type must match exactly", "OBJECT=TESTX\nNR=1\nEND\nOBJECT=\"TEST\"\nEND\n", {}},
      {"missing END swallows the next section",
       "OBJECT=TEST\nNAME=A\nOBJECT=TEST\nNR=5\nNAME=B\nEND\nOBJECT=TEST\nNR=6\nEND\n",
       {"test 5 B", "test 6 -"}},
      {"section at the end of the text", "OBJECT=TEST\nNR=9\n\n\n", {"test 9 -"}},
      {"sections one after another",
       "OBJECT=TEST\nNR=1\nEND\n\nOBJECT=SUBMENU\nTITEL=\"M\"\nEND\n",
       {"test 1 -", "pulldown M"}},
      {"CR line ends and Ctrl-Z",
       std::string("OBJECT=TEST\rNR=1\rEND\r\x1aOBJECT=TEST\rEND\r"),
       {"test 1 -"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Load(c.script), c.expected) << c.name;
}

TEST_F(LoaderTest, CodedScriptReadsLikeThePlainOne) {
  const std::vector<std::string> plain = {"object = test", "nr = 7", "name = \"Grüße, Welt\"",
                                          "end"};
  // The mark line itself is not shifted, as it has to be recognised before the key is in use.
  std::string coded = std::string(kCodedScriptMark) + "\n";
  // The loop takes a copy because ShiftLine changes the line in place.
  for (std::string line : plain) {
    ASSERT_EQ(FirstUncodableByte(line, kScriptCodingKey), 0u);
    ShiftLine(line, kScriptCodingKey);
    coded += line + "\n";
  }
  EXPECT_EQ(Load(coded), (Calls{"test 7 \"Grüße, Welt\""}));
  // The same lines without the mark are not decoded.
  EXPECT_EQ(Load(coded.substr(4)), Calls{});
}

TEST_F(LoaderTest, ScriptFiles) {
  TRecordingLoadContext ctx;
  EXPECT_EQ(LoadScript(Dir.Write("s.qz", "OBJECT=TEST\nNR=1\nEND\n"), Table, ctx), 0);
  // A script that cannot be opened loads nothing, without an error.
  EXPECT_EQ(LoadScript((Dir.Dir() / "missing.qz").string(), Table, ctx), 0);
  // A directory can be opened but not read, and a failed read is reported, unlike a script that is
  // not there.
  EXPECT_EQ(LoadScript(Dir.Dir().string(), Table, ctx), EISDIR);
  // A deep path beyond 255 characters is opened like any other.
  const auto deep = Dir.Dir() / std::string(200, 'd');
  std::filesystem::create_directory(deep);
  const std::string longPath = (deep / (std::string(60, 'f') + ".qz")).string();
  ASSERT_GT(longPath.size(), 255u);
  // Write wants a name relative to the scratch directory. Each part of the path, 200 and 63
  // characters, stays within the usual limit of 255 for a single name; only the whole path goes
  // beyond it.
  Dir.Write(std::filesystem::relative(longPath, Dir.Dir()).string(), "OBJECT=TEST\nNR=2\nEND\n");
  EXPECT_EQ(LoadScript(longPath, Table, ctx), 0);
  EXPECT_EQ(ctx.Log, (Calls{"test 1 -", "test 2 -"}));
}

TEST(ReadScriptFile, InputErrors) {
  // Beyond what the system can open: refused, never silently ignored.
  const std::string tooLong = "/" + std::string(5000, 'x');
  EXPECT_EQ(ReadScriptFile(tooLong).Error, ENAMETOOLONG);
  // An endless source stops at the bound.
  const TScriptText endless = ReadScriptFile("/dev/zero");
  // The zero bytes do not end the text, so only the size bound stops the reading. What was read up
  // to then is dropped, so no half script is ever loaded.
  EXPECT_EQ(endless.Error, EFBIG);
  EXPECT_TRUE(endless.Bytes.empty());
}

TEST(SectionTable, RegisterAndFind) {
  TSectionTable table = StandardSectionTable();
  EXPECT_NE(table.Find("SUBMENU"), nullptr);
  // Find compares case exactly. A script may still write "object = submenu", because the reader
  // has raised the line before the type is looked up.
  EXPECT_EQ(table.Find("submenu"), nullptr);
  EXPECT_EQ(table.Find("INFO"), nullptr);
  int calls = 0;
  table.Register("INFO", [&calls](TScriptReader&, TLoadContext&) { calls = 1; });
  // Entering a type again replaces its reader, so only the second one runs and calls ends at 2.
  table.Register("INFO", [&calls](TScriptReader&, TLoadContext&) { calls = 2; });
  TScriptReader reader("");
  TRecordingLoadContext ctx;
  (*table.Find("INFO"))(reader, ctx);
  EXPECT_EQ(calls, 2);
}

// A described section's reader gets only the keys of its description; a
// type entered again by its word alone keeps them.
TEST(SectionTable, ADescribedReaderGetsOnlyItsKeys) {
  static constexpr std::array kKeys{TKeySpec{.Name = "NAME"}};
  // The table hands back the address of this very object, so a description has to outlive the
  // table; static storage sees to that here.
  static const TSectionSpec kNamed{"NAMED", kKeys};
  std::vector<std::string> seen;
  const auto read = [&seen](TScriptReader& r, TLoadContext&) {
    ReadSectionLines(r, kNamed, [&](std::string_view key, std::string_view value) {
      seen.push_back(std::string(key) + "=" + std::string(value));
    });
  };
  TSectionTable table;
  table.Register(kNamed, read);
  table.Register("NAMED", read);
  EXPECT_EQ(table.FindSpec("NAMED"), &kNamed);
  EXPECT_EQ(table.FindSpec("OTHER"), nullptr);
  TRecordingLoadContext ctx;
  // NR and FARBE are not in the description, OHNE has no equals sign, and NAME=E stands after END,
  // so none of them arrives. NAME=A=B is split at its first equals sign and keeps A=B as its
  // value.
  LoadScriptText("OBJECT=NAMED\nNR=3\nNAME=A=B\nFARBE=C\nOHNE\nNAME=D\nEND\nNAME=E\n", table, ctx);
  EXPECT_EQ(seen, (std::vector<std::string>{"NAME=A=B", "NAME=D"}));
}

TEST(ReadEntry, TextBeforeTheFirstCommaAndNumber) {
  struct Case {
    std::string value;
    std::string text;
    int number;
  };
  // Everything behind the first comma is read as the number, so in "A","B",3 it is "B",3, which is
  // no number and gives 0. Without a comma the whole value is the number and the text stays empty.
  const Case cases[] = {
      {"\"Öffnen\",5", "Öffnen", 5},
      {"\"A\",\"B\",3", "A", 0},
      {"\"Text\"", "", 0},
      {"7", "", 7},
      {",4", "", 4},
      {"\"A\",", "A", 0},
  };
  for (const auto& c : cases) {
    const TEntry entry = ReadEntry(c.value);
    EXPECT_EQ(entry.Text, c.text) << c.value;
    EXPECT_EQ(entry.Number, c.number) << c.value;
  }
}

}  // namespace

namespace {

TEST(CommonKeys, TakesNrSizeAndTitelOnly) {
  TRecordingLoadContext ctx;
  TCommonKeys common(ctx);
  // Until a key sets them, Nr is -1 and Bounds is the whole desktop as the context gives it.
  EXPECT_EQ(common.Nr, -1);
  EXPECT_EQ(common.Bounds, ctx.DesktopExtent());
  EXPECT_TRUE(common.Read("NR", "7"));
  EXPECT_TRUE(common.Read("SIZE", "1,2,30,12"));
  EXPECT_TRUE(common.Read("TITEL", "\"Mein Titel\""));
  // Read returns false for a key it does not take, so a section reader can go on to try its own
  // keys. TITLE is refused too; only the spelling TITEL counts.
  EXPECT_FALSE(common.Read("MSG", "\"x\""));
  EXPECT_FALSE(common.Read("TITLE", "\"x\""));
  EXPECT_EQ(common.Nr, 7);
  EXPECT_EQ(common.Bounds, TRect(1, 2, 30, 12));
  EXPECT_EQ(common.Title, "Mein Titel");
}

}  // namespace
