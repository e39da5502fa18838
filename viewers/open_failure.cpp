/*
 * Puts together the German messages for a file that fails to open, with or without a reason.
 */
#include "viewers/open_failure.h"

std::string CannotOpenText(std::string_view name) {
  std::string text = "Kann Datei ";
  text += name;
  text += " nicht öffnen.";
  return text;
}

std::string CannotOpenText(std::string_view name, std::string_view reason) {
  std::string text = "Kann Datei ";
  text += name;
  text += " nicht öffnen: ";
  text += reason;
  return text;
}
