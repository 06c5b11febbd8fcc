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
#include <nlohmann/json.hpp>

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

// The request of `command` as its JSON document states it: every option the
// command takes that bears on its numbers, keyed by its name without "--"
// and with "_" for "-" ("--feed-radius": "feed_radius"), null when not
// given; a design's one frequency as a number; the length unit as used
// (`unit`, inches when none is given).  The outputs, the part's files and
// how the runs are done (--jobs, --allow-long) are left out.
nlohmann::ordered_json request_json(const Options& values, unsigned command, const std::string& unit);

// Adds the options of `command` (a bit of cli/options.h) to `app`, filling
// `values`.
void add_options(CLI::App& app, Options& values, unsigned command);

}  // namespace qeldor::cli
