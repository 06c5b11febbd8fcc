// The tolerance options of both checking programs turned into the
// tolerances and bands of aperture/tolerance_budget.h, with their checks:
// --tolerance T sets every dimension, a dimension's own option
// (--tolerance-aperture, -slant, -feed, -wall) its one in place of that;
// each must lie above 0 and at most a quarter of the horn's smallest
// dimension (so that every moved horn is still the horn, moved), and --keep
// and --keep-taper need a tolerance, --keep-taper a paraboloid too.  A
// refusal is a BadInput naming the option typed, in the user's unit.
#pragma once

#include <array>
#include <optional>

#include "aperture/tolerance_budget.h"
#include "cli/length_unit.h"
#include "cli/options.h"

namespace qeldor::pattern {

struct ToleranceOptions {
  std::optional<double> all;                         // --tolerance, in the unit
  std::array<std::optional<double>, DIMENSIONS> of;  // --tolerance-aperture ... -wall, in the unit
  std::optional<double> keep, keep_taper;            // degrees, dB
  bool given() const;
};

// The option that sets a dimension's tolerance: its own if given, else --tolerance.
std::string tolerance_option(const ToleranceOptions& o, Dimension d);

// The horn's dimensions in inches; empty for one the program does not know
// (qeldor-pattern has no feed pipe or wall).  Empty tolerances without
// any option given.
Tolerances tolerances_of(const ToleranceOptions& o, const Unit& unit,
                         const std::array<std::optional<double>, DIMENSIONS>& dimensions);

// The tolerance options of the command line (cli/option_table.cc's rows).
ToleranceOptions tolerance_options(const cli::Options& options);

// `reflector`: a paraboloid is given (--f-over-d or --edge-angle).
KeepBands bands_of(const ToleranceOptions& o, bool reflector);

}  // namespace qeldor::pattern
