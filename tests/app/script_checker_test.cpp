// The script checker on a table of small scripts: each case names the
// findings it expects, by line and a piece of their text, and no others.

#include "app/checker/script_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/checker/table_fields.h"
#include "app/program_sections.h"
#include "script/loader.h"
#include "script/script_coding.h"
#include "tests/support/recording_load_context.h"

namespace {

// Line counts from 1 as in the script; Piece is any part of the message, so a test need not repeat
// the whole wording.
struct TExpected {
  int Line;
  std::string Piece;
};

// Expected is compared by position and must follow the order in which the checker reports. Two
// findings on one line need two entries.
struct TCase {
  std::string Name;
  std::string Script;
  std::vector<TExpected> Expected;
};

// The place the cases are checked in: three files, one of them a table.
const TCheckEnvironment kFakeEnvironment{
    [](const std::string& path) {
      return path == "liste.txt" || path == "kunden.dbf" || path == "/tmp";
    },
    [](const std::string& path) -> std::optional<std::vector<std::string>> {
      // No value means that the file gives no field list, which differs from a table with an empty
      // list.
      if (path != "kunden.dbf") return std::nullopt;
      return std::vector<std::string>{"NAME", "ORT"};
    }};

// Puts all findings into one text, so that a failure shows the whole list. No findings give an
// empty string, which the demo test compares against.
std::string Describe(const std::vector<TCheckWarning>& warnings) {
  std::string s;
  for (const TCheckWarning& w : warnings) s += std::to_string(w.Line) + ": " + w.Text + "\n";
  return s;
}

void ExpectFindings(const TCase& c) {
  SCOPED_TRACE(c.Name);
  const std::vector<TCheckWarning> warnings = CheckScriptText(c.Script, kFakeEnvironment);
  // This has to stop the check when the counts differ, because the loop below uses one index for
  // both lists.
  ASSERT_EQ(warnings.size(), c.Expected.size()) << Describe(warnings);
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    EXPECT_EQ(warnings[i].Line, c.Expected[i].Line) << Describe(warnings);
    EXPECT_NE(warnings[i].Text.find(c.Expected[i].Piece), std::string::npos)
        << "expected \"" << c.Expected[i].Piece << "\" in\n"
        << Describe(warnings);
  }
}

// The parts depend on each other. The file box sets variable 1 for the command and the input box
// sets variable 2 for the message, so no reference is left unset. The menu and the batch call only
// numbers that exist here. Small letters in keys, the comma at the end of the batch list, a date
// without LEN, and a table named without .dbf must all pass without a finding.
const std::string kCleanScript = R"(; Ein sauberes Skript
OBJECT=SUBMENU
  TITEL="~D~atei"
  ENTRY="Datei wählen",10
  ENTRY="Zeilen zählen",11
  ENTRY="Beides",12
END
object = filebox
  nr = 10
  titel = "Welche Datei?"
  file = "/tmp/*.txt"
  var = 1
end
OBJECT=DOS
  NR=11
  CLEAR=OFF
  CMD="wc -l %%1; read x"
END
OBJECT=BATCH
  NR=12
  CMD=10,11,
END
OBJECT=LIST
  NR=13
  SIZE=0,0,80,23
  FILE="liste.txt"
END
OBJECT=DBFVIEW
  NR=14
  FILE="kunden"
  FIELD="NAME":20,"ORT":15
  COND="ORT"="Berlin","NAME"$"er"
  SORT=ON
END
OBJECT=INPUTBOX
  NR=15
  TYPE=DATE
  VAR=2
END
OBJECT=INFO
  NR=16
  MSG="Datum: %%2"
END
)";

TEST(ScriptChecker, ACleanScriptHasNoFindings) { ExpectFindings({"clean", kCleanScript, {}}); }

