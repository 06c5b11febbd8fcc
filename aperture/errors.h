// The two failures the checking programs report, each with its message said
// to the user as it stands, on one line (cli/exit_status.h maps them to the
// exit status): bad input, refused before any work (status 2), and a run
// that cannot give trustworthy numbers or an output that cannot be written
// (status 1).  Any other exception is a fault of the program itself.
// Neither is a std::runtime_error, so that an exception of the standard
// library is never taken for one of them.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace qeldor {

class Failure : public std::exception {
 public:
  explicit Failure(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A value, an option or an input file the programs refuse.
struct BadInput : Failure {
  using Failure::Failure;
};

// A run whose numbers cannot be trusted, or a file or standard output that
// cannot be written; the rows written before it stand.
struct RunFailed : Failure {
  using Failure::Failure;
};

}  // namespace qeldor
