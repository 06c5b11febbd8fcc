// The files a run writes.  Every path is checked before any work: its folder
// exists and can be written, the path is not a folder, a device or a pipe,
// no two outputs share a path and none is one of the run's inputs
// (BadInput).  Each file is then written whole to a temporary file beside
// it and renamed into place, so that a failed or interrupted run leaves any
// older file as it was; a failed write throws RunFailed with the path and
// the system's reason, and leaves no temporary file behind.
#pragma once

#include <string>
#include <vector>

namespace qeldor::cli {

struct OutputFile {
  std::string option;  // "--csv", named in the message
  std::string path;
};

// Empty paths (outputs not asked for) are skipped.
void check_output_paths(const std::vector<OutputFile>& outputs, const std::vector<std::string>& inputs);

void write_file_atomically(const std::string& path, const std::string& contents);

}  // namespace qeldor::cli
