#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace test_support {

// Sets COMSPEC (or unsets it) for the lifetime of the object.
class TComspec {
 public:
  explicit TComspec(const std::optional<std::string>& value) {
    if (const char* old = getenv("COMSPEC")) Old = old;
    if (value)
      setenv("COMSPEC", value->c_str(), 1);
    else
      unsetenv("COMSPEC");
  }
  ~TComspec() {
    if (Old)
      setenv("COMSPEC", Old->c_str(), 1);
    else
      unsetenv("COMSPEC");
  }
  TComspec(const TComspec&) = delete;
  TComspec& operator=(const TComspec&) = delete;

 private:
  std::optional<std::string> Old;
};

}  // namespace test_support
