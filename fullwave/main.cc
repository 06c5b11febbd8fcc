// qeldor-fullwave: a conical horn checked by a full-wave solver.
#include <iostream>

#include <meep.hpp>

#include "fullwave/cli.h"

int main(int argc, char** argv) {
  meep::initialize mpi(argc, argv);
  meep::verbosity = 0;
  return qeldor::fullwave::run_cli(argc, argv, std::cout, std::cerr);
}