TEST(ScriptChecker, SectionsAndKeys) {
  const std::vector<TCase> cases = {
      {"unknown type", "OBJECT=WINDOW\nNR=1\nEND\n", {{1, "Abschnittstyp „WINDOW“"}}},
      {"unknown key",
       "OBJECT=INFO\nNR=1\nFARBE=3\nEND\n",
       {{3, "Schlüssel „FARBE“ gibt es bei INFO nicht"}}},
      {"key indented with a tab",
       "OBJECT=INFO\n\tNR=1\nEND\n",
       {{1, "ohne NR"}, {2, "Tabulator vor oder nach NR"}}},
      {"object line indented with a tab", "\tOBJECT=INFO\nNR=1\nEND\n", {{1, "OBJECT"}}},
      {"end indented with a tab",
       "OBJECT=INFO\nNR=1\n\tEND\nOBJECT=INFO\nNR=2\nEND\n",
       {{3, "so endet der Abschnitt hier nicht"},
        {4, "dem das END fehlt"},
        {5, "NR steht mehrmals im Abschnitt (zuerst in Zeile 2)"}}},
      {"a key written twice",
       "OBJECT=INFO\nNR=1\nMSG=\"a\"\nMSG=\"b\"\nEND\n",
       {{4, "MSG steht mehrmals im Abschnitt (zuerst in Zeile 3)"}}},
      {"no NR", "OBJECT=DIRBOX\nVAR=1\nEND\n", {{1, "ohne NR"}}},
      {"NR outside the table", "OBJECT=DIRBOX\nNR=101\nVAR=1\nEND\n", {{2, "NR 101"}}},
      {"two sections with one NR",
       "OBJECT=DIRBOX\nNR=4\nVAR=1\nEND\nOBJECT=DIRBOX\nNR=4\nVAR=2\nEND\n",
       {{6, "hat schon der Abschnitt aus Zeile 1"}}},
      {"lines are counted as in the file, CR LF and empty lines included",
       "\r\n\r\nOBJECT=DIRBOX\r\n\r\n  NR=X\r\nVAR=1\r\nEND\r\n",
       {{5, "„X“ ist keine Zahl; es gilt 0"}}},
      {"a number beyond 16 bits",
       "OBJECT=DIRBOX\nNR=65541\nVAR=1\nEND\n",
       {{2, "passt nicht in 16 Bit; es gilt 5"}}},
  };
  // Each script is checked on its own; an object in one case cannot satisfy a reference in
  // another.
  for (const TCase& c : cases) ExpectFindings(c);
}

TEST(ScriptChecker, ValueForms) {
  // One character more than the 80 that a title may have.
  const std::string longTitle(81, 'x');
  // With the 100 letters before them these make a message of 200 characters, below the limit of
  // 255 as written. The finding therefore depends on each bar counting as more than one character
  // once it is a line break.
  const std::string manyLines(100, '|');
  // The line has 5 + 300 + 1 = 306 characters. The cut at 255 also takes the closing quote, which
  // is why the case expects a second finding.
  const std::string longLine = "MSG=\"" + std::string(300, 'a') + "\"";
  // SIZE holds two corners, not a width and height: in 10,10,5,20 the right edge 5 lies left of
  // the left edge 10, so there is no area. Three numbers are reported twice, for the count and for
  // the area that fails to come about. DATEI without quotes still loses its first and last
  // character, which leaves ATE.
  const std::vector<TCase> cases = {
      {"size of three numbers",
       "OBJECT=INFO\nNR=1\nSIZE=1,2,3\nEND\n",
       {{3, "nicht vier Zahlen"}, {3, "keine Fläche"}}},
      {"size beyond the screen",
       "OBJECT=INFO\nNR=1\nSIZE=0,0,90,30\nEND\n",
       {{3, "nicht ganz auf der Arbeitsfläche"}}},
      {"size without area", "OBJECT=INFO\nNR=1\nSIZE=10,10,5,20\nEND\n", {{3, "keine Fläche"}}},
      {"value meant to be quoted", "OBJECT=INFO\nNR=1\nTITEL=DATEI\nEND\n", {{3, "es gilt „ATE“"}}},
      {"closing quote missing",
       "OBJECT=DOS\nNR=1\nCMD=\"touch a1.txt;\nEND\n",
       {{3, "schließende Anführungszeichen fehlt"}}},
      {"open quote in a value as written",
       "OBJECT=DBFVIEW\nNR=1\nFIELD=\"NAME:20\nEND\n",
       {{3, "Anführungszeichen nicht geschlossen"},
        {3, "Der Feldname: das schließende Anführungszeichen fehlt"}}},
      {"title too long",
       "OBJECT=INFO\nNR=1\nTITEL=\"" + longTitle + "\"\nEND\n",
       {{3, "länger als 80 Zeichen"}}},
      {"message too long with its line breaks",
       "OBJECT=INFO\nNR=1\nMSG=\"" + std::string(100, 'a') + manyLines + "\"\nEND\n",
       {{3, "MSG wird mit seinen Zeilenwechseln länger als 255 Zeichen"}}},
      {"a line cut at 255 characters",
       "OBJECT=INFO\nNR=1\n" + longLine + "\nEND\n",
       {{3, "länger als 255 Zeichen; der Rest fällt weg"},
        {3, "schließende Anführungszeichen fehlt"}}},
      {"references where none are replaced",
       "OBJECT=LIST\nNR=1\nFILE=\"%%1.txt\"\nEND\n",
       {{3, "In FILE werden keine Variablen eingesetzt"}}},
  };
  for (const TCase& c : cases) ExpectFindings(c);
}

