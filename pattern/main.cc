// qeldor-pattern: the horn's own pattern beside the table model.
#include <iostream>

#include "pattern/command_line.h"

int main(int argc, char** argv) { return qeldor::pattern::run(argc, argv, std::cout, std::cerr); }
