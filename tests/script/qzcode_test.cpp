// Runs the qzcode program that the build puts beside the tests.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "script/loader.h"
#include "tests/support/recording_load_context.h"
#include "tests/support/scratch_dir.h"

namespace {

const std::string kQzcode = std::string(QZ_BINARY_DIR) + "/qzcode";

// Gives the program's own exit code, or -1 when it did not exit normally, so a crash matches no
// expected code. The arguments reach the shell unquoted: a path with blanks would fall apart into
// several.
int RunQzcode(const std::string& arguments) {
  const int status = std::system((kQzcode + " " + arguments + " 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binary mode keeps line ends as they are, so CR and LF can be told apart; a file that cannot be
// opened reads as "".
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Qzcode, EncodedScriptLoadsAndDecodesBack) {
  TScratchDir dir;
  const std::string plain = "object=submenu\r\ntitel=\"Grüße\"\r\n  entry=\"Öffnen\",5\r\nend";
  const std::string in = dir.Write("plain.qz", plain);
  const std::string coded = (dir.Dir() / "coded.qz").string();
  const std::string back = (dir.Dir() / "back.qz").string();
  ASSERT_EQ(RunQzcode("encode " + in + " " + coded), 0);
  EXPECT_TRUE(ReadAll(coded).starts_with("C93\n"));
  EXPECT_EQ(ReadAll(coded).find("titel"), std::string::npos);

  TRecordingLoadContext ctx;
  EXPECT_EQ(LoadScript(coded, StandardSectionTable(), ctx), 0);
  // The entry's 5 arrives as command 2005, with an empty parameter and key code 0.
  EXPECT_EQ(ctx.Log, (std::vector<std::string>{"pulldown Grüße", "item Öffnen||0|2005"}));

  ASSERT_EQ(RunQzcode("decode " + coded + " " + back), 0);
  // The round trip is not byte for byte: CR LF comes back as LF, and the last line gains the line
  // end it lacked.
  EXPECT_EQ(ReadAll(back), "object=submenu\ntitel=\"Grüße\"\n  entry=\"Öffnen\",5\nend\n");
}

TEST(Qzcode, RefusesWhatItCannotDo) {
  TScratchDir dir;
  const std::string out = (dir.Dir() / "out.qz").string();
  // Byte 8 at position 2 would become a CR.
  EXPECT_EQ(RunQzcode("encode " + dir.Write("bad.qz", "x\x08y\n") + " " + out), 1);
  EXPECT_EQ(RunQzcode("decode " + dir.Write("plain.qz", "NR=1\n") + " " + out), 1);
  // Must stay before the first successful encode below, which creates this file.
  EXPECT_FALSE(std::filesystem::exists(out));
  // A wrong call ends with 2, as for the other tools.
  EXPECT_EQ(RunQzcode(""), 2);
  EXPECT_EQ(RunQzcode("encode onlyone"), 2);
  EXPECT_EQ(RunQzcode("code a b"), 2);
  EXPECT_EQ(RunQzcode("-x encode a b"), 2);
  // A name that starts with "-" comes after "--".
  EXPECT_EQ(RunQzcode("-- encode " + dir.Write("-in.qz", "NR=1\n") + " " + out), 0);
  // A file that cannot be opened ends the program with the errno value itself.
  EXPECT_EQ(RunQzcode("encode " + (dir.Dir() / "missing").string() + " " + out), ENOENT);
}

}  // namespace
