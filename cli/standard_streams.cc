/*
 * Helpers for both ends of main: prepare signals and descriptors before any output, then test the
 * stream.
 */
#include "cli/standard_streams.h"

#include <fcntl.h>

#include <csignal>

namespace qeldor::cli {

void guard_standard_streams() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  for (int fd = 0; fd <= 2; ++fd) {
    // open takes the lowest free descriptor, so going upwards fills exactly fd; reads and writes
    // through O_PATH fail.
    if (fcntl(fd, F_GETFD) == -1) open("/dev/null", O_PATH);
  }
}

bool flushed(std::ostream& out) {
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace qeldor::cli
