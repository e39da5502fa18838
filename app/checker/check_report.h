#pragma once

#include <string>
#include <vector>

// One finding of the script checker, at a line of the script.
struct TCheckWarning {
  int Line = 0;
  std::string Text;
};

// Collects the checker's findings; handed out in line order.
class TCheckReport {
 public:
  void Warn(int line, std::string text);
  // The findings by line; findings of one line in the order they were made.
  std::vector<TCheckWarning> InLineOrder() const;

 private:
  std::vector<TCheckWarning> Warnings;
};
