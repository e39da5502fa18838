#pragma once

#include <string>
#include <string_view>

enum class TWildcards { Escape, Keep };

// Makes a name safe to insert into a POSIX shell command: every character
// the shell treats specially is preceded by a backslash, and control
// characters (newline above all) are wrapped in single quotes so that they
// can never end the command. A name that begins with "-" gets "./" in
// front: it names the same file and can never be read as an option. With
// TWildcards::Keep the pattern characters * ? [ ] stay as they are, so that
// the shell expands the mask.
std::string EscapeForShell(std::string_view name, TWildcards wildcards = TWildcards::Escape);
