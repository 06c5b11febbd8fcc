// The test runner of the full-wave check: Meep is set up once for the process.
#include <gtest/gtest.h>

#include <meep.hpp>

int main(int argc, char** argv) {
  meep::initialize mpi(argc, argv);
  meep::verbosity = 0;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
