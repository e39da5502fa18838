"""The German manual pages say what the English ones say.

    man_in_step_test.py MAN_DIR

Every page of MAN_DIR has a German page in MAN_DIR/de, and both must
have the same sections in the same order (by the table of German headings
below), the script page the same section types with the same keys and the
same named values, and the program pages the same options; every page the
same quoted program texts (messages, buttons, which are German in both) and
the same references to other pages. A key, value, option, message or
reference added to one page and not to the other fails.

With --self-test, the checks run on small pages that must pass or fail.
"""

import os
import re
import sys

# The German heading of each English one, as the German pages write them.
HEADINGS = {
    "NAME": "NAME",
    "SYNOPSIS": "ÜBERSICHT",
    "DESCRIPTION": "BESCHREIBUNG",
    "OPTIONS": "OPTIONEN",
    "KEYS": "TASTEN",
    "ENVIRONMENT": "UMGEBUNG",
    "COMMANDS AND SIGNALS": "BEFEHLE UND SIGNALE",
    "EXIT STATUS": "EXIT-STATUS",
    "FILES": "DATEIEN",
    "DIAGNOSTICS": "DIAGNOSE",
    "SECURITY": "SICHERHEIT",
    "SEE ALSO": "SIEHE AUCH",
    "WHAT IS REPORTED": "WAS GEMELDET WIRD",
    "EXAMPLE": "BEISPIEL",
    "EXAMPLES": "BEISPIELE",
    "SECTION TYPES": "ABSCHNITTSTYPEN",
    "NESTING": "VERSCHACHTELUNG",
    "CODED SCRIPTS": "CODIERTE SKRIPTE",
}

# A key in a tag line: ".B NR=\fInumber\fP", ".BI TITEL= quoted".
TAGGED_KEY = re.compile(r"^\.TP\n\.[BI]{1,2}R? \"?([A-Z][A-Z0-9]*)=", re.M)
# A value in a tag line of its own: ".B STRING" in the list of TYPE.
TAGGED_VALUE = re.compile(r"^\.TP\n\.BR? ([A-Z][A-Z0-9]+)$", re.M)
# A key with a value set in bold: ".B CLEAR=OFF", ".BR PAUSE=ON ,".
BOLD_SETTING = re.compile(r"^\.BR? ([A-Z][A-Z0-9]*=[A-Z][A-Z0-9]*)\b", re.M)
# A program text in quotes on a line of its own: .RB \(dq "Datei anzeigen" \(dq.
QUOTED_TEXT = re.compile(r'^\.RB \(?\\\(dq "?(.*?)"? ?\\\(dq', re.M)
# A reference to another page: .BR qzcheck (1),
REFERENCE = re.compile(r"^\.BR ([a-z][a-z\\-]*) \((\d)\)", re.M)
# The English pages write German letters as roff escapes, the German ones in UTF-8.
LETTER_ESCAPES = {r"\(:a": "ä", r"\(:o": "ö", r"\(:u": "ü", r"\(:A": "Ä", r"\(:O": "Ö",
                  r"\(:U": "Ü", r"\(ss": "ß", r"\[:a]": "ä", r"\[:o]": "ö", r"\[:u]": "ü",
                  r"\[:A]": "Ä", r"\[:O]": "Ö", r"\[:U]": "Ü"}
# An option, as roff writes it: \-h, \-\-help, \-\- alone.
OPTION = re.compile(r"\\-(?:\\-)?[a-z][a-z0-9-]*|\\-\\-(?![a-z])")


def unquote(heading):
    return heading.strip().strip('"')


def sections(text, macro):
    """(heading, body) of each section that begins with macro (.SH, .SS)."""
    parts = re.split(rf"^\{macro} (.*)\n", text, flags=re.M)
    return [(unquote(parts[i]), parts[i + 1]) for i in range(1, len(parts) - 1, 2)]


def section(text, heading):
    for name, body in sections(text, ".SH"):
        if name == heading:
            return body
    return ""


def section_types(text, heading):
    """Each section type with its keys and its named values."""
    found = []
    for name, body in sections(section(text, heading), ".SS"):
        keys = set(TAGGED_KEY.findall(body))
        values = set(TAGGED_VALUE.findall(body)) | set(BOLD_SETTING.findall(body))
        found.append((name, sorted(keys), sorted(values - keys)))
    return found


def options(text, heading):
    """The options of the synopsis and of the tag lines of the option section."""
    tags = re.findall(r"^\.TP\n(.*)$", section(text, heading), re.M)
    return set(OPTION.findall("\n".join(tags)))


def quoted_texts(text):
    """The program texts in quotes, their letters unescaped and their
    placeholders (\\fIname\\fP, which each language names its own way) alike."""
    for escape, letter in LETTER_ESCAPES.items():
        text = text.replace(escape, letter)
    return {re.sub(r"\\fI.*?\\fP", "\\fI...\\fP", t) for t in QUOTED_TEXT.findall(text)}


