#include "platform/tool_messages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/text.h"

void ReportError(std::string_view program, std::string_view message) {
  std::string line(program);
  line += ": ";
  line += text::VisibleEscapes(message);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string ErrorText(int error) { return std::strerror(error); }

bool OutputWritten(std::string_view program) {
  // A write that failed earlier left its errno; a failing flush sets its own.
  int error = errno;
  if (std::fflush(stdout) != 0) error = errno;
  if (!std::ferror(stdout)) return true;
  if (error == EPIPE) return false;
  ReportError(program, "Fehler beim Schreiben der Ausgabe: " + ErrorText(error != 0 ? error : EIO));
  return false;
}
