// What a text layout builds: its records (lines) in order, and whether the
// last one is ended by a prompt end (written without a line end so that the
// answer is typed after it).
#pragma once

#include <string>
#include <vector>

namespace qeldor {

struct Layout {
  std::vector<std::string> records;
  bool prompt_end = false;
};

}  // namespace qeldor
