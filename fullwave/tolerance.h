// How precisely a horn must be made, by the full-wave check: the horn
// checked as it is and, for each toleranced dimension, the horns moved by -
// and + its tolerance (the other dimensions held); each figure's
// sensitivity is the central difference of the two moved checks, its error
// the two checks' errors in quadrature over the step (taken as independent:
// the grids move with the horn), and a sensitivity within its error is
// flagged unresolved, the check too coarse to see it.  The step is that of
// the horns as the grid models them (a wall thinner than the grid's least
// wall is modelled at that least); where the two moved horns are one horn on
// the grid, their runs are the nominal's and the sensitivity is not resolved
// (empty, with the reason), never zero.  The figures' budget is
// tolerance_budget.h's, with the worst case's error sum e_i t_i.
//
// Every run of every check goes to one pool (side by side with `jobs`), a
// run that two checks share (same horn as modelled, band, resolution and
// shift) run once.  Lengths in inches.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <vector>

#include "aperture/tolerance_budget.h"
#include "fullwave/horn_check.h"

namespace qeldor::fullwave {

using pattern::Dimension;
using pattern::KeepBands;
using pattern::Tolerances;

// One check of the table: the nominal horn (no dimension) or a moved one.
struct MovedCheck {
  std::optional<Dimension> dimension;
  int sign = 0;  // -1, +1
  CheckRequest request;
};

// The nominal check first, then each toleranced dimension's - and + horns.
std::vector<MovedCheck> tolerance_checks(const CheckRequest& nominal, const Tolerances& tolerances);

// A dimension of a horn, and the horn with it moved by `delta`.
double dimension_of(const MetalHorn& g, Dimension d);
MetalHorn moved_horn(const MetalHorn& g, Dimension d, double delta);

// Every check's runs in one pool of `jobs` processes, a shared run once;
// the results in the requests' order.  `shared` gets the number of runs
// that one check took from another.
std::vector<CheckResult> check_horns_fullwave(const std::vector<CheckRequest>& requests, int jobs,
                                              std::ostream* progress, long* shared = nullptr);

// The runs of the checks together, a shared run counted once, and their
// estimated seconds on one core.
CheckEstimate estimate_checks(const std::vector<CheckRequest>& requests);

struct FreqTolerances {
  double f_ghz = 0;
  std::vector<pattern::ToleranceRow> rows;
};

struct FullwaveTolerances {
  Tolerances tolerances;
  KeepBands bands;
  std::vector<FreqTolerances> freqs;
};

// `checks` (tolerance_checks of `tolerances`) and their results in that order.
FullwaveTolerances fullwave_tolerances(const Tolerances& tolerances, const std::vector<MovedCheck>& checks,
                                       const std::vector<CheckResult>& results, const KeepBands& bands);

// A figure of a check's frequency; empty where the check lacks it.
std::optional<Estimate> figure_estimate(const pattern::ToleranceFigure& figure, const FreqCheck& f);

}  // namespace qeldor::fullwave
