// The standard streams of a checking program, as qeldor treats its console:
// a closed pipe or a full disk is a failed write that the program reports
// (a line and status 1), not a signal that ends it silently; a standard
// stream closed before the start keeps its descriptor taken by a
// placeholder, so that no file the program opens lands in its place.
#pragma once

#include <ostream>
#include <string>

namespace qeldor::cli {

// Call first in main: ignores SIGPIPE and SIGXFSZ, fills closed 0, 1, 2.
void guard_standard_streams();

// Flushes `out`; false when anything written to it was lost.
bool flushed(std::ostream& out);

// The line said when the standard output cannot be written.
inline const std::string STDOUT_LOST = "cannot write the standard output";

}  // namespace qeldor::cli
