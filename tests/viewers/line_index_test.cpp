#include "viewers/line_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "viewers/byte_masks.h"
#include "viewers/kept_line.h"

namespace {

// What the index must give for a text, found byte by byte from the rules:
// CR LF, CR and LF end lines, Ctrl-Z ends the text, a checkpoint every 64
// lines or at the first line start 64 KiB after the last one.
struct TExpected {
  uint64_t Lines = 0;
  uint64_t Fed = 0;
  bool Full = false;
  int Longest = 0;
  std::vector<TCheckpoint> Checkpoints;
};

TExpected ScanByteByByte(std::string_view text, std::size_t maxCheckpoints) {
  TExpected x;
  const std::size_t z = text.find('\x1a');
  const std::size_t end = z == std::string_view::npos ? text.size() : z;
  x.Fed = end;
  for (std::size_t i = 0; i < end;) {
    const std::size_t start = i;
    const bool due = x.Checkpoints.empty() ||
                     x.Lines - x.Checkpoints.back().Line >= TLineIndex::kLinesPerCheckpoint ||
                     start - x.Checkpoints.back().Offset >= TLineIndex::kBytesPerCheckpoint;
    if (due && x.Checkpoints.size() == maxCheckpoints) {
      x.Full = true;
      x.Fed = start;
      break;
    }
    if (due) x.Checkpoints.push_back({start, x.Lines});
    ++x.Lines;
    while (i < end && text[i] != '\r' && text[i] != '\n') ++i;
    x.Longest = std::max(x.Longest, KeptChars(text.substr(start, std::min(i - start, kKeptBytes))));
    if (i < end && text[i] == '\r' && i + 1 < end && text[i + 1] == '\n') ++i;
    ++i;
  }
  return x;
}

void ExpectSame(const TLineIndex& index, const TExpected& x) {
  ASSERT_EQ(index.Lines(), x.Lines);
  ASSERT_EQ(index.Fed(), x.Fed);
  ASSERT_EQ(index.Full(), x.Full);
  ASSERT_EQ(index.Longest(), x.Longest);
  std::size_t k = 0;
  for (uint64_t line = 0; line < x.Lines; ++line) {
    while (k + 1 < x.Checkpoints.size() && x.Checkpoints[k + 1].Line <= line) ++k;
    const TCheckpoint got = index.BeforeLine(line);
    ASSERT_EQ(got.Line, x.Checkpoints[k].Line) << "line " << line;
    ASSERT_EQ(got.Offset, x.Checkpoints[k].Offset) << "line " << line;
  }
  for (const TCheckpoint& c : x.Checkpoints) ASSERT_EQ(index.BeforeOffset(c.Offset).Line, c.Line);
}

// Feeds the text in pieces that end at the given positions, then the rest.
void FeedSplit(TLineIndex& index, std::string_view text, const std::vector<std::size_t>& cuts) {
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    index.Feed(text.substr(from, cut - from));
    from = cut;
  }
  index.Feed(text.substr(from));
}

TEST(LineIndex, EveryCutGivesTheLinesOfTheByteByByteScan) {
  // Each line one longer than the one before: every one is the longest.
  std::string growing;
  for (std::size_t n = 1; n < 64; ++n) growing += std::string(n, 'g') + "\n";
  const std::string a63(63, 'a');
  const std::string a70(70, 'a');
  const std::string texts[] = {
      "ab\r\ncd\r\n",                                  // CR LF split between pieces
      "ab\rcd\r",                                      // CR at a piece's end
      "\r\r\n\n\r\n\r\r",                              // only line ends
      std::string(130, 'x'),                           // no line end at all
      a63 + "\r\n" + a63 + "\n" + a63 + "\r",          // ends across 64-byte blocks
      a70 + "\r\n" + "short\r\nab\n" + a70 + "xyz\r",  // long before short lines
      a63 + "x\x1a" + "ab\r\n",                        // Ctrl-Z in the second block
      "ab\r\x1a\ncd",                                  // Ctrl-Z after a CR
      growing,
      std::string(300, 'y') + "\r\n" + "\xc3\xa4\xc3\xa4\r\n" + std::string(600, '\x84'),
  };
  for (const std::string& text : texts) {
    const TExpected x = ScanByteByByte(text, SIZE_MAX);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << "text of " << text.size() << " bytes, cut at " << cut);
      TLineIndex index;
      FeedSplit(index, text, {cut});
      ExpectSame(index, x);
    }
  }
}

std::string RandomText(std::mt19937& random) {
  static const std::string kBits[] = {"\r", "\n", "\r\n", "\xc3\xa4", "\x84", "\t"};
  std::string text;
  const int parts = std::uniform_int_distribution<int>(0, 400)(random);
  for (int i = 0; i < parts; ++i) {
    const int kind = std::uniform_int_distribution<int>(0, 99)(random);
    if (kind < 40) {
      text += kBits[kind % 6];
    } else if (kind < 90) {
      text.append(std::uniform_int_distribution<std::size_t>(0, 80)(random), 'a');
    } else if (kind < 98) {
      text.append(std::uniform_int_distribution<std::size_t>(80, 1500)(random), 'b');
    } else if (kind == 98 && random() % 8 == 0) {
      text += '\x1a';
    } else if (random() % 4 == 0) {
      // Far past the distance between checkpoints.
      text.append(TLineIndex::kBytesPerCheckpoint + 100, 'c');
    }
  }
  return text;
}

TEST(LineIndex, RandomTextsInRandomPiecesGiveTheLinesOfTheByteByByteScan) {
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    const std::string text = RandomText(random);
    const std::size_t limit = round % 5 == 0 ? random() % 4 : SIZE_MAX;
    std::vector<std::size_t> cuts;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t sizes[] = {1, 2, 63, 64, 65, 1 + random() % 200, 1 + random() % 5000};
      at = std::min(text.size(), at + sizes[random() % 7]);
      cuts.push_back(at);
    }
    SCOPED_TRACE(testing::Message() << "round " << round);
    TLineIndex index(limit);
    FeedSplit(index, text, cuts);
    ExpectSame(index, ScanByteByByte(text, limit));
  }
}

TEST(LineIndex, ByteMasksMatchTheByteByByteForm) {
  std::mt19937 random(3);
  const char bytes[] = {'\n', '\r', '\x1a', 'a', '\0', '\xff', '\x8a', '\x8d'};
  for (int round = 0; round < 2000; ++round) {
    char block[kMaskBlock];
    for (char& c : block) c = bytes[random() % sizeof bytes];
    const TByteMasks fast = ByteMasks(block);
    const TByteMasks plain = ByteMasksPlain(block);
    ASSERT_EQ(fast.Lf, plain.Lf);
    ASSERT_EQ(fast.Cr, plain.Cr);
    ASSERT_EQ(fast.CtrlZ, plain.CtrlZ);
  }
}

}  // namespace
