// Runs the qzdbf program that the build puts beside the tests.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/version.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/tool_run.h"
#include "tests/viewers/dbf_builder.h"
#include "tests/viewers/dbf_memo_builder.h"

namespace {

const std::string kQzdbf = std::string(QZ_BINARY_DIR) + "/qzdbf";

TToolRun Qzdbf(const TScratchDir& dir, const std::string& arguments) {
  return RunToolIn(dir, kQzdbf + " " + arguments);
}

std::string Table(const TScratchDir& dir) {
  TDbfBuilder b;
  b.Driver = 0x01;
  b.Field("NAME", 12).Field("ORT", 10);
  b.Row({"Meier", "Berlin"}).Row({"M\x81ller", "Berlin"}).Row({"Abel", "Hamburg"});
  b.Row({"Tab\tEsc\x1b", "Berlin"}).Row({"Meier", "Berlin"});
  return dir.Write("kunden.dbf", b.Bytes());
}

TEST(Qzdbf, PrintsTheLinesOfTheView) {
  TScratchDir dir;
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
  // DEL and the C1 controls of UTF-8 values too; other characters that
  // start with their first byte stay.
  TDbfBuilder controls;
  controls.Field("NAME", 12)
      .Row({"a\x7f"
            "b\xc2\x9b"
            "c\xc2\xb0"});
  EXPECT_EQ(Qzdbf(dir, R"(--field '"NAME":6' )" + dir.Write("c1.dbf", controls.Bytes())).Out,
            "a⌂b?c°\n");
  const TToolRun cyrillic = Qzdbf(dir, R"(--field '"NAME":3' --codepage 866 )" + table);
  EXPECT_EQ(cyrillic.Out.substr(0, 8), "Mei\nMБl");
  const TToolRun noColumns = Qzdbf(dir, table);
  EXPECT_EQ(noColumns.Out, "\n\n\n\n\n");
  // The title line comes first and is never sorted in with the lines; a
  // name in another case shows as the table has it, its column stays empty.
  const TToolRun titled =
      Qzdbf(dir, R"(--field '"ort":4,"NAME":3' --cond '"NAME"="Abel"' --sort --header )" + table);
  EXPECT_EQ(titled.Out, "ORT  │ NAM\n     │ Abe\n");
}

// Exports hold every field's whole value; conditions and sorting work as
// in the view, and the view's lines can take every field too.
TEST(Qzdbf, ExportsWholeValues) {
  TScratchDir dir;
  const std::string table = Table(dir);
  const std::string berlin = R"(--cond '"ORT"="Berlin"' --sort --all-fields )";
  EXPECT_EQ(Qzdbf(dir, berlin + "--format=csv --header " + table).Out,
            "NAME,ORT\r\nMeier,Berlin\r\nMüller,Berlin\r\nTab\tEsc\x1b,Berlin\r\n");
  EXPECT_EQ(Qzdbf(dir, berlin + "--format=tsv " + table).Out,
            "Meier\tBerlin\nMüller\tBerlin\nTab\\tEsc\x1b\tBerlin\n");
  EXPECT_EQ(Qzdbf(dir, R"(--field '"ORT":1' --cond '"NAME"="Abel"' --format=json )" + table).Out,
            "[\n{\"ORT\":\"Hamburg\"}\n]\n");
  EXPECT_EQ(Qzdbf(dir, R"(--cond '"NAME"="Niemand"' --format json )" + table).Out, "[]\n");
  EXPECT_EQ(Qzdbf(dir, R"(--field '"NAME":1' --format=csv --sort=de )" + table).Out,
            "Abel\r\nMeier\r\nMüller\r\nTab\tEsc\x1b\r\n");
  EXPECT_EQ(Qzdbf(dir, R"(--cond '"NAME"="Abel"' --all-fields )" + table).Out,
            "Abel         │ Hamburg   \n");
}

// Memo texts in every form: cut in the lines, whole in the exports.
TEST(Qzdbf, MemoTexts) {
  TScratchDir dir;
  dir.Write("notiz.dbt", TDbfMemoBuilder{}.Text("Erste\r\nZweite, \"lang\"").Bytes());
  TDbfBuilder b;
  b.Version = 0x83;
  b.Field("NAME", 4).Field("NOTIZ", 10, 'M');
  b.Row({"Abel", "         1"}).Row({"Berg", ""});
  const std::string table = dir.Write("notiz.dbf", b.Bytes());
  const std::string args = R"(--field '"NAME":4,"NOTIZ":9' )";
  EXPECT_EQ(Qzdbf(dir, args + "--memo " + table).Out, "Abel │ Erste♪◙Zw\nBerg │          \n");
  EXPECT_EQ(Qzdbf(dir, R"(--field '"NAME":4,"NOTIZ":10' )" + table).Out,
            "Abel │          1\nBerg │           \n");
  EXPECT_EQ(Qzdbf(dir, args + "--memo --format=csv " + table).Out,
            "Abel,\"Erste\r\nZweite, \"\"lang\"\"\"\r\nBerg,\r\n");
  EXPECT_EQ(Qzdbf(dir, args + "--memo --format=json --cond '\"NOTIZ\"$\"lang\"' " + table).Out,
            "[\n{\"NAME\":\"Abel\",\"NOTIZ\":\"Erste\\r\\nZweite, \\\"lang\\\"\"}\n]\n");
  std::filesystem::remove(dir.Dir() / "notiz.dbt");
  const TToolRun missing = Qzdbf(dir, args + "--memo --format=tsv " + table);
  EXPECT_EQ(missing.Exit, 0);
  EXPECT_EQ(missing.Out, "Abel\t(Memo fehlt)\nBerg\t\n");
}

// A table whose records stand in the order of their values, each once:
// sorted, it gives the records as they stand. Big enough that its output
// goes out in several pieces.
std::string OrderedTable(const TScratchDir& dir, int records) {
  TDbfBuilder b;
  b.Driver = 0x01;
  b.Field("NAME", 24).Field("ORT", 20).Field("NR", 6, 'N');
  for (int i = 0; i < records; ++i) {
    const std::string n = std::to_string(100000 + i);
    b.Row({"M\x81ller " + n, i % 2 == 0 ? "Bonn, \"Rhein\"" : "K\x94ln\tDom", n}, i % 50 == 0);
  }
  return dir.Write("geordnet.dbf", b.Bytes());
}

// Records written as they are read are the bytes of records kept, sorted
// and then written, in every form.
TEST(Qzdbf, StreamedOutputIsTheKeptOutput) {
  TScratchDir dir;
  const std::string table = OrderedTable(dir, 40000);
  for (const std::string form : {"--format=csv --header", "--format=tsv", "--format=json",
                                 "--header --field '\"ORT\":9,\"NAME\":30'"}) {
    const TToolRun streamed = Qzdbf(dir, "--all-fields " + form + " " + table);
    const TToolRun kept = Qzdbf(dir, "--all-fields --sort " + form + " " + table);
    EXPECT_EQ(streamed.Exit, 0) << form << streamed.Err;
    EXPECT_GT(streamed.Out.size(), std::size_t{1} << 20) << form;
    EXPECT_TRUE(streamed.Out == kept.Out) << form;
  }
}

// A table that is cut while it is exported: what was read stays written,
// and the end says the export is incomplete.
TEST(Qzdbf, ATableCutDuringTheExportIsNoSuccess) {
  TScratchDir dir;
  const std::string table = OrderedTable(dir, 100000);
  const std::string status = (dir.Dir() / "status").string();
  const std::string err = (dir.Dir() / "err").string();
  const std::string command = "sh -c '" + kQzdbf + " --format=csv --all-fields " + table + " 2>" +
                              err + "; echo $? >" + status + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  // The first byte comes with the first piece of output, which the pipe
  // holds only in part: qzdbf waits in that write while the table shrinks.
  std::string out(1, '\0');
  ASSERT_EQ(std::fread(out.data(), 1, 1, pipe.get()), 1u);
  std::filesystem::resize_file(table, 8192);
  char buffer[65536];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get()))
    out.append(buffer, n);
  pclose(pipe.release());
  EXPECT_EQ(ReadWholeFile(status), "3\n");
  EXPECT_EQ(ReadWholeFile(err), "qzdbf: Die Liste von " + table +
                                    " ist unvollständig: die Datei ließ sich nicht bis zum Ende "
                                    "lesen.\n");
  EXPECT_GT(out.size(), std::size_t{1} << 20);
  EXPECT_TRUE(out.starts_with("Müller 100000,\"Bonn, \"\"Rhein\"\"\",100000\r\n"));
  EXPECT_TRUE(out.ends_with("\r\n"));
}

