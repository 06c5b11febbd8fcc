// A model's tolerance table (aperture/tolerance_budget.h) as both checking
// programs write it: a block of the text table, one line a figure with its
// value, its sensitivity per length unit to each toleranced dimension, the
// worst case, the root-sum-square change and, with a band, the tolerance
// that keeps it; and the same as named columns of a row (docs/formats.md).
// A sensitivity without a value is said in words ("not modelled", "not
// resolved") with its reason below the table, never as a zero; a worst case
// that leaves out a toleranced dimension is marked, and so is a full-wave
// sensitivity within its error.  Lengths in the user's unit, efficiencies
// as percentages in the text and fractions in the columns.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "aperture/tolerance_budget.h"
#include "cli/length_unit.h"
#include "cli/record.h"

namespace qeldor::pattern {

struct ToleranceTable {
  std::string model;   // "aperture" or "fullwave": the columns' model
  std::string method;  // how the sensitivities were found, one sentence
  Tolerances tolerances;
  KeepBands bands;
  std::vector<ToleranceRow> rows;
};

void write_tolerance_table(std::ostream& out, const ToleranceTable& table, const Unit& unit);

// The tolerances, then each figure's sensitivities, budget and keep; a flag
// for each sensitivity the check cannot resolve and one for the dimensions
// the budget leaves out.
void add_tolerance_columns(Record& record, const ToleranceTable& table, const Unit& unit);

}  // namespace qeldor::pattern
