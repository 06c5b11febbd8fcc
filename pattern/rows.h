// The machine-readable rows of qeldor-pattern: an analysed horn and a
// design row as records of named columns (vocabulary.h), lengths in the
// run's unit, the row's flags each with its horn and quantity.  In a design
// row the horn whose pattern meets the design (the exact horn) has the plain
// names of a horn, so that the row reads back as a horn; the table model's
// horn has the same names led by "table_horn_".
#pragma once

#include "aperture/exact_design.h"
#include "aperture/horn_analysis.h"
#include "cli/length_unit.h"
#include "cli/record.h"

namespace qeldor::pattern {

Record check_record(const HornCheck& check, const CheckOptions& options, const Unit& unit);
// level_columns false leaves out the beamwidths at the design level, whose
// names carry the level, for rows whose level is searched (the edge taper of
// the largest aperture efficiency).
Record design_record(const DesignGoal& goal, const DesignRow& row, const Unit& unit, bool level_columns = true);

// The flags of a row as the record carries them.
std::vector<RowFlag> row_flags(const std::vector<Flag>& flags);

}  // namespace qeldor::pattern
