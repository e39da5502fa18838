#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "script/script_coding.h"

// The script's text in memory, handed out line by line in the normal form:
// unshifted with the coding key, read as UTF-8 (or code page 437 when not
// valid UTF-8), cut at 255 characters, upper case and without blanks outside
// double quotes. Empty lines are skipped. A line ends at CR LF, CR or LF; a
// Ctrl-Z ends the text. A UTF-8 byte order mark at the start of the text is
// dropped, so that a first OBJECT line written by an editor that adds one
// still counts.
class TScriptReader {
 public:
  // The bytes as they stand in the file; they must outlive the reader.
  explicit TScriptReader(std::string_view bytes);

  // A key of five characters; any other length counts as the neutral key.
  void SetCodingKey(std::string_view five);
  // The next non-empty normalised line, or "" at the end of the text.
  std::string ReadScriptLine() { return std::string(NextLine()); }
  // The same line in the reader's own buffer, valid up to the next call.
  std::string_view NextLine();
  // True when no further line can be read.
  bool AtEnd() const { return Pos >= Text.size(); }
  // True when the line handed out last was longer than 255 characters and
  // lost its rest.
  bool LastLineWasCut() const { return LastCut; }
  // The number of the line handed out last, counting every line of the text
  // from 1, empty ones included (for messages about the script).
  int LineNumber() const { return Lines; }

 private:
  // Where the line that starts at Pos ends: its LF, its CR or the end.
  std::size_t LineEnd();
  // Makes the normal form of a line that is not plain ASCII the current line.
  void SetDecodedLine(std::string_view raw);

  // Up to the first Ctrl-Z.
  std::string_view Text;
  std::size_t Pos = 0;
  // The first CR at or after Pos, or npos.
  std::size_t NextCr = 0;
  // The first byte beyond ASCII at or after Pos, or the text's size.
  std::size_t NextNonAscii = 0;
  std::string Key{kNeutralKey};
  bool Neutral = true;
  bool LastCut = false;
  int Lines = 0;
  // The current line is the first LineSize bytes. Never shorter than 255
  // bytes, so that a line of ASCII characters always fits.
  std::string Buffer;
  std::size_t LineSize = 0;
  std::string Scratch;
};