// A key that is missing is reported on the OBJECT line of its section, as there is no other line
// to name; a value that is wrong is reported on its own line.
TEST(ScriptChecker, ObjectTypes) {
  // The batch list "2,,3" is not unquoted but split at its commas. The first item is a quote and a
  // 2, no number, and counts as 0; the empty item ends the list, so the 3 is never reached. The
  // script has no object 0, which gives the fourth finding. In the menu case the entry without a
  // comma also calls 0, but there a DIRBOX has that number. Repeated switches draw no finding for
  // the repetition, only for a later value that cannot undo an earlier one. Field names are
  // compared with their case: "name" is not NAME.
  const std::vector<TCase> cases = {
      {"input box: unknown type, no length, no variable",
       "OBJECT=INPUTBOX\nNR=1\nTYPE=NUMBER\nEND\n",
       {{1, "INPUTBOX ohne LEN"}, {1, "ohne VAR"}, {3, "TYPE=NUMBER gibt es nicht"}}},
      {"input box: a date needs no length, LEN and VAR out of range",
       "OBJECT=INPUTBOX\nNR=1\nTYPE=STRING\nLEN=300\nVAR=101\nEND\n",
       {{4, "LEN 300 liegt nicht zwischen 0 und 255"}, {5, "VAR 101"}}},
      {"selection without entries",
       "OBJECT=SELECTION\nNR=1\nTITEL=\"Leer\"\nEND\n",
       {{1, "SELECTION ohne ENTRY"}}},
      {"entry without comma and with a comma in its text",
       "OBJECT=SUBMENU\nTITEL=\"~A~\"\nENTRY=\"Nur Text\"\nENTRY=\"Ja, gern\",1\nEND\n"
       "OBJECT=DIRBOX\nNR=0\nVAR=1\nEND\n",
       {{3, "ENTRY ohne Komma"},
        {3, "„\"Nur Text\"“ ist keine Zahl"},
        {4, "Komma im Eintragstext"}}},
      {"switches: values that change nothing",
       "OBJECT=DOS\nNR=1\nCLEAR=NEIN\nCLEAR=OFF\nCLEAR=ON\nEND\n"
       "OBJECT=DBFVIEW\nNR=2\nSORT=JA\nSORT=ON\nSORT=OFF\nHEADER=JA\nSORT=DE\nSORT=OFF\nMEMO="
       "TEXT\nEND\n",
       {{3, "CLEAR=NEIN wird nicht beachtet"},
        {5, "CLEAR=ON hebt das CLEAR=OFF aus Zeile 4 nicht auf"},
        {9, "SORT=JA wird nicht beachtet"},
        {11, "SORT=OFF hebt das SORT=ON aus Zeile 10 nicht auf"},
        {12, "HEADER=JA wird nicht beachtet; es gilt HEADER=OFF"},
        {14, "SORT=OFF hebt das SORT=DE aus Zeile 13 nicht auf"},
        {15, "MEMO=TEXT wird nicht beachtet; es gilt MEMO=OFF"}}},
      {"words of a batch, a command and a question",
       "OBJECT=BATCH\nNR=1\nCMD=2,3\nSTOP=JA\nEND\n"
       "OBJECT=DOS\nNR=2\nCMD=\"true\"\nPAUSE=IMMER\nEND\n"
       "OBJECT=CONFIRM\nNR=3\nMSG=\"Weiter?\"\nVAR=101\nEND\n"
       "OBJECT=CONFIRM\nNR=4\nMSG=\"Ohne Variable\"\nEND\n",
       {{4, "STOP=JA wird nicht beachtet; es gilt STOP=OFF"},
        {9, "PAUSE=IMMER wird nicht beachtet; es gilt PAUSE=OFF"},
        {14, "VAR 101"}}},
      {"batch list: quoted, ended early",
       "OBJECT=BATCH\nNR=1\nCMD=\"2,,3\"\nEND\nOBJECT=DIRBOX\nNR=2\nVAR=1\nEND\n",
       {{3, "nicht in Anführungszeichen"},
        {3, "Der Eintrag „\"2“ ist keine Zahl"},
        {3, "„3\"“ und was folgt, wird nie ausgeführt"},
        {3, "Die BATCH nennt Objekt 0, das das Skript nicht anlegt"}}},
      {"code pages",
       "OBJECT=LIST\nNR=1\nCODEPAGE=850\nEND\nOBJECT=LIST\nNR=2\nCODEPAGE=4711\nEND\n",
       {{7, "Die Codeseite 4711 kennt die C-Bibliothek (iconv) nicht; es gilt 437"}}},
      {"following",
       "OBJECT=LIST\nNR=1\nFOLLOW=JA\nFOLLOW=ON\nFOLLOW=OFF\nEND\n",
       {{3, "FOLLOW=JA wird nicht beachtet"},
        {5, "FOLLOW=OFF hebt das FOLLOW=ON aus Zeile 4 nicht auf"}}},
      {"fields the table lacks",
       "OBJECT=DBFVIEW\nNR=1\nFILE=\"kunden\"\nFIELD=\"name\":20\nCOND=\"PLZ\"=\"10115\"\nEND\n",
       {{4, "Die Tabelle hat kein Feld „name“ (ihre Felder: NAME, ORT); die Spalte bleibt leer"},
        {5, "kein Feld „PLZ“"}}},
      {"files that are not there",
       "OBJECT=LIST\nNR=1\nFILE=\"fehlt.txt\"\nEND\nOBJECT=DBFVIEW\nNR=2\nFILE=\"fehlt\"\nEND\n"
       "OBJECT=FILEBOX\nNR=3\nFILE=\"/fehlt/*.txt\"\nVAR=1\nEND\n",
       {{3, "Datei „fehlt.txt“ fehlt hier"},
        {7, "Datei „fehlt.dbf“ fehlt hier"},
        {11, "Verzeichnis „/fehlt“ fehlt hier"}}},
  };
  for (const TCase& c : cases) ExpectFindings(c);
}

