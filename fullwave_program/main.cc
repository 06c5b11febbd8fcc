// qeldor-fullwave: a conical horn checked by a full-wave solver.  Under
// mpirun (the MPI build) every process takes part in the run and the
// analysis; only the first writes.
#include <iostream>
#include <ostream>
#include <streambuf>

#include <meep.hpp>

#include "cli/standard_streams.h"
#include "fullwave_program/command_line.h"

namespace {

// A stream buffer that drops everything: the output of the other processes.
struct Discard : std::streambuf {
  int overflow(int c) override { return c; }
};

}  // namespace

int main(int argc, char** argv) {
  qeldor::cli::guard_standard_streams();
  meep::verbosity = 0;  // before the set-up, which announces the MPI processes
  meep::initialize mpi(argc, argv);
  if (meep::am_master()) return qeldor::fullwave::run_cli(argc, argv, std::cout, std::cerr);
  Discard discard;
  std::ostream none(&discard);
  return qeldor::fullwave::run_cli(argc, argv, none, none);
}
