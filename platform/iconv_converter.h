#pragma once

#include <cstddef>

namespace text {

// One conversion of the C library's iconv, open for as long as the object
// lives. Without a pair that iconv knows it stays closed.
class TIconvConverter {
 public:
  TIconvConverter() = default;
  // to and from are iconv's names ("UTF-8", "CP850", "ISO-8859-1//TRANSLIT").
  TIconvConverter(const char* to, const char* from);
  ~TIconvConverter();
  TIconvConverter(const TIconvConverter&) = delete;
  TIconvConverter& operator=(const TIconvConverter&) = delete;
  TIconvConverter(TIconvConverter&& other) noexcept;
  TIconvConverter& operator=(TIconvConverter&& other) noexcept;

  bool IsOpen() const { return Handle != nullptr; }
  // Back to the initial state, before a text that does not continue the last.
  void Reset();
  // Converts from in to out as far as it can, advancing both and counting
  // down what is left of each; false where it stopped early, errno telling
  // why (EILSEQ: a sequence it cannot convert, EINVAL: the input ends inside
  // one, E2BIG: out is full, EBADF: the converter is closed).
  bool Convert(char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft);

 private:
  void* Handle = nullptr;  // an iconv_t; iconv.h stays out of the header
};

}  // namespace text
