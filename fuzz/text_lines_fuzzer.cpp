// Feeds the text viewer's line index arbitrary file contents, once whole and
// once in pieces, and checks what the viewer relies on: both find the same
// lines, with the same longest line, and every checkpoint lies in order
// inside the text.
//
// The first input byte picks the size of the pieces; the rest is the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text.h"
#include "viewers/line_index.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = std::size_t{data[0]} + 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  TLineIndex whole;
  whole.Feed(text);
  TLineIndex pieces;
  for (std::size_t at = 0; at < text.size(); at += piece) pieces.Feed(text.substr(at, piece));
  Check(whole.Lines() == pieces.Lines());
  Check(whole.Longest() == pieces.Longest());
  Check(whole.Fed() == pieces.Fed());
  Check(whole.Longest() >= 0 && whole.Longest() <= static_cast<int>(text::kMaxChars));
  Check(whole.Lines() <= text.size());
  uint64_t previous = 0;
  for (uint64_t line = 0; line < whole.Lines(); line += 17) {
    const TCheckpoint a = whole.BeforeLine(line);
    const TCheckpoint b = pieces.BeforeLine(line);
    Check(a.Offset == b.Offset && a.Line == b.Line);
    Check(a.Line <= line && a.Offset >= previous && a.Offset < std::max<uint64_t>(1, whole.Fed()));
    previous = a.Offset;
  }
  return 0;
}
