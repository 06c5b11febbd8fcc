// The written answers of qeldor-pattern: a horn check as a text table or as
// CSV rows, and the design table, with lengths in the user's unit.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "pattern/exact_design.h"
#include "pattern/horn_check.h"

namespace qeldor::pattern {

struct Unit {
  std::string name;       // "in" or "cm"
  double per_inch = 1;    // the unit's lengths in one inch
};

Unit unit_named(const std::string& name);  // "in" or "cm"

void write_check_table(std::ostream& out, const HornCheck& check, const Unit& unit);

// One header line for the options' levels and edge angle, then one line per check.
void write_check_csv_header(std::ostream& out, const CheckOptions& options, const Unit& unit);
void write_check_csv_row(std::ostream& out, const HornCheck& check, const Unit& unit);

void write_design_table(std::ostream& out, const DesignGoal& goal, const std::vector<DesignRow>& rows,
                        const Unit& unit);

}  // namespace qeldor::pattern