def compare(page, english, german):
    """What the German page says otherwise than the English one."""
    faults = []
    english_headings = [h for h, _ in sections(english, ".SH")]
    unknown = [h for h in english_headings if h not in HEADINGS]
    if unknown:
        return [f"{page}: no German heading for {', '.join(unknown)}"]
    expected = [HEADINGS[h] for h in english_headings]
    got = [h for h, _ in sections(german, ".SH")]
    if got != expected:
        faults.append(f"{page}: German sections {got}, expected {expected}")
    if "SECTION TYPES" in english_headings:
        english_types = section_types(english, "SECTION TYPES")
        german_types = section_types(german, HEADINGS["SECTION TYPES"])
        if [t[0] for t in english_types] != [t[0] for t in german_types]:
            faults.append(f"{page}: section types {[t[0] for t in german_types]} in German, "
                          f"{[t[0] for t in english_types]} in English")
        german_by_name = {t[0]: t for t in german_types}
        for name, keys, values in english_types:
            _, german_keys, german_values = german_by_name.get(name, (name, [], []))
            if keys != german_keys:
                faults.append(f"{page}: {name} has the keys {keys} in English, {german_keys} in German")
            if values != german_values:
                faults.append(f"{page}: {name} names the values {values} in English, "
                              f"{german_values} in German")
    if "OPTIONS" in english_headings:
        english_options = options(english, "OPTIONS") | set(OPTION.findall(section(english, "SYNOPSIS")))
        german_options = (options(german, HEADINGS["OPTIONS"])
                          | set(OPTION.findall(section(german, HEADINGS["SYNOPSIS"]))))
        if english_options != german_options:
            faults.append(f"{page}: options {sorted(english_options)} in English, "
                          f"{sorted(german_options)} in German")
    for what, found in (("quotes", quoted_texts), ("refers to", REFERENCE.findall)):
        only_english = sorted(set(found(english)) - set(found(german)))
        only_german = sorted(set(found(german)) - set(found(english)))
        if only_english or only_german:
            faults.append(f"{page}: only the English page {what} {only_english}, "
                          f"only the German one {only_german}")
    return faults


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def check(man_dir):
    faults = []
    pages = sorted(p for p in os.listdir(man_dir) if re.fullmatch(r"[a-z-]+\.[1-9]", p))
    for page in pages:
        german = os.path.join(man_dir, "de", page)
        if os.path.exists(german):
            faults += compare(page, read(os.path.join(man_dir, page)), read(german))
        else:
            faults.append(f"{page}: no German page")
    return faults


ENGLISH_SCRIPT = """.SH NAME
.SH SECTION TYPES
.SS LIST
Without FILE the dialog
.RB \\(dq "Datei \\(:offnen" \\(dq
asks; a file that cannot be opened gives
.RB \\(dq "Kann \\fIname\\fP nicht lesen" \\(dq.
.SS DOS
.TP
.B CMD=\\fIquoted\\fP
.TP
.B CLEAR=\\fIas written\\fP
Only
.B CLEAR=OFF
switches it off.
.SS INPUTBOX
.TP
.B TYPE=\\fIas written\\fP
.RS
.TP
.B STRING
.TP
.B DATE
.RE
.SH SEE ALSO
.BR qzapp (1),
.BR qzdbf (1)
"""

ENGLISH_PROGRAM = """.SH SYNOPSIS
.B prog
.RB [ \\-\\- ]
.SH OPTIONS
.TP
.BR \\-h ", " \\-\\-help
.TP
.BI \\-\\-field " text"
.SH EXIT STATUS
"""


def self_test():
    """Each case: (German page, English page, whether they are in step)."""
    german_script = (ENGLISH_SCRIPT.replace("SECTION TYPES", "ABSCHNITTSTYPEN")
                     .replace("SEE ALSO", "SIEHE AUCH").replace("switches", "schaltet")
                     .replace("\\(:o", "ö").replace("fIname", "fIDatei"))
    german_program = (ENGLISH_PROGRAM.replace("SYNOPSIS", "ÜBERSICHT")
                      .replace("OPTIONS", "OPTIONEN").replace("EXIT STATUS", "EXIT-STATUS"))
    cases = [
        ("in step", german_script, ENGLISH_SCRIPT, True),
        ("a key missing", german_script.replace(".B CLEAR=\\fIas written\\fP\n", ""),
         ENGLISH_SCRIPT, False),
        ("a listed value missing", german_script.replace(".TP\n.B DATE\n", ""), ENGLISH_SCRIPT, False),
        ("a bold setting missing", german_script.replace(".B CLEAR=OFF", "CLEAR=OFF"),
         ENGLISH_SCRIPT, False),
        ("a section type renamed", german_script.replace(".SS DOS", ".SS SHELL"), ENGLISH_SCRIPT, False),
        ("a heading left in English", german_script.replace("SIEHE AUCH", "SEE ALSO"),
         ENGLISH_SCRIPT, False),
        ("an English heading without German", german_script,
         ENGLISH_SCRIPT.replace("SEE ALSO", "HISTORY"), False),
        ("a quoted text missing", german_script.replace(".RB \\(dq \"Datei öffnen\" \\(dq\n", ""),
         ENGLISH_SCRIPT, False),
        ("a quoted text translated", german_script.replace("Kann", "Can"), ENGLISH_SCRIPT, False),
        ("a reference missing", german_script.replace(".BR qzdbf (1)\n", ""), ENGLISH_SCRIPT, False),
        ("options in step", german_program, ENGLISH_PROGRAM, True),
        ("an option missing", german_program.replace(", \" \\-\\-help", ""), ENGLISH_PROGRAM, False),
        ("the end of options missing", german_program.replace(".RB [ \\-\\- ]\n", ""),
         ENGLISH_PROGRAM, False),
    ]
    failures = []
    for name, german, english, in_step in cases:
        faults = compare("page", english, german)
        if (not faults) != in_step:
            failures.append(f"{name}: {faults or 'no fault found'}")
    return failures


def main():
    faults = self_test() if sys.argv[1:] == ["--self-test"] else check(os.path.abspath(sys.argv[1]))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
