// The test runner of the full-wave check: Meep is set up once for the process.
#include <gtest/gtest.h>

#include <meep.hpp>

int main(int argc, char** argv) {
  meep::verbosity = 0;  // before the set-up, which announces the MPI processes
  meep::initialize mpi(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