TEST(Qzdbf, ExitCodesAndMessages) {
  TScratchDir dir;
  const std::string missing = (dir.Dir() / "fehlt.dbf").string();
  const TToolRun cannot = Qzdbf(dir, missing);
  EXPECT_EQ(cannot.Exit, 1);
  EXPECT_TRUE(cannot.Err.starts_with("qzdbf: Kann Datei " + missing + " nicht öffnen: "))
      << cannot.Err;
  EXPECT_EQ(cannot.Out, "");
  const TToolRun empty = Qzdbf(dir, dir.Write("leer.dbf", ""));
  EXPECT_EQ(empty.Exit, 1);
  EXPECT_TRUE(empty.Err.ends_with("nicht öffnen: keine dBASE-Tabelle\n")) << empty.Err;

  TDbfBuilder seven;
  seven.Version = 0x04;
  seven.Field("NAME", 12).Row({"Meier"});
  const TToolRun unread = Qzdbf(dir, dir.Write("sieben.dbf", seven.Bytes()));
  EXPECT_EQ(unread.Exit, 1);
  EXPECT_TRUE(unread.Err.ends_with("nicht öffnen: dBASE 7 wird nicht gelesen\n")) << unread.Err;
  // Records that the header announces but the file lacks: all lines that
  // are there, the shortfall on stderr, and "incomplete".
  TDbfBuilder cut;
  cut.Field("NAME", 12).Row({"Meier"}).Row({"Abel"});
  cut.Announced = 3;
  const std::string cutTable = dir.Write("kurz.dbf", cut.Bytes());
  const TToolRun missingRecords = Qzdbf(dir, "--field='\"NAME\":5' " + cutTable);
  EXPECT_EQ(missingRecords.Exit, 3);
  EXPECT_EQ(missingRecords.Out, "Meier\nAbel \n");
  EXPECT_EQ(missingRecords.Err,
            "qzdbf: " + cutTable + ": der Kopf nennt 3 Sätze, die Datei enthält 2.\n");

  for (const std::string help : {"--help", "-h", "--hel"}) {
    const TToolRun r = Qzdbf(dir, help);
    EXPECT_EQ(r.Exit, 0) << help;
    EXPECT_TRUE(r.Out.starts_with("Aufruf: qzdbf [OPTION]... DATEI\n")) << help;
    EXPECT_NE(r.Out.find("4, wenn die Ausgabe sich nicht schreiben lässt."), std::string::npos);
  }
  const TToolRun version = Qzdbf(dir, "--version");
  EXPECT_EQ(version.Exit, 0);
  EXPECT_EQ(version.Out, std::string("qzdbf ") + kQzVersion + "\n");

  const std::string table = Table(dir);
  const struct {
    std::string Args;
    std::string Message;
  } wrong[] = {
      {"", "Keine Datei angegeben."},
      {"--bogus " + table, "Die Option --bogus gibt es nicht."},
      {"-s " + table, "Die Option -s gibt es nicht."},
      {"--field", "Option --field braucht einen Wert."},
      {"--sort=ja " + table, "Unbekannte Sortierung ja (nur de)."},
      {table + " " + table, "Genau eine Datei angeben."},
      {"--codepage=4711 " + table, "Unbekannte Codepage 4711."},
      {"--codepage abc " + table, "Unbekannte Codepage abc."},
      {"--format=xml " + table, "Unbekanntes Format xml (csv, tsv, json oder lines)."},
      {"--", "Keine Datei angegeben."},
  };
  for (const auto& w : wrong) {
    const TToolRun r = Qzdbf(dir, w.Args);
    EXPECT_EQ(r.Exit, 2) << w.Args;
    EXPECT_EQ(r.Err, "qzdbf: " + w.Message + "\nAufruf: qzdbf [OPTION]... DATEI\n") << w.Args;
  }
  // A table whose name starts with "-" comes after "--" or as ./-name.
  std::filesystem::copy_file(table, dir.Dir() / "--sort.dbf");
  std::filesystem::copy_file(table, dir.Dir() / "-h.dbf");
  EXPECT_EQ(Qzdbf(dir, "-- --sort.dbf").Exit, 0);
  EXPECT_EQ(Qzdbf(dir, "./-h.dbf --field='\"ORT\":3'").Out, "Ber\nBer\nHam\nBer\nBer\n");
}

