// The files a run writes.  Every path is checked before any work (BadInput):
// it leads to a regular file or to a new file in a folder that exists, and
// a temporary file can be made beside it there (so the folder can be
// written and no name is too long); it is not a folder, a device, a pipe or
// one of the program's standard streams (/dev/stdout, /dev/fd/1); no two
// outputs share a file and none is one of the run's inputs.  A path that
// is a symbolic link is written through to the file it leads to, which
// keeps the link.  Each file is written whole to a temporary file beside
// its target (".NAME.XXXXXX", the name cut to fit) and renamed over it, so
// that a failed or interrupted run leaves any older file as it was; a
// failed write throws RunFailed with the path and the system's reason,
// and SIGINT, SIGTERM or SIGHUP during the write removes the temporary file
// before the signal takes its course.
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
