#pragma once

#include <string>
#include <string_view>

#include "platform/text_file.h"
#include "script/script_coding.h"

// The open script. Hands out its lines in the normal form: unshifted with
// the coding key, read as UTF-8 (or code page 437 when not valid UTF-8),
// cut at 255 characters, upper case and without blanks outside double
// quotes. Empty lines are skipped. A UTF-8 byte order mark at the start of
// the file is dropped, so that a first OBJECT line written by an editor that
// adds one still counts.
class TScriptReader {
 public:
  // Returns 0 or the errno of the failed open.
  int Open(const std::string& path);
  // The first line exactly as it stands in the file; positions after it.
  std::string ReadRawFirstLine();
  void Rewind();
  // A key of five characters; any other length counts as the neutral key.
  void SetCodingKey(std::string_view five);
  // The next non-empty normalised line, or "" at the end of the text.
  std::string ReadScriptLine();
  bool AtEnd();
  // The errno of an input error, 0 if none.
  int Error() const { return File.Error(); }

 private:
  TTextFile File;
  std::string Key{kNeutralKey};
  bool AtFirstLine = true;
};
