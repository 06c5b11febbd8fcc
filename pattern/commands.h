// The two commands of qeldor-pattern, given their parsed options (the fields
// of cli/options.h that each takes): every value is checked first
// (BadInput, before any work), then each row is computed, written and
// flushed in turn.  Output paths are checked with the
// values; a file or standard output that cannot be written throws
// RunFailed.  Notes for the user (the length unit taken when none is
// given) go to `err`.
#pragma once

#include "aperture/errors.h"
#include <ostream>

#include "cli/options.h"
#include "cli/output_files.h"

namespace qeldor::pattern {

void run_analyse(const cli::Options& args, std::ostream& out, std::ostream& err);
void run_design(const cli::Options& args, std::ostream& out, std::ostream& err);

}  // namespace qeldor::pattern
