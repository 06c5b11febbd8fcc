// The part's files of qeldor-pattern (cli/part_files.h): the aperture model
// has no feed pipe and no wall, so the part takes them from --feed-radius
// and --wall or, without them, as qeldor-fullwave would for the run's
// frequencies (k b = 2.104 at their geometric mean, a wall of a tenth of
// the shortest wavelength), so that both programs make the same part.
#pragma once

#include <optional>

#include "cli/options.h"
#include "aperture/horn_geometry.h"
#include "cli/length_unit.h"
#include "cli/part_files.h"

namespace qeldor::pattern {

// The options of the part that need no horn (BadInput): those of
// cli::check_part_options, and --feed-radius and --wall, which here serve
// the part's files only.
void check_part_request(const cli::Options& o);

// The feed pipe and flange of the part at the frequencies f_low to f_high,
// checked before any work; empty when no part file is asked for.
std::optional<part::Dimensions> part_pipe(const cli::Options& o, const Unit& unit, double f_low_ghz,
                                          double f_high_ghz);

// The part of the horn a, slant (inches) at the frequencies f_low to f_high,
// checked before any work; empty when no part file is asked for.
std::optional<cli::PartFiles> part_of_horn(const cli::Options& o, const Unit& unit, double a, double slant,
                                           double f_low_ghz, double f_high_ghz);

// "Conical TE11 horn: a = 1.1673 in, R = 2.8862 in", and the frequency and S.
cli::PartTitle part_title(const HornGeometry& g, const Unit& unit, const std::string& target, const std::string& met);

}  // namespace qeldor::pattern
