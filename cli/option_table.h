// The one table of the options of both checking programs, qeldor-pattern
// (analyse, design) and qeldor-fullwave (check, design): each option is one
// row (cli/option_row.h), declared once with its name, type, unit, range,
// default, help and the commands that take it, and every command adds its
// options from here.  Where an option means a little more in one command,
// its help there says so.
//
// To add an option: a field in `Options` (cli/options.h), a row in
// cli/option_table.cc, and its use in the commands that take it.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/option_row.h"
#include "cli/options.h"

namespace qeldor::cli {

// The table, in the order --help lists the options.
const std::vector<OptionRow>& option_table();

// The row named `name` ("--freq"); it must be one of the table's.
const OptionRow& option_row(const std::string& name);

// The commands of `commands` as a user types them: "qeldor-fullwave design
// and qeldor-pattern design".
std::string command_names(unsigned commands);

// Adds the options of `command` (a bit of cli/options.h) to `app`, filling
// `values`.
void add_options(CLI::App& app, Options& values, unsigned command);

}  // namespace qeldor::cli
