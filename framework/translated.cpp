#include "framework/translated.h"

#include <libintl.h>

#include <clocale>
#include <cstring>

#include "platform/directory.h"

void UseCatalogues(const std::string& localeDir) {
  bindtextdomain(kTextDomain, localeDir.c_str());
  // The program keeps its texts as UTF-8 whatever the locale's character set.
  bind_textdomain_codeset(kTextDomain, "UTF-8");
}

std::string CatalogueDirectory(const std::string& programDir) {
  std::string installed = programDir + "/../share/locale";
  if (IsDirectory(installed)) return installed;
  return programDir + "/share/locale";
}

// Only a German message locale translates: LANGUAGE alone (say "de" over
// an English LANG) changes nothing, so that every other locale keeps the
// framework's texts exactly as they are.
const char* Translated(const char* english) {
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (messages == nullptr || std::strncmp(messages, "de", 2) != 0) return english;
  return dgettext(kTextDomain, english);
}
