// The written answers of qeldor-fullwave: a check as a text table, or as
// rows of named columns (one per frequency, the names of
// aperture/vocabulary.h) for the shared CSV and JSON writer, with the runs
// of the check for the JSON document; the pattern cuts as CSV.  Lengths in
// the user's unit.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/length_unit.h"
#include "cli/record.h"
#include "fullwave/horn_check.h"

namespace qeldor::fullwave {

void write_table(std::ostream& out, const CheckResult& c, const pattern::Unit& unit);
std::vector<pattern::Record> check_records(const CheckResult& c, const pattern::Unit& unit);
nlohmann::ordered_json runs_json(const CheckResult& c);
// Every frequency's cut of the finest run: one line per frequency and angle.
// The header line first when `header`; each line carries its horn.
void write_cuts_csv(std::ostream& out, const CheckResult& c, const pattern::Unit& unit, bool header);

}  // namespace qeldor::fullwave
