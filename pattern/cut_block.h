// One analysed horn's block of the cut file (cli/cut_file): the aperture
// model's far field at the grid's theta step, its phase referred to the
// origin the grid asks for (the aperture's centre, or the point midway
// between the fitted E- and H-plane phase centres), and the text that names
// the horn, the model and the origin.
#pragma once

#include "aperture/horn_analysis.h"
#include "cli/cut_file.h"
#include "cli/length_unit.h"

namespace qeldor::pattern {

// `check` has a pattern; its Bessel values come from `tables`.
cli::CutBlock cut_block(const HornCheck& check, const cli::CutGrid& grid, const Unit& unit, BesselTables& tables);

}  // namespace qeldor::pattern
