// The two models of the same horn that the full-wave check is set beside:
// the aperture model (the TE11 aperture integrals of qeldor-pattern) and the
// table model of qeldor (HCWBW beamwidths, CHPCE phase centres, CHNGN gain).
// This file is the only place where the full-wave check uses the models of
// pattern/ and horn/; its command line shares pattern/'s checks of typed numbers.
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "aperture/design_targets.h"
#include "aperture/feed_efficiency.h"
#include "aperture/quantities.h"
#include "dish/dish_figures.h"

namespace qeldor::fullwave {

struct ModelValues {
  std::vector<std::optional<double>> beamwidth[2];  // per level, E and H, full degrees
  pattern::FigureValues figures;                     // aperture/quantities.h; lengths in inches
};

struct Models {
  double s = 0;             // phase deviation, cycles
  double a_over_lambda = 0;
  ModelValues aperture, table;  // the aperture model's feed figures with an edge angle
};

// f in GHz, lengths in inches, levels in dB below the peak; the edge angle
// (degrees) of the paraboloid for the aperture model's feed figures.
// With a dish, the aperture model's dish figures too, the feed's wall (inches)
// beside its rim the blockage.
Models model_values(double f_ghz, double a, double slant, const std::vector<double>& levels,
                    std::optional<double> edge_angle = std::nullopt, const dish::DishRequest* dish = nullptr,
                    double wall = 0);

// The aperture model's cut at the angles (degrees): the E- and H-plane
// levels in dB from each plane's peak, the 45-degree plane's co- and
// cross-polar levels in dB from the co-polar peak.
struct ApertureCut {
  std::vector<double> e_db, h_db, co45_db, cross45_db;
};
ApertureCut aperture_cut(double f_ghz, double a, double slant, const std::vector<double>& angles_deg);

// The E and H planes of the aperture model's pattern (spherical phase) of a
// horn as a design target reads them (aperture/design_targets.h).
std::array<pattern::PlanePattern, 2> aperture_planes(double f_ghz, double a, double slant);

// The table model's E- and H-plane levels in dB below the axis at theta_deg
// (CHP11, the quadratic-phase aperture integral the table model rests on).
std::vector<double> table_taper_db(double f_ghz, double a, double slant, double theta_deg);

// The table model's horn of S for a full beamwidth at `level` in `plane`
// (1 E, 2 H, 3 average), as qeldor designs it: a and R in inches.
std::pair<double, double> table_design(double f_ghz, double beamwidth, double level, int plane, double s);

}  // namespace qeldor::fullwave
