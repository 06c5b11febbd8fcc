// qeldor-fullwave: a conical horn checked by a full-wave solver.  Under
// mpirun (the MPI build) every process takes part in the run and the
// analysis; only the first writes, but for the progress of the runs that
// a group of them runs while the first runs others.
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

// The standard error of the other processes: only what one writes while it
// is the first of a group of MPI processes (its runs' progress).
struct WhileFirstOfAGroup : std::streambuf {
  int overflow(int c) override {
    if (c != traits_type::eof() && meep::am_master()) std::cerr.put(static_cast<char>(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (meep::am_master()) std::cerr.write(s, n);
    return n;
  }
};

}  // namespace

int main(int argc, char** argv) {
  qeldor::cli::guard_standard_streams();
  meep::verbosity = 0;  // before the set-up, which announces the MPI processes
  meep::initialize mpi(argc, argv);
  if (meep::am_master()) return qeldor::fullwave::run_cli(argc, argv, std::cout, std::cerr);
  Discard discard;
  WhileFirstOfAGroup group_progress;
  std::ostream none(&discard), progress(&group_progress);
  return qeldor::fullwave::run_cli(argc, argv, none, progress);
}
