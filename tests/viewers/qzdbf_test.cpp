// Runs the qzdbf program that the build puts beside the tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/version.h"
#include "tests/platform/temp_file.h"
#include "tests/support/tool_run.h"
#include "tests/viewers/dbf_builder.h"

namespace {

const std::string kQzdbf = std::string(QZ_BINARY_DIR) + "/qzdbf";

TToolRun Qzdbf(const TTempDir& dir, const std::string& arguments) {
  return RunToolIn(dir, kQzdbf + " " + arguments);
}

std::string Table(const TTempDir& dir) {
  TDbfBuilder b;
  b.Driver = 0x01;
  b.Field("NAME", 12).Field("ORT", 10);
  b.Row({"Meier", "Berlin"}).Row({"M\x81ller", "Berlin"}).Row({"Abel", "Hamburg"});
  b.Row({"Tab\tEsc\x1b", "Berlin"}).Row({"Meier", "Berlin"});
  return dir.Write("kunden.dbf", b.Bytes());
}

TEST(Qzdbf, PrintsTheLinesOfTheView) {
  TTempDir dir;
  const std::string table = Table(dir);
  const TToolRun sorted =
      Qzdbf(dir, R"(--field '"NAME":8,"ORT":6' --cond '"ORT"="Berlin"' --sort )" + table);
  EXPECT_EQ(sorted.Exit, 0) << sorted.Err;
  // Control characters come out as the glyphs the screen shows.
  EXPECT_EQ(sorted.Out,
            "Meier    │ Berlin\n"
            "Müller   │ Berlin\n"
            "Tab○Esc← │ Berlin\n");
  EXPECT_EQ(sorted.Err, "");
  // The texts are read like script values: blanks outside quotes vanish,
  // and the name without .dbf gets it.
  const TToolRun plain = Qzdbf(
      dir, R"(--field '"NAME" : 5' --cond '"NAME" $ "e"' )" + (dir.Dir() / "kunden").string());
  EXPECT_EQ(plain.Exit, 0);
  EXPECT_EQ(plain.Out, "Meier\nMülle\nAbel \nMeier\n");
  const TToolRun cyrillic = Qzdbf(dir, R"(--field '"NAME":3' --codepage 866 )" + table);
  EXPECT_EQ(cyrillic.Out.substr(0, 8), "Mei\nMБl");
  const TToolRun noColumns = Qzdbf(dir, table);
  EXPECT_EQ(noColumns.Out, "\n\n\n\n\n");
}

TEST(Qzdbf, ExitCodesAndMessages) {
  TTempDir dir;
  const std::string missing = (dir.Dir() / "fehlt.dbf").string();
  const TToolRun cannot = Qzdbf(dir, missing);
  EXPECT_EQ(cannot.Exit, 1);
  EXPECT_EQ(cannot.Err, "Kann Datei " + missing + " nicht öffnen.\n");
  EXPECT_EQ(cannot.Out, "");
  EXPECT_EQ(Qzdbf(dir, dir.Write("leer.dbf", "")).Exit, 1);

  const TToolRun help = Qzdbf(dir, "--help");
  EXPECT_EQ(help.Exit, 0);
  EXPECT_TRUE(help.Out.starts_with(
      "Aufruf: qzdbf [--field TEXT] [--cond TEXT] [--sort] [--codepage N] DATEI\n"));
  const TToolRun version = Qzdbf(dir, "--version");
  EXPECT_EQ(version.Exit, 0);
  EXPECT_EQ(version.Out, std::string("qzdbf ") + kQzVersion + "\n");

  const std::string table = Table(dir);
  for (const std::string& wrong :
       std::vector<std::string>{std::string(), "--bogus " + table, "--field", table + " " + table,
                                "--codepage 4711 " + table, "--codepage abc " + table}) {
    const TToolRun r = Qzdbf(dir, wrong);
    EXPECT_EQ(r.Exit, 2) << wrong;
    EXPECT_NE(r.Err.find("Aufruf: qzdbf"), std::string::npos) << wrong;
  }
  // "--" ends the options.
  std::filesystem::copy_file(table, dir.Dir() / "--sort.dbf");
  EXPECT_EQ(Qzdbf(dir, "-- " + (dir.Dir() / "--sort.dbf").string()).Exit, 0);
}

}  // namespace
