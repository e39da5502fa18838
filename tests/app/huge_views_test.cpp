// Objects whose SIZE is as large as the script's numbers allow: drawing them
// costs what shows on the screen, so they open, draw and close like small
// ones instead of freezing the program.

#include <string>
#include <vector>

#include "app_test_fixture.h"

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A desktop row inside the window's left frame line.
std::string Inside(const std::string& text) {
  return "║" + text + std::string(79 - text.size(), ' ');
}

struct HugeCase {
  const char* Name;
  std::string Section;
  std::vector<std::string> Rows;  // desktop rows 1 to n as they show
};

TEST_F(TAppTest, HugeObjectsDrawOnlyWhatShows) {
  const std::string fromTopLeft = "NR=1\nSIZE=0,0,32767,32767\nTITEL=\"T\"\n";
  const std::string everywhere = "NR=1\nSIZE=-32768,-32768,32767,32767\nTITEL=\"T\"\n";
  const std::string topLine = "╔═[■]" + Repeat("═", 75);
  const std::string blank(80, ' ');
  const HugeCase cases[] = {
      {"info from the top left",
       "OBJECT=INFO\n" + fromTopLeft + "MSG=\"Hallo\"\nEND\n",
       {topLine, Inside(""), Inside("")}},
      {"info everywhere", "OBJECT=INFO\n" + everywhere + "MSG=\"Hallo\"\nEND\n", {blank, blank}},
      {"selection from the top left",
       "OBJECT=SELECTION\n" + fromTopLeft + "ENTRY=\"Eins\",2\nENTRY=\"Zwei\",3\nEND\n",
       {topLine, Inside(""), Inside("    Eins"), Inside("    Zwei")}},
      {"selection everywhere",
       "OBJECT=SELECTION\n" + everywhere + "ENTRY=\"Eins\",2\nEND\n",
       {blank, blank}},
      {"input box from the top left",
       "OBJECT=INPUTBOX\n" + fromTopLeft + "INPUT=\"~N~ame:\"\nVAR=1\nEND\n",
       {topLine, Inside(""), Inside("    Name:")}},
      {"input box everywhere",
       "OBJECT=INPUTBOX\n" + everywhere + "INPUT=\"~N~ame:\"\nVAR=1\nEND\n",
       {blank, blank}},
  };
  for (const HugeCase& c : cases) {
    app->LoadScriptText(c.Section);
    std::vector<std::string> shown;
    driver->PushAction([&] {
      for (int y = 1; y <= static_cast<int>(c.Rows.size()); ++y) shown.push_back(driver->Row(y));
    });
    driver->PushKey(kb::Esc);
    app->ExecuteObject(1);
    EXPECT_EQ(shown, c.Rows) << c.Name;
    EXPECT_TRUE(driver->ScriptEmpty()) << c.Name;
  }
}

}  // namespace