// A list is read item by item, and an item without its separator ends it: what follows is not read
// and draws no finding of its own. An item that has its separator but other flaws is reported and
// the list goes on.
TEST(ScriptChecker, ColumnAndConditionLists) {
  // NAME without quotes loses its outer letters and becomes AM. Charlottenburg has 14 characters,
  // but a condition compares only the first 10, Charlotten. When a condition holds two operators,
  // = wins over ~ and the ~ stays part of the text. The DIRBOX at the end sets variable 1, so that
  // %%1 is reported for its missing quotes only and not as never set.
  const std::vector<TCase> cases = {
      {"column without colon ends the list at once",
       "OBJECT=DBFVIEW\nNR=1\nFIELD=NAME,\"ORT\":15\nEND\n",
       {{3,
         "„NAME“ hat keinen Doppelpunkt vor der Breite; die Liste endet hier, was danach steht, "
         "wird nicht gelesen (die Ansicht hat keine Spalten)"}}},
      {"column name without quotes, too long, width no number",
       "OBJECT=DBFVIEW\nNR=1\nFIELD=NAME:20,\"KUNDENNUMMER\":X\nEND\n",
       {{3, "es gilt „AM“"}, {3, "länger als 10 Zeichen"}, {3, "Die Breite „X“ ist keine Zahl"}}},
      {"condition list ended by an item that is none",
       "OBJECT=DBFVIEW\nNR=1\nCOND=\"ORT\"=\"Berlin\",X,\"NAME\"$\"er\"\nEND\n",
       {{3, "„X“ hat weder =, $ noch ~; die Liste endet hier, was danach steht"}}},
      {"conditions regardless of case: empty value, ~ beside =",
       "OBJECT=DBFVIEW\nNR=1\nCOND=\"ORT\"~\"köln\",\"A\"~\"\",\"B\"=\"x~y\"\nEND\n",
       {{3, "„\"A\"~\"\"“: ~ mit leerem Wert trifft nie zu"},
        {3, "„\"B\"=\"x~y\"“ enthält ~ und =; es gilt =, das ~ gehört zum Text"}}},
      {"conditions: both operators, empty contains, long value, unquoted variable",
       "OBJECT=DBFVIEW\nNR=1\nCOND=\"A\"$\"x=y\",\"B\"$\"\",\"C\"=\"Charlottenburg\",\"D\"=%%"
       "1\nEND\n"
       "OBJECT=DIRBOX\nNR=2\nVAR=1\nEND\n",
       {{3, "„\"A\"$\"x=y\"“ enthält = und $"},
        {3, "„\"B\"$\"\"“: $ mit leerem Wert trifft nie zu"},
        {3, "verglichen wird nur mit „Charlotten“"},
        {3, "Der Wert „%%1“ steht nicht in Anführungszeichen"}}},
  };
  for (const TCase& c : cases) ExpectFindings(c);
}

