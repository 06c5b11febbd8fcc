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
Record design_record(const DesignGoal& goal, const DesignRow& row, const Unit& unit);

// The columns of a horn as the feed of the paraboloid of `edge_angle`
// (degrees), and of the f/D of the largest aperture efficiency (`best`),
// their names led by `prefix`; missing figures (a horn without a pattern)
// have the reason `none`.
void add_feed(Record& record, const std::string& prefix, double edge_angle, const std::optional<FeedFigures>& feed,
              const std::optional<FeedFigures>& best, double lambda, const Unit& unit, const std::string& none);

// The flags of a row as the record carries them.
std::vector<RowFlag> row_flags(const std::vector<Flag>& flags);

}  // namespace qeldor::pattern
