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
#include "dish/dish_figures.h"

namespace qeldor::pattern {

// The dish a horn of a row feeds: as given, at the row's frequency and horn
// (its blockage), and the dish figures of quantities.h.
struct DishRow {
  dish::DishRequest asked;
  dish::Reflector reflector;
  FigureValues figures;
};

// The dish's own columns (its diameter, f/D, subreflector and blockage),
// then its figures, names led by `prefix`.
void add_dish(Record& r, const std::string& prefix, const DishRow& dish, double lambda, const Unit& unit);

Record check_record(const HornCheck& check, const CheckOptions& options, const Unit& unit,
                    const std::optional<DishRow>& dish = std::nullopt);
// level_columns false leaves out the beamwidths at the design level, whose
// names carry the level, for rows whose level is searched (the edge taper of
// the largest aperture efficiency); `dish` the dish of each of the row's
// horns, the exact one's first.
Record design_record(const DesignGoal& goal, const DesignRow& row, const Unit& unit, bool level_columns = true,
                     const std::optional<DishRow>* dish = nullptr);

// The flags of a row as the record carries them.
std::vector<RowFlag> row_flags(const std::vector<Flag>& flags);

}  // namespace qeldor::pattern