// n copies of item, joined by sep.
std::string Repeated(const std::string& item, int n, const std::string& sep) {
  std::string s;
  // The separator goes between the copies and not after the last, since a trailing comma or line
  // break would change the list under test.
  for (int k = 0; k < n; ++k) s += (k == 0 ? "" : sep) + item;
  return s;
}

// The limits of lists and numbers, each just past its edge, with the whole
// message; a menu's entries have no limit.
TEST(ScriptChecker, Limits) {
  const std::vector<TCase> cases = {
      {"a selection's 101st entry",
       "OBJECT=SELECTION\nNR=1\n" + Repeated("ENTRY=\"E\",2", 101, "\n") +
           "\nEND\nOBJECT=SUBMENU\nTITEL=\"M\"\n" + Repeated("ENTRY=\"E\",2", 101, "\n") +
           "\nEND\nOBJECT=DIRBOX\nNR=2\nVAR=1\nEND\n",
       {{103, "Mehr als 100 Einträge: dieser und die folgenden rufen kein Objekt auf"}}},
      {"a batch's 101st number",
       "OBJECT=BATCH\nNR=1\nCMD=" + Repeated("2", 101, ",") +
           "\nEND\nOBJECT=DIRBOX\nNR=2\nVAR=1\nEND\n",
       {{3, "Mehr als 100 Nummern; die übrigen werden nicht ausgeführt"}}},
      {"36 columns, 11 conditions",
       "OBJECT=DBFVIEW\nNR=1\nFIELD=" + Repeated("\"A\":1", 36, ",") +
           "\nCOND=" + Repeated("\"A\"=\"B\"", 11, ",") + "\nEND\n",
       {{3, "FIELD: mehr als 35 Spalten; die übrigen werden nicht gezeigt"},
        {4, "COND: mehr als 10 Bedingungen; die übrigen gelten nicht"}}},
      {"columns as wide as a line, and one character more",
       "OBJECT=DBFVIEW\nNR=1\nFIELD=\"NAME\":200,\"ORT\":49\nEND\n"
       "OBJECT=DBFVIEW\nNR=2\nFIELD=\"NAME\":200,\"ORT\":50\nEND\n",
       {{7,
         "FIELD: die Spalten sind mit ihren Trennern breiter als 252 Zeichen; die Zeilen "
         "werden dort abgeschnitten"}}},
      {"object and variable numbers",
       "OBJECT=DIRBOX\nNR=101\nVAR=-1\nEND\n",
       {{2, "NR 101 liegt nicht zwischen 0 und 100; es wird kein Objekt angelegt"},
        {3, "VAR -1 liegt nicht zwischen 0 und 100; der Wert wird nirgends gespeichert"}}},
  };
  for (const TCase& c : cases) ExpectFindings(c);
}

