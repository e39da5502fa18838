#pragma once

#include <string_view>

#include "framework/events.h"

// The one rule for hot letters of menus, buttons and labels. In a text,
// "~" marks the hot letter ("~Ä~ndern" gives Ä); letters compare upper-cased
// (ASCII and the Latin-1 letters such as ä, ö, ü).

// The hot letter of a text, upper-cased; 0 when the text has none or marks
// a control character, which would take Esc, Enter or Tab away.
char32_t HotLetter(std::string_view text);
// The character a key types, upper-cased; 0 for keys that type none and
// for keys held with Alt or Ctrl.
char32_t TypedLetter(const TKeyEvent& key);
// The letter of an Alt key (Alt+X gives X), upper-cased, and "≡" for
// Alt-Space; 0 for other keys.
char32_t AltLetter(const TKeyEvent& key);
