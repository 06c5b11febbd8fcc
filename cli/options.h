// The values of every option of the two checking programs, qeldor-pattern
// (analyse, design) and qeldor-fullwave (check, design), in one struct: the
// command line fills it from the option table (cli/option_table.h), each
// command reads the fields of the options it takes.  A field left empty
// (an empty text, an empty optional) was not given and has no fixed default;
// the command then says what it takes instead.  Fields without an
// initializer get their default from the table.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qeldor::cli {

// The commands, as bits: a row of the table names the commands that take it.
inline constexpr unsigned PATTERN_ANALYSE = 1u << 0;
inline constexpr unsigned PATTERN_DESIGN = 1u << 1;
inline constexpr unsigned FULLWAVE_CHECK = 1u << 2;
inline constexpr unsigned FULLWAVE_DESIGN = 1u << 3;
inline constexpr unsigned PATTERN = PATTERN_ANALYSE | PATTERN_DESIGN;
inline constexpr unsigned FULLWAVE = FULLWAVE_CHECK | FULLWAVE_DESIGN;
inline constexpr unsigned ANALYSES = PATTERN_ANALYSE | FULLWAVE_CHECK;
inline constexpr unsigned DESIGNS = PATTERN_DESIGN | FULLWAVE_DESIGN;
inline constexpr unsigned EVERY_COMMAND = PATTERN | FULLWAVE;

// The limits of the full-wave runs' options.
inline constexpr double MIN_RESOLUTION = 8, MAX_RESOLUTION = 200;  // cells per wavelength
inline constexpr int MAX_RESOLUTIONS = 4;
inline constexpr int MAX_SHIFTS = 8;              // runs per resolution, the horn shifted against the grid
inline constexpr int MAX_JOBS = 256;              // runs side by side
inline constexpr int MAX_ITERATIONS = 20;         // full-wave checks of one design row
inline constexpr int MAX_BAND_FREQUENCIES = 201;  // of one pulsed run

struct Options {
  // The horn and its frequencies.
  std::string freq;  // F or START:STOP:STEP (a design: F)
  std::optional<double> aperture, slant;
  std::string horns;  // a file of horns in place of --freq, --aperture and --slant
  std::string unit;   // empty: inches, said on standard error
  std::string phase;
  std::string feed;  // a length in the unit or a standard guide's name; empty: from the frequencies
  std::optional<double> wall;
  std::string band;  // F1:F2 of the default feed radius
  // The paraboloid fed, by one or the other.
  std::optional<double> f_over_d, edge_angle;
  // The dish the horn feeds.
  std::optional<double> dish_diameter;
  std::vector<double> cassegrain;  // M,DS
  std::optional<double> blockage_diameter, surface_rms;
  std::optional<double> sky_temperature, ground_temperature, receiver_temperature;
  // A design's target and shape.
  std::optional<double> beamwidth, level, taper;
  std::string plane;  // "E", "H" or "average"; empty: average with --taper
  bool best_efficiency = false, best_gain = false;
  std::string s;  // S or START:STOP:STEP
  std::optional<double> length;
  // The pattern.
  std::vector<double> levels;
  std::optional<double> fit_angle;
  // The full-wave runs.
  std::vector<double> resolution;
  std::string command_line;       // the whole command line as typed (set after the parse), for the records
  bool resolution_typed = false;  // --resolution given (set after the parse), not its default
  std::string thin_wall;          // "refuse" or "thicken"; empty: as "refuse"
  int shifts = 0;
  std::optional<int> jobs;
  bool allow_long = false;
  int max_iterations = 0;
  // How precisely the horn must be made: lengths in the unit; bands in degrees and dB.
  std::optional<double> tolerance, tolerance_aperture, tolerance_slant, tolerance_feed, tolerance_wall;
  std::optional<double> keep, keep_taper;
  // The outputs.
  std::string format;
  std::string csv, svg, band_svg, efficiency_svg, dish_svg;
  std::string angles;  // empty: follow the beam
  std::optional<double> floor;
  // The part to make: its files, and what the horn alone does not say.
  std::string drawing_svg, drawing_dxf, flat_pattern_svg, stl;
  std::optional<double> pipe_length, flange_diameter, flange_thickness;  // in the unit
  std::optional<double> seam;                                            // in the unit; empty: three walls
  std::optional<double> stl_tolerance;                                   // mm; empty: 0.01
  // The cut file and its cuts (empty: not given, the defaults of cli/cut_file.h).
  std::string cut, cut_phi, cut_components, cut_origin;
  std::optional<double> cut_theta_step;
  std::string touchstone;
};

}  // namespace qeldor::cli
