// The written answers of qeldor-fullwave: a check as a text table, CSV rows
// (one per frequency) or JSON; the pattern cuts as CSV.  Lengths in the
// user's unit.
#pragma once

#include <ostream>
#include <string>

#include "fullwave/horn_check.h"

namespace qeldor::fullwave {

struct LengthUnit {
  std::string name = "in";  // "in" or "cm"
  double per_inch = 1;
};

void write_table(std::ostream& out, const CheckResult& c, const LengthUnit& unit);
void write_csv(std::ostream& out, const CheckResult& c, const LengthUnit& unit);
void write_json(std::ostream& out, const CheckResult& c, const LengthUnit& unit);
// Every frequency's cut of the finest run: one line per frequency and angle.
void write_cuts_csv(std::ostream& out, const CheckResult& c);

}  // namespace qeldor::fullwave
