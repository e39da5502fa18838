#!/usr/bin/env python3
"""Every text the framework translates has a German translation in po/de.po,
and the catalogue holds no text that the framework no longer asks for."""

import glob
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CALL = re.compile(r'Translated(?:Later)?\(\s*"((?:[^"\\]|\\.)*)"\s*\)')


def asked_for():
    texts = set()
    for path in glob.glob(os.path.join(ROOT, "framework", "**", "*.cpp"), recursive=True):
        with open(path, encoding="utf-8") as f:
            source = f.read()
        texts.update(CALL.findall(source))
    return texts


def catalogue():
    with open(os.path.join(ROOT, "po", "de.po"), encoding="utf-8") as f:
        entries = re.findall(r'^msgid "(.*)"\nmsgstr "(.*)"$', f.read(), re.M)
    return {msgid: msgstr for msgid, msgstr in entries if msgid}


def main():
    asked, known = asked_for(), catalogue()
    missing = sorted(t for t in asked if not known.get(t))
    unused = sorted(t for t in known if t not in asked)
    for t in missing:
        print(f"no German text for {t!r}")
    for t in unused:
        print(f"po/de.po translates {t!r}, which the framework no longer uses")
    return 1 if missing or unused or not asked else 0


if __name__ == "__main__":
    sys.exit(main())
