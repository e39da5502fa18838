// The Esc fallback for Alt in the running application: a lone Esc where it
// means nothing, then a key within a second, acts as Alt + that key; in a
// dialog or an open pull-down Esc keeps closing at once.

#include <string>

#include "app_test_fixture.h"

namespace {

constexpr const char* kScript =
    "OBJECT=SUBMENU\nTITEL=\"~D~atei\"\nENTRY=\"Eins\",1\nEND\n"
    "OBJECT=INFO\nNR=1\nSIZE=10,5,50,15\nTITEL=\"Fenster\"\nMSG=\"Hallo\"\nEND\n";

struct EscPrefixTest : TAppTest {
  EscPrefixTest() {
    app->LoadScriptText(kScript);
    app->SetClock([this] { return Now; });
  }
  void Wait(int64_t ms) {
    driver->PushAction([this, ms] { Now += ms; });
  }
  // Notes whether the screen shows text at this point of the input.
  void Look(const std::string& text, bool& shown) {
    driver->PushAction([this, text, &shown] {
      std::string all;
      for (int y = 0; y < 25; ++y) all += driver->Row(y) + "\n";
      shown = all.find(text) != std::string::npos;
    });
  }
  void RunToEnd() {
    driver->PushKey(kb::Esc);  // closes what is still open
    driver->PushKey(kb::AltX);
    app->Run();
    EXPECT_TRUE(driver->ScriptEmpty());
  }
  int64_t Now = 100000;
};

TEST_F(EscPrefixTest, EscThenALetterOpensThePullDown) {
  bool open = false;
  driver->PushKey(kb::Esc);
  Wait(700);
  driver->PushText("d");
  Look("Eins", open);
  RunToEnd();
  EXPECT_TRUE(open);
}

TEST_F(EscPrefixTest, ALetterMoreThanASecondLaterIsPlain) {
  bool open = true;
  driver->PushKey(kb::Esc);
  Wait(1500);
  driver->PushText("d");
  Look("Eins", open);
  RunToEnd();
  EXPECT_FALSE(open);
}

TEST_F(EscPrefixTest, EscThenXEndsTheProgram) {
  driver->PushKey(kb::Esc);
  Wait(300);
  driver->PushText("x");
  app->Run();
  EXPECT_TRUE(driver->ScriptEmpty());
}

TEST_F(EscPrefixTest, AltSpaceOpensTheSystemPullDown) {
  bool open = false;
  driver->PushKey(kb::AltSpace, kb::AltState);
  Look("Programmende", open);
  RunToEnd();
  EXPECT_TRUE(open);
}

TEST_F(EscPrefixTest, EscThenSpaceOpensTheSystemPullDown) {
  bool open = false;
  driver->PushKey(kb::Esc);
  Wait(400);
  driver->PushText(" ");
  Look("Programmende", open);
  RunToEnd();
  EXPECT_TRUE(open);
}

TEST_F(EscPrefixTest, InADialogEscClosesAtOnceAndStartsNothing) {
  bool dialogOpen = true;
  bool pullDownOpen = true;
  driver->PushKey(kb::F10);
  driver->PushKey(kb::Enter);  // opens "Datei"
  driver->PushKey(kb::Enter);  // runs "Eins": the info window
  driver->PushKey(kb::Esc);
  Look("Fenster", dialogOpen);
  Wait(200);
  driver->PushText("d");
  Look("Eins", pullDownOpen);
  RunToEnd();
  EXPECT_FALSE(dialogOpen);
  EXPECT_FALSE(pullDownOpen);
}

TEST_F(EscPrefixTest, EscThatLeavesTheMenuBarStartsNothing) {
  bool open = true;
  driver->PushKey(kb::F10);
  driver->PushKey(kb::Esc);
  Wait(200);
  driver->PushText("d");
  Look("Eins", open);
  RunToEnd();
  EXPECT_FALSE(open);
}

}  // namespace
