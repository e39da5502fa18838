#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewers/dbf_memo.h"

// Builds the bytes of a small memo file of any of the three layouts for
// tests: each text in its own run of blocks, starting at block 1.
struct TDbfMemoBuilder {
  TDbfMemoKind Kind = TDbfMemoKind::Dbase3;
  uint32_t BlockSize = 512;  // ignored for dBASE III, which always has 512
  std::vector<std::string> Texts;

  TDbfMemoBuilder& Text(std::string text) {
    Texts.push_back(std::move(text));
    return *this;
  }

  // The block each text starts at, in Bytes().
  std::vector<uint32_t> Blocks() const {
    std::vector<uint32_t> blocks;
    uint32_t next = 1;
    for (const std::string& t : Texts) {
      blocks.push_back(next);
      next += static_cast<uint32_t>((Stored(t).size() + Size() - 1) / Size());
    }
    return blocks;
  }

  std::string Bytes() const {
    std::string out(Size(), '\0');
    if (Kind == TDbfMemoKind::Fox) {
      out[6] = static_cast<char>(BlockSize >> 8);
      out[7] = static_cast<char>(BlockSize & 0xFF);
    } else if (Kind == TDbfMemoKind::Dbase4) {
      out[20] = static_cast<char>(BlockSize & 0xFF);
      out[21] = static_cast<char>(BlockSize >> 8);
    } else {
      out[16] = 0x03;
    }
    for (const std::string& t : Texts) {
      std::string block = Stored(t);
      block.resize((block.size() + Size() - 1) / Size() * Size(), '\0');
      out += block;
    }
    return out;
  }

 private:
  std::size_t Size() const { return Kind == TDbfMemoKind::Dbase3 ? 512 : BlockSize; }

  std::string Stored(const std::string& t) const {
    const auto n = static_cast<uint32_t>(t.size());
    if (Kind == TDbfMemoKind::Dbase3) return t + "\x1A\x1A";
    if (Kind == TDbfMemoKind::Dbase4) {
      const uint32_t len = n + 8;
      return std::string("\xFF\xFF\x08\x00", 4) + static_cast<char>(len & 0xFF) +
             static_cast<char>((len >> 8) & 0xFF) + static_cast<char>((len >> 16) & 0xFF) +
             static_cast<char>(len >> 24) + t;
    }
    return std::string("\0\0\0\1", 4) + static_cast<char>(n >> 24) +
           static_cast<char>((n >> 16) & 0xFF) + static_cast<char>((n >> 8) & 0xFF) +
           static_cast<char>(n & 0xFF) + t;
  }
};
