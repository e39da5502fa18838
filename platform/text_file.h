#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A text file read line by line as raw bytes. A line ends at CR LF, CR alone
// or LF alone; Ctrl-Z (26) ends the text, and so does the physical end. A last
// line without a line end is still a line. A physical line longer than the
// cap keeps its first bytes; the rest of it is skipped with its line end.
class TTextFile {
 public:
  static constexpr std::size_t kDefaultLineCap = 64 * 1024;

  explicit TTextFile(std::size_t lineCap = kDefaultLineCap);
  ~TTextFile();
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;

  // Returns 0 or the errno of the failed open.
  int Open(const std::string& path);
  void Close();
  bool IsOpen() const { return Fd >= 0; }

  // The next line without its line end; false at the end of the text or on
  // a read error (then Error() tells which).
  bool ReadLine(std::string& raw);
  // True when no further line can be read: the physical end, a Ctrl-Z, a
  // read error, or no open file. May read ahead.
  bool AtEnd();
  // Back to the first byte; clears the end and the error.
  void Rewind();
  // The errno of the last read error, 0 if none.
  int Error() const { return LastError; }

 private:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  // Refills the buffer when it is used up; false when nothing more comes.
  bool Fill();
  void ResetBuffer();
  void Append(std::string& raw, const char* from, std::size_t count);

  std::size_t LineCap;
  int Fd = -1;
  std::vector<char> Buffer;
  std::size_t Pos = 0;
  std::size_t Len = 0;
  bool TextEnded = false;
  int LastError = 0;
};