TEST(Qzdbf, MessagesShowControlBytesAsEscapes) {
  TScratchDir dir;
  // printf makes the bytes, as /bin/sh has no $'...'.
  const struct {
    std::string Args;
    std::string Err;
  } cases[] = {
      {"\"$(printf 'x\\033]0;PWNED\\007.dbf')\"",
       "Kann Datei x\\x1b]0;PWNED\\x07.dbf nicht öffnen: "},
      {"\"$(printf -- '--\\033[2J')\"", "Die Option --\\x1b[2J gibt es nicht."},
      {"--codepage=\"$(printf '\\302\\2331')\" t", "Unbekannte Codepage \\xc2\\x9b1."},
  };
  for (const auto& c : cases) {
    const TToolRun r = Qzdbf(dir, c.Args);
    EXPECT_TRUE(r.Err.starts_with("qzdbf: " + c.Err)) << r.Err;
  }
}

TEST(Qzdbf, ReasonsComeInTheUsersLanguage) {
  TScratchDir dir;
  const TToolRun r = RunToolIn(dir, "LC_ALL=C " + kQzdbf + " fehlt.dbf");
  const TToolRun german = RunToolIn(dir, "LC_ALL=C.UTF-8 LANGUAGE=de " + kQzdbf + " fehlt.dbf");
  if (german.Err == r.Err) GTEST_SKIP() << "the C library has no German messages (libc-l10n)";
  EXPECT_EQ(german.Err,
            "qzdbf: Kann Datei fehlt.dbf nicht öffnen: Datei oder Verzeichnis nicht gefunden\n");
}

