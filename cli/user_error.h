// A value that qeldor-pattern refuses: the message is said to the user as it
// stands, on one line, and the run ends with status 2.
#pragma once

#include <stdexcept>

namespace qeldor::pattern {

struct UserError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace qeldor::pattern
