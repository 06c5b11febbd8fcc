// qeldor-pattern: the horn's own pattern beside the table model.
#include <iostream>

#include "cli/standard_streams.h"
#include "pattern/command_line.h"

int main(int argc, char** argv) {
  qeldor::cli::guard_standard_streams();
  return qeldor::pattern::run(argc, argv, std::cout, std::cerr);
}