TEST(Qzdbf, OutputThatCannotBeWrittenIsAnError) {
  TScratchDir dir;
  const std::string table = Table(dir);
  const std::string ordered = OrderedTable(dir, 40000);
  for (const std::string& args : {std::string("--help"), std::string("--version"), table,
                                  "--format=csv --all-fields " + ordered}) {
    const TToolRun full = RunToolIn(dir, "sh -c '" + kQzdbf + " " + args + " >/dev/full'");
    EXPECT_EQ(full.Exit, 4) << args;
    EXPECT_TRUE(full.Err.starts_with("qzdbf: Fehler beim Schreiben der Ausgabe: ")) << full.Err;
  }
  // A reader that stops early ends the program without a word, also where
  // SIGPIPE is ignored and the write fails with EPIPE.
  TDbfBuilder b;
  b.Field("NAME", 30);
  for (int i = 0; i < 20000; ++i) b.Row({"Meier"});
  const std::string big = dir.Write("gross.dbf", b.Bytes());
  for (const std::string trap : {"", "trap '' PIPE; "}) {
    const TToolRun head = RunToolIn(
        dir, "sh -c \"" + trap + kQzdbf + " --field '\\\"NAME\\\":30' " + big + " | head -1\"");
    EXPECT_EQ(head.Out, "Meier                         \n") << trap;
    EXPECT_EQ(head.Err, "") << trap;
  }
}

// "~" finds a value regardless of case (simple case folding, umlauts
// included); "=" and "$" stay exact. Code page 437 values and UTF-8 values
// alike; long s, capital sharp s and final sigma fold as Unicode says.
TEST(Qzdbf, ConditionsRegardlessOfCase) {
  TScratchDir dir;
  TDbfBuilder b;
  b.Driver = 0x01;
  b.Field("NAME", 10);
  b.Row({"K\x99LN"}).Row({"K\x94ln"}).Row({"k\x94ln"}).Row({"Kolner"}).Row({"Berlin"});
  b.Row({"STRA\xe1\xba\x9e"
         "E"})
      .Row({"\xc5\xbfonne"})
      .Row({"\xce\xa3\xce\x9f\xce\xa6\xce\x9f\xce\xa3"});
  const std::string table = dir.Write("orte.dbf", b.Bytes());
  struct TCase {
    const char* Cond;
    const char* Lines;
  };
  const TCase cases[] = {
      {R"("NAME"~"köln")", "KÖLN\nKöln\nköln\n"},
      {R"("NAME"~"KÖLN")", "KÖLN\nKöln\nköln\n"},
      {R"("NAME"~"Öl")", "KÖLN\nKöln\nköln\n"},
      {R"("NAME"~"koln")", "Kolner\n"},
      {R"("NAME"~"bErLiN","NAME"~"ber")", "Berlin\n"},
      {R"("NAME"~"straße")", "STRAẞE\n"},
      {R"("NAME"~"SONNE")", "ſonne\n"},
      {R"("NAME"~"σοφος")", "ΣΟΦΟΣ\n"},
      {R"("NAME"~"")", ""},
      {R"("NAME"="köln")", "köln\n"},
      {R"("NAME"$"Köln")", "Köln\n"},
      {R"("NAME"="K~ln")", ""},  // "~" inside an "=" item is part of the value
  };
  for (const TCase& c : cases) {
    const TToolRun r =
        Qzdbf(dir, "--field '\"NAME\":6' --cond '" + std::string(c.Cond) + "' " + table);
    EXPECT_EQ(r.Exit, 0) << c.Cond << r.Err;
    std::string lines;
    for (std::size_t start = 0; start < r.Out.size();) {
      const std::size_t end = r.Out.find('\n', start);
      std::string line = r.Out.substr(start, end - start);
      line.erase(line.find_last_not_of(' ') + 1);
      lines += line + "\n";
      start = end + 1;
    }
    EXPECT_EQ(lines, c.Lines) << c.Cond;
  }
}

}  // namespace
