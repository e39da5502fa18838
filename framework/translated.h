#pragma once

#include <string>

// The framework's own texts (its dialogs' titles, buttons, labels and
// messages) are English in the source. Under a German locale they come from
// the program's message catalogue; every other locale, and a machine
// without the catalogue, shows them as written.

// The gettext domain of the catalogue: <dir>/<language>/LC_MESSAGES/qzapp.mo.
inline constexpr const char* kTextDomain = "qzapp";

// Reads the catalogues from localeDir from now on.
void UseCatalogues(const std::string& localeDir);
// The catalogue directory of a program in programDir: share/locale beside
// its bin directory once installed, share/locale beside it in the build tree.
std::string CatalogueDirectory(const std::string& programDir);
// english in the user's language, as UTF-8.
const char* Translated(const char* english);
// Marks a text in a table that goes through Translated where it is used,
// so that the catalogue's check finds it.
constexpr const char* TranslatedLater(const char* english) { return english; }
