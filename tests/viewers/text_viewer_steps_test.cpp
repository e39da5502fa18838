// The text viewer on files that are indexed while it shows them, that grow,
// shrink or are replaced: on the headless driver, through the list object.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/host_app.h"
#include "tests/support/scratch_dir.h"
#include "viewers/list_object.h"
#include "viewers/text_source.h"
#include "viewers/text_view_window.h"
#include "viewers/text_viewer.h"

namespace {

std::string Numbered(int from, int to, int digits = 7) {
  std::string text;
  char line[32];
  for (int i = from; i <= to; ++i) {
    std::snprintf(line, sizeof line, "Zeile %0*d\n", digits, i);
    text += line;
  }
  return text;
}

void Append(const std::string& file, const std::string& bytes) {
  FILE* f = std::fopen(file.c_str(), "ab");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Screen rows: the desktop begins at row 1, the window's interior at row 2;
// a window of the desktop's size shows 21 rows.
class ViewerSteps : public ::testing::Test {
 protected:
  // More than the first step reads at once: 300,000 lines, 4.2 MB.
  static constexpr int kLines = 300000;

  THostApp App;
  TScratchDir Dir;

  void Make(const std::string& file) {
    App.Store(1, std::make_unique<TListObject>(App, TRect(0, 0, 80, 23), file));
  }
  TTextViewer* Viewer() {
    for (TView* v : App.Desktop->SubViews())
      if (auto* w = dynamic_cast<TTextViewWindow*>(v)) return w->Viewer;
    return nullptr;
  }
  TTextViewer& V() {
    TTextViewer* v = Viewer();
    if (v == nullptr) throw std::runtime_error("no viewer");
    return *v;
  }
  std::string Row(int screenRow) {
    std::string row = App.Screen().Text(TRect(1, screenRow, 79, screenRow + 1));
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
  std::string Title() { return App.Screen().Row(1); }
  void Then(const std::function<void()>& check) { App.Screen().PushAction(check); }
  // Empty turns of the event loop, in which the viewer's steps run.
  void Wait(int turns) {
    for (int i = 0; i < turns; ++i) Then([] {});
  }
  void WaitUntilIndexed() {
    for (int i = 0; i < 150; ++i)
      Then([this] {
        if (Viewer() != nullptr && V().Lines->Indexing()) V().Step();
      });
  }
  void Run() {
    App.Screen().PushKey(kb::Esc);
    App.ExecuteObject(1);
    EXPECT_TRUE(App.Screen().ScriptEmpty());
  }
};

TEST_F(ViewerSteps, TheFirstScreenShowsAtOnceAndTheRangeGrowsWithTheIndex) {
  Make(Dir.Write("gross.txt", Numbered(1, kLines)));
  int firstLimit = -1;
  uint64_t firstIndexed = 0;
  std::string firstTitle;
  std::string firstRow;
  int lastLimit = -1;
  std::string lastTitle;
  // The screen is out before any step has run: only the first block that
  // it is drawn from is indexed.
  Then([&] {
    firstIndexed = V().Lines->IndexedBytes();
    firstLimit = V().Limit.Y;
    firstTitle = Title();
    firstRow = Row(2);
  });
  WaitUntilIndexed();
  Then([&] {
    lastLimit = V().Limit.Y;
    lastTitle = Title();
  });
  Run();
  EXPECT_EQ(firstRow, "Zeile 0000001");
  EXPECT_EQ(firstIndexed, TBlockCache::kBlockSize);
  EXPECT_GT(firstLimit, 0);
  EXPECT_LT(firstLimit, kLines);
  EXPECT_NE(firstTitle.find("gross.txt 1 %"), std::string::npos) << firstTitle;
  EXPECT_EQ(lastLimit, kLines);
  EXPECT_EQ(lastTitle.find('%'), std::string::npos) << lastTitle;
}

TEST_F(ViewerSteps, CtrlPgDnShowsTheEndBeforeTheIndexReachesIt) {
  Make(Dir.Write("gross.txt", Numbered(1, kLines)));
  std::vector<std::string> atOnce;
  std::vector<std::string> settled;
  int top = -1;
  App.Screen().PushKey(kb::CtrlPgDn);
  Then([&] {
    EXPECT_TRUE(V().Lines->Indexing());
    atOnce = {Row(2), Row(21), Row(22)};
  });
  WaitUntilIndexed();
  Then([&] {
    settled = {Row(2), Row(21), Row(22)};
    top = V().Delta.Y;
  });
  // Up from the end once the lines have their numbers.
  App.Screen().PushKey(kb::PgUp);
  Then([&] { EXPECT_EQ(Row(22), "Zeile 0299980"); });
  Run();
  const std::vector<std::string> end = {"Zeile 0299980", "Zeile 0299999", "Zeile 0300000"};
  EXPECT_EQ(atOnce, end);
  EXPECT_EQ(settled, end);
  EXPECT_EQ(top, kLines - 21);
}

// Paging up from the end read backwards before the index reaches it: the
// rows above it are the lines indexed to their ends, with no gap and no
// line cut where the index stands.
TEST_F(ViewerSteps, AboveTheEndReadBackwardsComeTheLinesIndexedWhole) {
  struct Case {
    const char* name;
    int digits;
  };
  // Lines of 14 bytes end the first block inside one; of 16 bytes, at an end.
  const Case cases[] = {{"index inside a line", 7}, {"index at a line end", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int lineBytes = c.digits + 7;
    Make(Dir.Write("gross.txt", Numbered(1, kLines, c.digits)));
    std::vector<std::string> rows;
    uint64_t whole = 0;
    App.Screen().PushKey(kb::CtrlPgDn);
    App.Screen().PushKey(kb::PgUp);
    Then([&] {
      EXPECT_TRUE(V().Lines->Indexing());
      whole = V().Lines->IndexedBytes() / static_cast<uint64_t>(lineBytes);
      rows = {Row(20), Row(21), Row(22)};
    });
    Run();
    const auto line = [&](uint64_t n) {
      return Numbered(static_cast<int>(n), static_cast<int>(n), c.digits).substr(0, lineBytes - 1);
    };
    EXPECT_EQ(rows, (std::vector<std::string>{line(whole - 1), line(whole), line(kLines - 20)}));
  }
}

// The vertical bar is column 79, rows 2 to 22; its thumb starts at row 3
// and its track ends at row 21.
TEST_F(ViewerSteps, DraggingTheThumbToTheEndShowsTheEnd) {
  const std::vector<std::string> end = {"Zeile 0299980", "Zeile 0299999", "Zeile 0300000"};
  for (const bool pause : {false, true}) {
    SCOPED_TRACE(pause ? "steps run halfway, the range grows under the drag" : "in one go");
    Make(Dir.Write("gross.txt", Numbered(1, kLines)));
    bool indexing = false;
    std::vector<std::string> atOnce;
    std::vector<std::string> settled;
    App.Screen().PushMouse(evMouseDown, 79, 3);
    if (pause) {
      App.Screen().PushMouse(evMouseMove, 79, 12);
      Wait(3);
    }
    App.Screen().PushMouse(evMouseMove, 79, 21);
    App.Screen().PushMouse(evMouseUp, 79, 21);
    Then([&] {
      indexing = V().Lines->Indexing();
      atOnce = {Row(2), Row(21), Row(22)};
    });
    WaitUntilIndexed();
    Then([&] { settled = {Row(2), Row(21), Row(22)}; });
    Run();
    if (!pause) {
      EXPECT_TRUE(indexing) << "the end is read backwards, not indexed";
    }
    EXPECT_EQ(atOnce, end);
    EXPECT_EQ(settled, end);
  }
}

TEST_F(ViewerSteps, AFollowedFileShowsWhatIsAppendedAnOtherStaysWhereItIs) {
  const std::string file = Dir.Write("log.txt", Numbered(1, 100));
  Make(file);
  std::string title;
  Then([&] { EXPECT_EQ(Row(2), "Zeile 0000001"); });
  // Not followed: the range grows, the view stays.
  Then([&] {
    Append(file, Numbered(101, 150));
    V().LookAtFile();
  });
  Wait(3);
  Then([&] {
    EXPECT_EQ(V().Limit.Y, 150);
    EXPECT_EQ(Row(2), "Zeile 0000001");
  });
  // Followed: the end shows, and what comes after it.
  App.Screen().PushText("f");
  Then([&] {
    EXPECT_EQ(Row(22), "Zeile 0000150");
    title = Title();
    Append(file, Numbered(151, 160));
    V().LookAtFile();
  });
  Wait(3);
  Then([&] { EXPECT_EQ(Row(22), "Zeile 0000160"); });
  // Off again: appended lines stay below.
  App.Screen().PushText("F");
  Then([&] {
    Append(file, Numbered(161, 170));
    V().LookAtFile();
  });
  Wait(3);
  Then([&] {
    EXPECT_EQ(Row(22), "Zeile 0000160");
    EXPECT_EQ(Title().find("folgen"), std::string::npos);
  });
  Run();
  EXPECT_NE(title.find("log.txt folgen"), std::string::npos) << title;
}

TEST_F(ViewerSteps, FollowOnOpensAtTheEndAndFollows) {
  const std::string file = Dir.Write("log.txt", Numbered(1, 100));
  App.Store(1, std::make_unique<TListObject>(App, TRect(0, 0, 80, 23), file, 437, true));
  Then([&] {
    EXPECT_EQ(Row(22), "Zeile 0000100");
    EXPECT_NE(Title().find("log.txt folgen"), std::string::npos) << Title();
    Append(file, Numbered(101, 105));
    V().LookAtFile();
  });
  Wait(3);
  Then([&] { EXPECT_EQ(Row(22), "Zeile 0000105"); });
  Run();
}

TEST_F(ViewerSteps, AFileThatShrankOrWasReplacedIsReadAnewWithANotice) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> change;
    std::string firstRow;
    std::string thirdRow;
  };
  const Case cases[] = {
      {"shrunk", [](const std::string& f) { ASSERT_EQ(truncate(f.c_str(), 28), 0); },
       "Zeile 0000001", ""},
      {"truncated to nothing", [](const std::string& f) { ASSERT_EQ(truncate(f.c_str(), 0), 0); },
       "", ""},
      {"rotated",
       [this](const std::string& f) {
         ASSERT_EQ(std::rename(f.c_str(), (f + ".1").c_str()), 0);
         Dir.Write("log.txt", "neues Log\n");
       },
       "neues Log", ""},
      {"rewritten at the same size",
       [this](const std::string& f) {
         std::string text = Numbered(1, 100);
         text.replace(0, 5, "ZEILE");
         Dir.Write("log.txt", text);
         struct stat st {};
         ASSERT_EQ(stat(f.c_str(), &st), 0);
         const struct timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec + 10, 0}};
         ASSERT_EQ(utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
       },
       "ZEILE 0000001", "Zeile 0000003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Dir.Write("log.txt", Numbered(1, 100));
    Make(file);
    std::string notice;
    std::vector<std::string> rows;
    App.Screen().PushKey(kb::CtrlPgDn);
    Then([&] {
      c.change(file);
      V().LookAtFile();
    });
    Then([&] { notice = App.ScreenText(); });
    App.Screen().PushKey(kb::Enter);
    Then([&] { rows = {Row(2), Row(3), Row(4)}; });
    Run();
    EXPECT_NE(notice.find("Die Datei wurde verändert und wird neu gelesen."), std::string::npos)
        << notice;
    EXPECT_EQ(rows[0], c.firstRow);
    EXPECT_EQ(rows[2], c.thirdRow);
  }
}

// 21 lines that fill the cache's first block to its end, which the first
// screen shows, and more lines after them: one key down reads the next block.
std::string FirstScreenFillsABlock(const std::string& word, int lines = 60) {
  std::string text;
  for (int i = 1; i <= 20; ++i) text += word + " " + std::to_string(i) + "\n";
  const std::string last = word + " 21 ";
  text += last + std::string(TBlockCache::kBlockSize - text.size() - last.size() - 1, '.') + "\n";
  for (int i = 22; i <= lines; ++i) text += word + " " + std::to_string(i) + "\n";
  return text;
}

void WriteNewer(const std::string& file, const std::string& text) {
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  FILE* f = std::fopen(file.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  const struct timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec + 10, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// The file changes between two keys, with no look at it between them (the
// clock stands still): the block that the second key reads tells.
TEST_F(ViewerSteps, AKeyThatReadsAChangedFileShowsItReadAnewNeverMixed) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> change;
    std::vector<std::string> afterKey;  // rows 2 and 22, their first 6 characters
    bool notice;
    int lines;  // after the notice, or after the key when there is none
  };
  const Case cases[] = {
      {"rewritten in place",
       [](const std::string& f) { WriteNewer(f, FirstScreenFillsABlock("neu")); },
       {"neu 1", "neu 21"},
       true,
       60},
      {"rewritten longer",
       [](const std::string& f) { WriteNewer(f, FirstScreenFillsABlock("neu", 70)); },
       {"neu 1", "neu 21"},
       true,
       70},
      {"cut before the block",
       [](const std::string& f) {
         ASSERT_EQ(truncate(f.c_str(), static_cast<off_t>(TBlockCache::kBlockSize)), 0);
       },
       {"alt 1", "alt 21"},
       true,
       21},
      {"appended",
       [](const std::string& f) { Append(f, "alt 61\n"); },
       {"alt 2", "alt 22"},
       false,
       60},
  };
  App.SetClock([] { return int64_t{0}; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Dir.Write("log.txt", FirstScreenFillsABlock("alt"));
    Make(file);
    std::string screen;
    std::vector<std::string> afterKey;
    std::string notice;
    int lines = 0;
    WaitUntilIndexed();
    Then([&] {
      EXPECT_EQ(Row(22).substr(0, 6), "alt 21");
      c.change(file);
    });
    App.Screen().PushKey(kb::Down);
    Then([&] {
      screen = App.ScreenText();
      afterKey = {Row(2).substr(0, 6), Row(22).substr(0, 6)};
    });
    Then([&] { notice = App.ScreenText(); });
    if (c.notice) App.Screen().PushKey(kb::Enter);
    Then([&] { lines = V().Limit.Y; });
    Run();
    EXPECT_FALSE(screen.find("alt ") != std::string::npos &&
                 screen.find("neu ") != std::string::npos)
        << screen;
    EXPECT_EQ(afterKey, c.afterKey);
    EXPECT_EQ(notice.find(kFileChangedText) != std::string::npos, c.notice) << notice;
    EXPECT_EQ(lines, c.lines);
  }
}

// A file that changes all the time is read anew at most once a second, so
// that the user has time to leave it between notices; meanwhile nothing of
// it is read.
TEST_F(ViewerSteps, AFileChangedAgainRightAfterTheNoticeWaitsForTheNextLook) {
  int64_t now = 0;
  App.SetClock([&now] { return now; });
  const std::string file = Dir.Write("log.txt", FirstScreenFillsABlock("alt"));
  Make(file);
  std::vector<std::string> rows;
  std::string quiet;
  std::string notice;
  WaitUntilIndexed();
  Then([&] { WriteNewer(file, FirstScreenFillsABlock("neu")); });
  App.Screen().PushKey(kb::Down);
  Wait(2);
  App.Screen().PushKey(kb::Enter);
  Then([&] { WriteNewer(file, FirstScreenFillsABlock("xyz")); });
  App.Screen().PushKey(kb::Down);
  Wait(2);
  Then([&] {
    rows = {Row(2), Row(21), Row(22)};
    quiet = App.ScreenText();
    now = 1500;
  });
  Wait(2);
  Then([&] { notice = App.ScreenText(); });
  App.Screen().PushKey(kb::Enter);
  Then([&] { EXPECT_EQ(Row(2), "xyz 1"); });
  Run();
  EXPECT_EQ(rows, (std::vector<std::string>{"neu 2", "neu 21 " + std::string(71, '.'), ""}));
  EXPECT_EQ(quiet.find(kFileChangedText), std::string::npos) << quiet;
  EXPECT_NE(notice.find(kFileChangedText), std::string::npos) << notice;
}

// Indexing reads the file too: one rewritten while it is indexed is read
// anew before the index goes on with its new bytes.
TEST_F(ViewerSteps, AFileRewrittenWhileItIsIndexedIsReadAnew) {
  const std::string file = Dir.Write("gross.txt", Numbered(1, kLines));
  App.SetClock([] { return int64_t{0}; });
  Make(file);
  std::string notice;
  Then([&] {
    EXPECT_TRUE(V().Lines->Indexing());
    std::string text = Numbered(1, kLines);
    text.replace(0, 5, "ZEILE");
    WriteNewer(file, text);
  });
  Wait(3);
  Then([&] { notice = App.ScreenText(); });
  App.Screen().PushKey(kb::Enter);
  Then([&] { EXPECT_EQ(Row(2), "ZEILE 0000001"); });
  Run();
  EXPECT_NE(notice.find(kFileChangedText), std::string::npos) << notice;
}

TEST_F(ViewerSteps, ASearchRunsInStepsAndEscStopsIt) {
  // 28 MB: more than a search reads at once, or than a few milliseconds of
  // steps index and search before Esc arrives.
  const int lines = 2000000;
  Make(Dir.Write("gross.txt", Numbered(1, lines)));
  std::string searching;
  bool stillOpen = false;
  App.Screen().PushKey(kb::F7);
  App.Screen().PushText("zeile 1999990");
  App.Screen().PushKey(kb::Enter);
  Then([&] { searching = Title(); });
  App.Screen().PushKey(kb::Esc);
  Then([&] {
    stillOpen = Viewer() != nullptr;
    EXPECT_FALSE(V().HasMatch);
    EXPECT_EQ(Title().find("Suche"), std::string::npos);
  });
  // Again, to its end this time.
  App.Screen().PushKey(kb::ShiftF7);
  WaitUntilIndexed();
  Wait(20);
  Then([&] {
    ASSERT_TRUE(V().HasMatch);
    EXPECT_EQ(V().Match.Line, 1999989u);
  });
  Run();
  EXPECT_NE(searching.find("Suche"), std::string::npos) << searching;
  EXPECT_TRUE(stillOpen);
}

}  // namespace

namespace {

// Searches that go through pieces of the file and skip what cannot match.
TEST(ViewerSearch, FindsWhatLinesShowWhereverItLies) {
  const std::string filler = Numbered(1, 150000);  // 2.1 MB, no umlaut, no "rger"
  struct Case {
    const char* name;
    std::string text;
    const char* needle;
    bool found;
    std::size_t line;
    int column;
    int codePage = 437;
  };
  const std::string longLine = "lang " + std::string(3 << 20, 'x') + "\n";
  const Case cases[] = {
      {"code page 437 after the filler", filler + "ein \x84rger\n", "ÄRGER", true, 150000, 4},
      {"UTF-8 after the filler", filler + "kein Ärger\n", "ärger", true, 150000, 5},
      {"in a line longer than a piece", filler + "Ärger" + longLine, "ärger", true, 150000, 0},
      {"after a line longer than a piece", longLine + "Ärger\n", "ärger", true, 1, 0},
      {"beyond the 255 characters kept", std::string(300, 'x') + "ärger\n", "ärger", false, 0, 0},
      {"split by a line end", filler + "är\nger\n", "ärger", false, 0, 0},
      // Every line holds the needle's letters; only its umlaut is rare.
      {"umlaut in UTF-8, upper case", filler + "ZEILE Ö\n", "zeile ö", true, 150000, 0},
      {"umlaut in code page 437, upper case", filler + "ZEILE \x99\n", "zeile ö", true, 150000, 0},
      {"umlaut in code page 1252", filler + "zeile \xF6\n", "Zeile Ö", true, 150000, 0, 1252},
      {"umlauts only, in code page 437", filler + "x\x84\x84\n", "ää", true, 150000, 1},
      {"umlaut and letters in other lines", filler + "ö\nzeile o\n", "zeile ö", false, 0, 0},
  };
  THostApp app;
  TScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTextViewer viewer(TRect(0, 0, 40, 10), nullptr, nullptr, dir.Write("t.txt", c.text),
                       c.codePage);
    EXPECT_EQ(viewer.FindNext(c.needle), c.found);
    if (!c.found) continue;
    EXPECT_EQ(viewer.Match.Line, c.line);
    EXPECT_EQ(viewer.Match.Column, c.column);
  }
}

TEST(ViewerSearch, ASearchThroughAFileThatChangedEndsWithoutAMatch) {
  THostApp app;
  TScratchDir dir;
  const std::string file = dir.Write("t.txt", Numbered(1, 150000) + "Ärger\n");
  TTextViewer viewer(TRect(0, 0, 40, 10), nullptr, nullptr, file);
  viewer.Lines->IndexAll();
  ASSERT_EQ(truncate(file.c_str(), 1000), 0);
  EXPECT_FALSE(viewer.FindNext("ärger"));
  EXPECT_TRUE(viewer.Lines->Changed());
}

}  // namespace
