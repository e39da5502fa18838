#pragma once

// What the command-line programs write to stderr, alike in all of them.

#include <string>
#include <string_view>

// Writes "PROGRAM: message" as one line. Control bytes and bytes that are not
// UTF-8 appear as visible escapes (\x1b), so that no name or value from the
// command line or a file can act on the terminal.
void ReportError(std::string_view program, std::string_view message);

// The C library's text for an errno, in the language of LC_MESSAGES.
std::string ErrorText(int error);

// Flushes the standard output and tells whether all that was written to it
// arrived. When not, says so on stderr with the reason; a reader that went
// away (a pipe into "head -1") ends the program quietly instead.
bool OutputWritten(std::string_view program);
