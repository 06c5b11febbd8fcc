// The text tables of qeldor-pattern: an analysed horn as a block of labelled
// rows, E plane beside H plane, and the design as one line for the table
// model's horn and one for the exact horn per S, each followed by its flags.
// Lengths are in the user's unit; figures keep the decimals of their
// quantity, and a figure without a value is said in words.
#pragma once

#include <ostream>

#include "aperture/exact_design.h"
#include "aperture/horn_analysis.h"
#include "cli/length_unit.h"
#include "pattern/rows.h"

namespace qeldor::pattern {

void write_check_table(std::ostream& out, const HornCheck& check, const Unit& unit,
                       const std::optional<DishRow>& dish = std::nullopt);

// The heading of the design table, then one row each.
// `searched`: the level of each row is the edge taper of the largest
// aperture efficiency, or with `gain` of the largest dish gain.
void write_design_heading(std::ostream& out, const DesignGoal& goal, const Unit& unit, bool searched = false,
                          bool gain = false);
// `dish`: the dish of each of the row's horns, the exact one's first.
void write_design_row(std::ostream& out, const DesignGoal& goal, const DesignRow& row, const Unit& unit,
                      const std::optional<DishRow>* dish = nullptr);
void write_design_notes(std::ostream& out, const DesignGoal& goal);

}  // namespace qeldor::pattern