// These findings need the whole script, because a call may name an object that a later section
// makes. They are reported on the line of the call or, for a circle, on the OBJECT line of the
// object that reaches itself.
TEST(ScriptChecker, AcrossObjects) {
  // A circle is reported once for each object in it, with the path from its own side: 2 → 3 → 2
  // and 3 → 2 → 3. A number outside the table gets a message of its own, since no section could
  // provide it. In the last case both variables come from input boxes, but only the one without
  // TYPE is free text; the one with TYPE=FILE draws no finding in a command.
  const std::vector<TCase> cases = {
      {"entries and batch items that name no object",
       "OBJECT=SUBMENU\nTITEL=\"~A~\"\nENTRY=\"Sieben\",7\nENTRY=\"Zu groß\",200\nEND\n"
       "OBJECT=BATCH\nNR=1\nCMD=1,8\nEND\n",
       {{3, "ENTRY ruft Objekt 7, das das Skript nicht anlegt"},
        {4, "ENTRY ruft Objekt 200, eine Nummer außerhalb von 0 bis 100"},
        {6, "BATCH 1 ruft sich selbst auf (1 → 1)"},
        {8, "Die BATCH nennt Objekt 8"}}},
      {"selections that reach each other",
       "OBJECT=SELECTION\nNR=2\nENTRY=\"Weiter\",3\nEND\n"
       "OBJECT=SELECTION\nNR=3\nENTRY=\"Zurück\",2\nEND\n",
       {{1, "SELECTION 2 ruft sich selbst auf (2 → 3 → 2)"},
        {5, "SELECTION 3 ruft sich selbst auf (3 → 2 → 3)"}}},
      {"variables: beyond the table, never set",
       "OBJECT=INFO\nNR=1\nMSG=\"%%101 und %%3\"\nEND\n",
       {{3, "%%101 nennt keine Variable"}, {3, "Variable 3 (%%3) setzt kein Objekt"}}},
      {"free text into a command, a name into another",
       "OBJECT=INPUTBOX\nNR=1\nLEN=20\nVAR=2\nEND\nOBJECT=INPUTBOX\nNR=2\nTYPE=FILE\nLEN=20\n"
       "VAR=3\nEND\nOBJECT=DOS\nNR=3\nCMD=\"echo %%2 %%3\"\nEND\n",
       {{14, "%%2 ist freier Text (INPUTBOX aus Zeile 1)"}}},
  };
  for (const TCase& c : cases) ExpectFindings(c);
}

// A coded script is read as the program reads it: the mark line counts.
TEST(ScriptChecker, CodedScriptsAreReadUnshifted) {
  std::string coded = std::string(kCodedScriptMark) + "\n";
  for (std::string line : {"OBJECT=INFO", "NR=1", "FARBE=3", "END"}) {
    // Shifts the loop's own copy in place. The line break is added afterwards and stays unshifted,
    // so that the lines can still be told apart.
    ShiftLine(line, kScriptCodingKey);
    coded += line + "\n";
  }
  ExpectFindings({"coded", coded, {{4, "Schlüssel „FARBE“ gibt es bei INFO nicht"}}});
}

// A value of the key's form, as a script would write it.
std::string SampleValue(const TKeySpec& key) {
  // A key with a fixed set of words takes the first of them, whatever its form is.
  if (!key.Allowed.empty()) return std::string(key.Allowed.front());
  switch (key.Form) {
    case TValueForm::Bounds:
      return "1,1,40,10";
    case TValueForm::Quoted:
      return "\"x\"";
    case TValueForm::Entry:
      return "\"x\",1";
    case TValueForm::Number:
    // Plain numbers and values taken as written share the 1 after the switch. There is no default,
    // so a compiler that checks enum switches can point here when a form is added.
    case TValueForm::AsWritten:
      break;
  }
  return "1";
}

