#pragma once

#include <cstddef>
#include <string_view>

// Where the bytes first hold the needle with ASCII letters in any case: the
// needle is printable ASCII with no upper-case letter. Returns the offset of
// the first place, or npos.
std::size_t FindFoldedAscii(std::string_view bytes, std::string_view needle);

// The same, byte by byte: the reference, and the form on machines without
// SSE2.
std::size_t FindFoldedAsciiPlain(std::string_view bytes, std::string_view needle);

// Where the bytes first hold one of the bytes of the set (at most 8 of
// them), or npos.
std::size_t FindAnyOf(std::string_view bytes, std::string_view set);
std::size_t FindAnyOfPlain(std::string_view bytes, std::string_view set);
