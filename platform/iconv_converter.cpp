/*
 * Owns an iconv descriptor and passes text through it piece by piece. A null Handle means closed
 * throughout: moving leaves the source so, and the other methods test for it before calling iconv.
 */
#include "platform/iconv_converter.h"

#include <iconv.h>

#include <cerrno>
#include <utility>

namespace text {

namespace {
iconv_t AsIconv(void* handle) { return static_cast<iconv_t>(handle); }
}  // namespace

TIconvConverter::TIconvConverter(const char* to, const char* from) {
  const iconv_t cd = iconv_open(to, from);
  // iconv_open signals failure with -1 rather than null, so that value is never stored.
  if (cd != reinterpret_cast<iconv_t>(-1)) Handle = cd;  // NOLINT(performance-no-int-to-ptr)
}

TIconvConverter::~TIconvConverter() {
  if (Handle != nullptr) iconv_close(AsIconv(Handle));
}

TIconvConverter::TIconvConverter(TIconvConverter&& other) noexcept
    : Handle(std::exchange(other.Handle, nullptr)) {}

TIconvConverter& TIconvConverter::operator=(TIconvConverter&& other) noexcept {
  if (this != &other) {
    if (Handle != nullptr) iconv_close(AsIconv(Handle));
    Handle = std::exchange(other.Handle, nullptr);
  }
  return *this;
}

void TIconvConverter::Reset() {
  if (Handle != nullptr) iconv(AsIconv(Handle), nullptr, nullptr, nullptr, nullptr);
}

bool TIconvConverter::Convert(char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
  if (Handle == nullptr) {
    errno = EBADF;
    return false;
  }
  // Other results count characters converted irreversibly, such as transliterated ones, and are
  // successes.
  return iconv(AsIconv(Handle), &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
}

}  // namespace text