// Looks only for the opening words of the unknown-key message. The sample values may cause other
// findings, such as a missing file, and those do not matter here.
bool CallsKeyUnknown(const std::vector<TCheckWarning>& warnings) {
  return std::any_of(warnings.begin(), warnings.end(), [](const TCheckWarning& w) {
    return w.Text.find("Den Schlüssel") != std::string::npos;
  });
}

// The checker knows every key that the program's readers take, in every
// section type, and calls every other key unknown: also the keys that only
// other section types have. The loader reads each section up to its END.
TEST(ScriptChecker, KnowsEveryKeyOfTheProgramAndNoOther) {
  const TSectionTable table = ProgramSectionTable();
  // Holds pointers into the table's specs, so the table must stay unchanged while they are in use.
  // A key name that several types have is listed once for each, with its own form for the sample
  // value.
  std::vector<const TKeySpec*> allKeys;
  for (const std::string_view type : table.Types()) {
    const TSectionSpec* spec = table.FindSpec(type);
    ASSERT_NE(spec, nullptr) << type;
    for (const TKeySpec& key : spec->Keys) allKeys.push_back(&key);
  }
  // Adds a name by hand to those collected from the table. It lives to the end of the test, as the
  // list keeps its address.
  const TKeySpec unregistered{.Name = "FARBE"};
  allKeys.push_back(&unregistered);
  for (const std::string_view type : table.Types()) {
    const TSectionSpec& spec = *table.FindSpec(type);
    for (const TKeySpec* key : allKeys) {
      // The table decides what is expected, so a newly registered key is tested without a change
      // here.
      const bool registered = FindKey(spec, key->Name) != nullptr;
      // NR is written only for types that create objects; for the others the extra line could be
      // reported as unknown itself. The pull-down "danach" behind the section is there for the
      // loader check below.
      const std::string script = "OBJECT=" + std::string(type) +
                                 (spec.CreatesObject ? "\nNR=1\n" : "\n") + std::string(key->Name) +
                                 "=" + SampleValue(*key) +
                                 "\nEND\nOBJECT=SUBMENU\nTITEL=\"danach\"\nEND\n";
      SCOPED_TRACE(script);
      const std::vector<TCheckWarning> warnings = CheckScriptText(script, kFakeEnvironment);
      EXPECT_EQ(CallsKeyUnknown(warnings), !registered) << Describe(warnings);
      // Only keys that the type has are loaded as well, to see that its reader copes with them.
      if (!registered) continue;
      TRecordingLoadContext ctx;
      LoadScriptText(script, table, ctx);
      // The last thing loaded must be the section behind the tested one. A reader that ran past
      // its END would have swallowed that section, and one that stopped early would have left
      // lines over.
      EXPECT_EQ(ctx.Log.back(), "pulldown danach");
    }
  }
}

// The demo is what new users learn from: it must be clean, with its files
// where it names them.
TEST(ScriptChecker, TheDemoIsClean) {
  const std::string examples = std::string(QZ_SOURCE_DIR) + "/examples/";
  std::ifstream in(examples + "demo.qz", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string demo = bytes.str();
  // A missing file gives an empty text, on which the check below could pass without having looked
  // at anything.
  ASSERT_FALSE(demo.empty());
  // The demo names its files relative to its own directory, while the test may run anywhere;
  // absolute paths stay as they are.
  const auto inExamples = [&examples](const std::string& path) {
    return path.starts_with("/") ? path : examples + path;
  };
  // Both functions refer to the local inExamples, so this environment must not outlive the test.
  const TCheckEnvironment env{
      [&](const std::string& path) { return std::filesystem::exists(inExamples(path)); },
      [&](const std::string& path) { return ReadTableFields(inExamples(path)); }};
  // Comparing the text and not the number of findings makes a failure print each line that needs a
  // change in the demo.
  EXPECT_EQ(Describe(CheckScriptText(demo, env)), "");
}

}  // namespace
