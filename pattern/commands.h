// The two commands of qeldor-pattern, given their parsed options (the fields
// of cli/options.h that each takes): every value is checked first
// (UserError, before any work), then each row is computed, written and
// flushed in turn.  Output paths are checked with the
// values; a file or standard output that cannot be written throws
// OutputError.  Notes for the user (the length unit taken when none is
// given) go to `err`.
#pragma once

#include <ostream>

#include "cli/options.h"
#include "cli/output_files.h"

namespace qeldor::pattern {

using cli::OutputError;

void run_analyse(const cli::Options& args, std::ostream& out, std::ostream& err);
void run_design(const cli::Options& args, std::ostream& out, std::ostream& err);

}  // namespace qeldor::pattern
