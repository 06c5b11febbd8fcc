// The dish of the command line (--dish-diameter and the options that go
// with it), checked before any work: a diameter above 0 with --f-over-d or
// --edge-angle; a Cassegrain subreflector of magnification above 1 and a
// diameter smaller than the dish; a blockage smaller than the dish; a
// surface error below a quarter of the run's shortest wavelength; the
// other dish options only with a diameter.  Lengths into inches.
#pragma once

#include <optional>
#include <string>

#include "cli/length_unit.h"
#include "cli/record.h"
#include "cli/options.h"
#include "dish/dish_figures.h"

namespace qeldor::cli {

// Empty without --dish-diameter; throws BadInput for a refused
// value or combination.
std::optional<dish::DishRequest> dish_spec(const Options& options, const pattern::Unit& unit);

// The central blockage a dish of `asked` has in front of a feed of outer
// diameter `feed_diameter` (inches): refused when it is not smaller than the
// dish.
void check_blockage(const dish::DishRequest& asked, double feed_diameter, const pattern::Unit& unit);

// The largest surface rms error, in wavelengths, that Ruze's loss is said
// for: exp(-pi^2), 43 dB, there; a theory of small errors says nothing of a
// rougher surface, whose loss would round to no gain at all.
inline constexpr double MAX_SURFACE_RMS_WAVELENGTHS = 0.25;

// The surface's rms error against the shortest wavelength of the run,
// `lambda` (inches): refused at or above MAX_SURFACE_RMS_WAVELENGTHS of it.
void check_surface(const dish::DishRequest& asked, double lambda, const pattern::Unit& unit);

// The dish's own columns of a row, names led by `prefix`: its diameter, f/D,
// subreflector and the central blockage (inches) at the row's horn.
void add_dish_columns(pattern::Record& r, const std::string& prefix, const dish::DishRequest& asked,
                      double blockage_diameter, const pattern::Unit& unit);

}  // namespace qeldor::cli
