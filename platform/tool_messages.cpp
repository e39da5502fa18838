/*
 * Writes the programs' messages to stderr and turns a failed standard output into an errno.
 */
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

void ReportWrongCall(std::string_view program, std::string_view message, std::string_view usage) {
  ReportError(program, message);
  std::fwrite(usage.data(), 1, usage.size(), stderr);
}

std::string ErrorText(int error) { return std::strerror(error); }

int OutputError(std::string_view program) {
  // A write that failed just before left its errno; a failing flush sets its own.
  int error = errno;
  if (std::fflush(stdout) != 0) error = errno;
  // The stream's error mark stays set, so an earlier failed write is noticed even when this flush
  // succeeds.
  if (!std::ferror(stdout)) return 0;
  // A failure must not be returned as 0, which means success.
  if (error == 0) error = EIO;
  if (error != EPIPE)
    ReportError(program, "Fehler beim Schreiben der Ausgabe: " + ErrorText(error));
  return error;
}
