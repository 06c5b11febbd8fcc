// The program: runs the dialogue on the console and turns a failure of the
// record layer into its failure line on standard error and exit status 1.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogue/driver.h"
#include "dialogue/failure.h"
#include "dialogue/io.h"

int main(int argc, char** argv) {
  // A closed console or pipe is a write failure of the record layer, not a
  // signal.
  std::signal(SIGPIPE, SIG_IGN);
  // A console stream closed before the start keeps its descriptor taken by
  // a placeholder that can be neither read nor written, so that the report
  // file is never opened in its place (a failure line would land in it).
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) == -1) open("/dev/null", O_PATH);
  qeldor::Io io(stdin, stdout, std::vector<std::string>(argv + 1, argv + argc),
                isatty(0) == 1);
  try {
    qeldor::QELDOR(io);
    io.flush();
    return 0;
  } catch (const qeldor::Failure& failure) {
    io.salvage();
    if (!failure.preface.empty())
      std::fprintf(stderr, "qeldor: %s\n", failure.preface.c_str());
    std::fprintf(stderr, "qeldor: severe (%d): %s\n", failure.number,
                 failure.text.c_str());
    return 1;
  }
}
