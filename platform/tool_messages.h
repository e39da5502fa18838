#pragma once

// What the command-line programs write to stderr, alike in all of them.

#include <string>
#include <string_view>

// Writes "PROGRAM: message" as one line. Control bytes and bytes that are not
// UTF-8 appear as visible escapes (\x1b), so that no name or value from the
// command line or a file can act on the terminal.
void ReportError(std::string_view program, std::string_view message);

// A wrong call: the reason as above, then the usage text as it stands.
void ReportWrongCall(std::string_view program, std::string_view message, std::string_view usage);

// The C library's text for an errno, in the language of LC_MESSAGES.
std::string ErrorText(int error);

// Flushes the standard output: 0 when all that was written to it arrived,
// else the errno of the failed write, said on stderr with its reason. A
// reader that went away (EPIPE from a pipe into "head -1") is not said: the
// program ends quietly. Called right after a failed write, it finds that
// write's errno.
int OutputError(std::string_view program);
