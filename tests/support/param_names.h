#pragma once

// Readable names for the cases of parameterised tests. Without a name a
// case is known by its number and gtest prints the parameter as a dump of
// its bytes, pointers included, so the output changes from build to build.
//
//   INSTANTIATE_TEST_SUITE_P(Sizes, InfoLayout, ::testing::Values(...),
//                            test_support::TBySize());

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace test_support {

// A text as a test name: letters and digits stay, each run of other
// characters becomes one '_' (none at the ends); no text gives "Empty".
inline std::string NameFrom(std::string_view text) {
  std::string name;
  bool gap = false;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80) {
      if (gap && !name.empty()) name += '_';
      name += c;
      gap = false;
    } else {
      gap = true;
    }
  }
  return name.empty() ? "Empty" : name;
}

// Names geometry cases after their W and H members: "80x23".
struct TBySize {
  template <typename T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
  }
};

}  // namespace test_support
