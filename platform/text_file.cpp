/*
 * Splits a file into lines through one fixed buffer, whose bytes from Pos to Len are still unread.
 * Fill reads again when they are used up, and AtEnd and ReadLine build on it. TextEnded stays set
 * after the end, a Ctrl-Z or an error, until Open, Close or Rewind resets it.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1a';

bool IsLineStop(char c) { return c == kCr || c == kLf || c == kCtrlZ; }

}  // namespace

TTextFile::TTextFile(std::size_t lineCap) : LineCap(lineCap), Buffer(kBufferSize) {}

TTextFile::~TTextFile() { Close(); }

int TTextFile::Open(const std::string& path) {
  Close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  Fd = fd;
  ResetBuffer();
  return 0;
}

void TTextFile::Close() {
  if (Fd >= 0) ::close(Fd);
  Fd = -1;
  ResetBuffer();
}

void TTextFile::ResetBuffer() {
  Pos = 0;
  Len = 0;
  TextEnded = false;
  LastError = 0;
}

void TTextFile::Rewind() {
  if (Fd < 0) return;
  ResetBuffer();
  if (::lseek(Fd, 0, SEEK_SET) < 0) {
    // A pipe cannot seek; its buffered bytes are already dropped, so the text counts as ended with
    // an error.
    LastError = errno;
    TextEnded = true;
  }
}

bool TTextFile::Fill() {
  if (Pos < Len) return true;
  if (TextEnded || Fd < 0) return false;
  for (;;) {
    const ssize_t n = ::read(Fd, Buffer.data(), Buffer.size());
    if (n > 0) {
      Pos = 0;
      Len = static_cast<std::size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) LastError = errno;
    TextEnded = true;
    return false;
  }
}

bool TTextFile::AtEnd() {
  if (!Fill()) return true;
  if (Buffer[Pos] == kCtrlZ) {
    TextEnded = true;
    // Drops the buffered rest, or Fill would still offer it.
    Pos = Len;
    return true;
  }
  return false;
}

void TTextFile::Append(std::string& raw, const char* from, std::size_t count) {
  // With a cap of 10 and 8 bytes held, 2 of 5 new bytes are kept.
  const std::size_t room = LineCap > raw.size() ? LineCap - raw.size() : 0;
  raw.append(from, std::min(room, count));
}

bool TTextFile::ReadLine(std::string& raw) {
  raw.clear();
  if (AtEnd()) return false;
  for (;;) {
    if (!Fill()) return LastError == 0;  // a last line without line end
    const char* begin = Buffer.data() + Pos;
    const char* end = Buffer.data() + Len;
    const char* stop = std::find_if(begin, end, IsLineStop);
    Append(raw, begin, static_cast<std::size_t>(stop - begin));
    Pos += static_cast<std::size_t>(stop - begin);
    // No line end in this buffer: the line goes on in the next one.
    if (stop == end) continue;
    const char c = *stop;
    if (c == kCtrlZ) {
      TextEnded = true;
      Pos = Len;
      return true;
    }
    ++Pos;
    // CR may be the buffer's last byte; without Fill the LF behind it would read as an empty line.
    if (c == kCr && Fill() && Buffer[Pos] == kLf) ++Pos;
    return true;
  }
}
