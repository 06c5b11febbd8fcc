/*
 * Keeps the command-line options of the four qeldor commands as one table of rows and works from
 * it in both directions: typed text into `Options`, and `Options` back into a JSON record of the
 * request. Functions build the rows group by group, and the first call for the table joins them
 * into one constant vector that later callers share. Before the parse the table goes to add_rows
 * with one command's bit; after it, request_json walks the same rows and reads each field back
 * through its member pointer. Each use of a row carries a mask of command bits, so one option can
 * differ in help, limits and necessity between commands.
 */
#include "cli/option_table.h"

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "aperture/limits.h"
#include "aperture/text.h"
#include "cli/length_unit.h"
#include "cli/levels.h"
#include "cli/number_checks.h"

namespace qeldor::cli {

namespace {

using pattern::say;
using T = ValueType;

// A row's group is a std::string, so request_json compares these headings by their characters and
// not by address. Two headings with the same text would count as one group: a heading reworded to
// match OUTPUT, PART or RUNNING would drop its options from the request.
const char* const HORN = "Frequency and horn";
const char* const TARGET = "Target";
const char* const SHAPE = "Shape";
const char* const REFLECTOR = "The paraboloid fed";
const char* const DISH = "The dish";
const char* const PATTERN_GROUP = "Pattern";
const char* const RUNS = "Full-wave runs";
const char* const RUNNING = "How the runs are done";  // the numbers are the same whatever these say
const char* const OUTPUT = "Output";
const char* const PART = "The part to make";
const char* const TOLERANCES = "Tolerances";

// `above` is set, so 0 itself is refused. The infinite top means that the row puts no upper limit
// on the value; limits that depend on other options, such as a slant radius above the aperture
// radius, are said in the help and are not part of the range.
const Range POSITIVE{0, std::numeric_limits<double>::infinity(), true, false};
// Shared by --level and --levels, so that a design level and the measured levels take the same
// values: 0 is left out and MAX_LEVEL_DB itself is allowed. The help texts write the top as 60 in
// digits, so a change of the constant needs a change there too.
const Range LEVEL{0, MAX_LEVEL_DB, true, false};
// Both flags keep their default of false, so 0 is accepted. That matters where leaving the option
// out means something other than 0: --blockage-diameter 0 is a dish without blockage, while no
// --blockage-diameter takes the size of the feed or the subreflector.
const Range NOT_NEGATIVE{0, std::numeric_limits<double>::infinity()};

// Follows the bracketed default in the two full-wave uses of --feed-radius, hence the leading full
// stop. The default k b = 2.104 lies a factor 2.104 / 1.8412 = 1.143 above TE11's cut-off and
// 2.4048 / 2.104 = 1.143 below TM01's, so a single frequency at the default radius is clear of
// both flagged zones.
const std::string FEED_RULE =
    ".  TE11 must propagate at the lowest frequency (2 % margin) and TM01 must stay cut off at "
    "the highest; frequencies within 10 % of TE11's cut-off or 5 % of TM01's are flagged";
// Left open at the end: the check finishes it with "aperture radius" and the design with "feed
// radius", so the trailing space must stay. At 18 cells per wavelength, the coarsest default, two
// cells are 2 / 18 = 0.111 wavelength, thicker than the default wall of 0.1. That is a case in
// which the resolutions are raised, the coarsest to 2 / 0.1 = 20.
const std::string WALL_RULE =
    "; at least two cells of the coarsest resolution (without --resolution the resolutions are raised until it "
    "is; see --thin-wall), at most the ";
// Built with say so that the limits printed are the constants the row's range uses; the arguments
// fill the text in order, the two bounds first and the count last. The range applies to each
// number in the list; the count is not part of the row, whose uses leave `most` at 0.
const std::string RESOLUTION_HELP =
    say("Cells per wavelength at the highest frequency, %g to %g; two or more (at most %d, comma-separated) give each "
        "number extrapolated to zero cell size with an error estimate, which fewer than three leave unjudged "
        "(marked !)",
        MIN_RESOLUTION, MAX_RESOLUTION, MAX_RESOLUTIONS);
// Starts with a comma because it continues "Runs per resolution" in the check and a longer wording
// in the design. With N = 3 the horn moves in steps of a third of a cell and each resolution is
// run three times, so the cost grows with N.
const std::string SHIFTS_HELP =
    say(", the horn shifted along the grid by 1/N of a cell between them (1 to %d): the scatter with the sub-cell "
        "position of the cone and the rim averages out and adds to the error estimate",
        MAX_SHIFTS);
// Starts with a space because each use puts its own subject in front: the finest run for a check,
// each row's last full check for a design. The columns are listed as literal text, so a change to
// what the CSV holds has to be carried here by hand.
const std::string CUTS_HELP =
    " to FILE as CSV, each line with its horn: frequency, aperture and slant radius, angle, "
    "E and H levels (dB from each plane's peak) and phases (deg), 45-degree plane co- and "
    "cross-polar levels (dB from the co-polar peak)";
// Shared by the two full-wave commands. --angles has no fallback in its row because this default
// depends on the computed patterns and cannot be typed as a fixed START:STOP:STEP.
const std::string FULLWAVE_ANGLES_HELP =
    "Angles of the --svg plot, degrees, START:STOP:STEP within 0 to 180, the finest run's cut taken linearly between "
    "its samples [default: from the axis to where both planes have fallen 30 dB (or 10 dB below the deepest level), "
    "with a margin, in whole tens of degrees]";
// With the levels 3 and 10 the deepest is 10, 10 dB below it is 20, and the minimum of 40 wins;
// with a deepest level of 35 the axis goes down to 45. The limits 10 and 120 are written out here
// while the row takes MIN_FLOOR_DB and MAX_FLOOR_DB, so the two have to be changed together.
const std::string FLOOR_HELP =
    "Bottom of the plot's level axis, dB below the peak (10 to 120) [default: 10 dB below the deepest level, at "
    "least 40]";
// Ends without a full stop so that a use can add a clause after a semicolon. The row's range tests
// each level by itself; the limit of ten levels is not part of the row.
const std::string LEVELS_HELP =
    "Pattern levels in dB below the beam peak at which the beamwidths are measured (above "
    "0, at most 60, at most 10 levels), comma-separated";
// The angle shrinks as f/D grows: f/D 0.25 gives 2 atan(1) = 90 degrees, f/D 0.5 gives 53.1 and
// f/D 286 gives 0.1. A dish deeper than f/D 0.25 therefore has to be given by --f-over-d. The
// opening words refer to the help of --f-over-d, so that row has to stay just before this one.
const std::string EDGE_ANGLE_HELP =
    "The same for the paraboloid whose rim is DEG degrees off the axis seen from its "
    "focus (0.1 to 90): 2 atan(1 / (4 f/D))";
// A prefix: the row's own text goes on after the colon in lower case. The rows that use it refuse
// --beamwidth and --level through `excludes`, but a row has no entry for an option it needs beside
// it, so that need is said in words here.
const std::string REFLECTOR_NEEDED = "With --f-over-d or --edge-angle instead of --beamwidth and --level: ";

// The columns of a row: name, field, type, value name, unit, range, default,
// choices, group; then each use (commands, help, required, most values,
// value name) and the options it excludes.
// clang-format off
std::vector<OptionRow> horn_rows() {
  // The rows are filled by position, so an entry left out shifts those after it; {} in the range's
  // place means no range. --freq shows why uses differ: an analysis takes up to MAX_HORNS values,
  // a check up to MAX_BAND_FREQUENCIES, and a design needs exactly one, which value_of writes as a
  // number. --aperture and --slant exclude --horns because the file brings its own dimensions.
  // --unit has no fallback, so a unit not typed stays empty and can be told from a typed "in".
  return {
      {"--freq", &Options::freq, T::sweep, "F|START:STOP:STEP", "GHz",
       Range{pattern::MIN_FREQUENCY_GHZ, pattern::MAX_FREQUENCY_GHZ}, "", {}, HORN,
       {{PATTERN_ANALYSE, "Frequency in GHz: one value F, or a sweep START:STOP:STEP", false, pattern::MAX_HORNS},
        {FULLWAVE_CHECK,
         say("Frequency in GHz: one value F, or a band START:STOP:STEP (at most %d frequencies, all from one pulsed "
             "run); with --horns, instead of each horn's own frequency",
             MAX_BAND_FREQUENCIES),
         false, MAX_BAND_FREQUENCIES},
        {DESIGNS, "Design frequency in GHz", true, 1, "F"}},
       {}},
      {"--aperture", &Options::aperture, T::number, "A", "", POSITIVE, "", {}, HORN,
       {{PATTERN_ANALYSE, "Aperture radius a, in the length unit"},
        {FULLWAVE_CHECK, "Aperture radius, in the length unit (at most 40 wavelengths)"}},
       {"--horns"}},
      {"--slant", &Options::slant, T::number, "R", "", POSITIVE, "", {}, HORN,
       {{PATTERN_ANALYSE, "Slant radius R, cone apex to aperture rim, in the length unit (R > a)"},
        {FULLWAVE_CHECK, "Slant radius, apex to aperture rim, in the length unit; above the aperture radius"}},
       {"--horns"}},
      {"--horns", &Options::horns, T::text, "FILE", "", {}, "", {}, HORN,
       {{PATTERN_ANALYSE,
         "Analyse the horns of a file instead: the CSV or JSON that design or analyse writes (of either checking "
         "program), or a CSV with the columns frequency_ghz, aperture_radius, slant_radius and unit; columns are "
         "found by name and the others ignored"},
        {FULLWAVE_CHECK,
         "Check the horns of a file instead: the CSV or JSON rows of either checking program, or a CSV of "
         "frequency_ghz, aperture_radius, slant_radius and unit; rows of one horn (aperture, slant and feed radius) "
         "next to each other are checked together over their frequencies"}},
       {}},
      {"--unit", &Options::unit, T::choice, "", "", {}, "", pattern::unit_names(), HORN,
       {{EVERY_COMMAND, "Length unit of the lengths given and shown: in, cm or mm [default: in, said on standard "
                        "error]"}},
       {}},
      {"--phase", &Options::phase, T::choice, "", "", {}, "spherical", {"spherical", "quadratic"}, HORN,
       {{PATTERN, "Aperture phase: spherical (the cone's real phase, path length from the apex) or quadratic (S x^2, "
                  "as the table model assumes, to compare like with like)"}},
       {}},
      {"--feed-radius", &Options::feed, T::text, "B|WCnn", "", {}, "", {}, HORN,
       {{FULLWAVE_CHECK,
         "Radius of the circular feed pipe, in the length unit, or a standard circular waveguide by name, WC19 to "
         "WC109 (docs/full-wave-check.md) [default: k b = sqrt(1.8412 * 2.4048) = 2.104 at the geometric-mean "
         "frequency of --band, or of the --freq band without it, so that TE11 propagates and TM01 is cut off by the "
         "same factor at both ends of the band; bands wider than 1.28 to 1 need a given radius]" + FEED_RULE},
        {FULLWAVE_DESIGN,
         "Radius of the circular feed pipe, in the length unit, or a standard circular waveguide by name, WC19 to "
         "WC109 (docs/full-wave-check.md), held through the loop [default: k b = sqrt(1.8412 * 2.4048) = 2.104 at "
         "the design frequency]" + FEED_RULE},
        {PATTERN,
         "Radius of the feed pipe of the part's files, in the length unit, or a standard circular waveguide by "
         "name, WC19 to WC109 (the aperture model has no pipe) [default: k b = sqrt(1.8412 * 2.4048) = 2.104 at the "
         "geometric-mean frequency, as qeldor-fullwave takes it]"}},
       {}},
      {"--wall", &Options::wall, T::number, "T", "", POSITIVE, "", {}, HORN,
       {{FULLWAVE_CHECK, "Wall thickness of pipe and cone, in the length unit [default: 0.1 wavelength at the highest "
                         "frequency]" + WALL_RULE + "aperture radius"},
        {FULLWAVE_DESIGN, "Wall thickness of pipe and cone, in the length unit, held through the loop [default: 0.1 "
                          "wavelength]" + WALL_RULE + "feed radius"},
        {PATTERN, "Wall thickness of pipe and cone of the part's files, normal to the cone, in the length unit (the "
                  "aperture model has no wall; the dish's blockage is the rim plus it) [default: 0.1 wavelength at the "
                  "highest frequency, as "
                  "qeldor-fullwave takes it]"}},
       {}},
      {"--band", &Options::band, T::text, "F1:F2", "", {}, "", {}, HORN,
       {{FULLWAVE_CHECK, "The horn's band F1:F2 in GHz, which sets the default feed radius, so that a check at one "
                         "frequency and a check of the whole band are of the same horn"}},
       {}},
  };
}

// A design aims at one target. Each pair of targets that cannot stand together is listed once, on
// the later row: --taper excludes --beamwidth and --level, --best-efficiency adds --taper to
// these, and --best-gain adds --best-efficiency. A new target has to name the earlier ones in the
// same way. --beamwidth and --level do not exclude each other, since a beamwidth is measured at a
// level.
std::vector<OptionRow> design_rows() {
  // --s has no range because a row holds a single one and the commands differ: S = 0 is allowed in
  // the pattern design and left out in the full-wave design. It is required for the pattern design
  // alone, as the full-wave design can take --length instead. --beamwidth sets `below`, so the
  // upper bound itself is refused while the lower one is accepted. --plane has no fallback because
  // its default applies only with --taper.
  return {
      {"--beamwidth", &Options::beamwidth, T::number, "DEG", "degrees",
       Range{pattern::MIN_BEAMWIDTH_DEG, pattern::MAX_BEAMWIDTH_DEG, false, true}, "", {}, TARGET,
       {{PATTERN_DESIGN, "Design full beamwidth in degrees at --level (0.1 to below 180)"},
        {FULLWAVE_DESIGN, "Target: the full beamwidth in degrees at --level (0.1 to below 180)"}},
       {}},
      {"--level", &Options::level, T::number, "DB", "dB", LEVEL, "", {}, TARGET,
       {{PATTERN_DESIGN, "Pattern level in dB below the beam peak of the design beamwidth (above 0, at most 60); "
                         "levels other than 3 and 10 reach the table model from the nearer of the two"},
        {FULLWAVE_DESIGN, "The level of --beamwidth, dB below the beam peak (above 0, at most 60)"}},
       {}},
      {"--taper", &Options::taper, T::number, "DB", "dB", Range{0, pattern::MAX_TAPER_DB, true, false}, "", {},
       TARGET,
       {{PATTERN_DESIGN, REFLECTOR_NEEDED + "the horn whose edge taper at the edge angle is DB below the peak (above "
                                            "0, at most 60) in --plane"},
        {FULLWAVE_DESIGN, "The level at --edge-angle, dB below the beam peak (above 0, at most 60)"}},
       {"--beamwidth", "--level"}},
      {"--best-efficiency", &Options::best_efficiency, T::flag, "", "", {}, "", {}, TARGET,
       {{PATTERN_DESIGN, REFLECTOR_NEEDED + "for each S the aperture radius of the largest aperture efficiency"}},
       {"--beamwidth", "--level", "--taper"}},
      {"--best-gain", &Options::best_gain, T::flag, "", "", {}, "", {}, TARGET,
       {{PATTERN_DESIGN, "With --dish-diameter instead of --beamwidth and --level: for each S the aperture radius of "
                         "the largest dish gain, the feed's own blockage included (a larger horn shadows more of "
                         "the dish)"}},
       {"--beamwidth", "--level", "--taper", "--best-efficiency"}},
      {"--plane", &Options::plane, T::choice, "E|H|average", "", {}, "", {"E", "H", "average"}, TARGET,
       {{PATTERN_DESIGN, "Design plane: E, H or average (the mean of the E- and H-plane beamwidths; with --taper, of "
                         "the two planes' edge levels in dB), in any case [default with --taper: average; a "
                         "--beamwidth target needs it]"},
        {FULLWAVE_DESIGN, "The plane of the target: E, H or average (the mean of the E- and H-plane beamwidths; "
                          "with --taper, of the two planes' edge levels in dB), in any case [default with --taper: "
                          "average; a --beamwidth target needs it]"}},
       {}},
      {"--s", &Options::s, T::sweep, "S|START:STOP:STEP", "", {}, "", {}, SHAPE,
       {{PATTERN_DESIGN, "Maximum aperture phase deviation S in cycles (0 to 1): one value or START:STOP:STEP", true},
        {FULLWAVE_DESIGN, "Shape: the phase deviation S in cycles (above 0, at most 1), one value or a sweep "
                          "START:STOP:STEP, a row each"}},
       {}},
      {"--length", &Options::length, T::number, "L", "", POSITIVE, "", {}, SHAPE,
       {{FULLWAVE_DESIGN, "Shape instead: the cone's axial length from the throat to the aperture, in the length "
                          "unit"}},
       {}},
  };
}

// Both options describe the same paraboloid, one by its f/D and one by the angle of its rim, so
// --edge-angle excludes --f-over-d. The f/D leaves out 0, where 1 / (4 X) has no value.
std::vector<OptionRow> reflector_rows() {
  // --edge-angle joins masks with | where one help text suits several commands. The full-wave
  // design has a use of its own because there the angle is part of the target and not just the
  // place where feed figures are taken.
  return {
      {"--f-over-d", &Options::f_over_d, T::number, "X", "", Range{0, pattern::MAX_F_OVER_D, true, false}, "", {},
       REFLECTOR,
       {{PATTERN, "Feed figures for a prime-focus paraboloid of this f/D, the horn's phase centre at its focus: edge "
                  "taper, spillover, illumination, phase, polarisation and aperture efficiency, and the f/D of the "
                  "largest aperture efficiency"},
        {FULLWAVE_CHECK,
         "Feed figures for a prime-focus paraboloid of this f/D (above 0, at most 286), the horn's aperture centre "
         "at its focus and moved along the axis for the best phase: edge taper, spillover, illumination, phase, "
         "polarisation and aperture efficiency, the mismatch factor 1 - |S11|^2 and the product with it, beside the "
         "aperture model's"},
        {FULLWAVE_DESIGN, "The paraboloid of f/D X (above 0, at most 286) in place of its edge angle 2 atan(1 / (4 "
                          "X)): with --taper the target, with --beamwidth the paraboloid whose feed figures the checks "
                          "give"}},
       {}},
      {"--edge-angle", &Options::edge_angle, T::number, "DEG", "degrees",
       Range{pattern::MIN_EDGE_ANGLE_DEG, pattern::MAX_EDGE_ANGLE_DEG}, "", {}, REFLECTOR,
       {{PATTERN | FULLWAVE_CHECK, EDGE_ANGLE_HELP},
        {FULLWAVE_DESIGN, "Target: the pattern DEG degrees off the axis (0.1 to 90) is --taper dB below the peak, a "
                          "reflector feed's edge taper (the average plane takes the mean of the two planes' levels in "
                          "dB); the checks then give the feed figures of the paraboloid of that edge angle too"}},
       {"--f-over-d"}},
  };
}

// A std::string and not a plain literal, because the rows below join it to a literal with +, which
// two literals cannot do. It is defined ahead of the function that uses it, like the strings
// above.
const std::string DISH_NEEDED = "With --dish-diameter: ";

// Several limits in these help texts compare one length with another, such as a subreflector
// smaller than the dish. A range tests each value by itself and by one rule, so the rows carry the
// sign alone: M and DS of --cassegrain both go through POSITIVE, although M has a bound of its
// own.
std::vector<OptionRow> dish_rows() {
  // Defaults are said in the help and not set as fallbacks, so that a value left out can be told
  // from one typed: --sky-temperature 0 is a sky of 0 K and is recorded as 0, while leaving it out
  // is recorded as null and means 5 K. The temperatures carry the unit K; the lengths leave the
  // unit empty because they are read in the unit of --unit.
  return {
      {"--dish-diameter", &Options::dish_diameter, T::number, "D", "", POSITIVE, "", {}, DISH,
       {{EVERY_COMMAND, "The dish the horn feeds, of diameter D in the length unit and the f/D of --f-over-d (or the "
                        "edge angle of --edge-angle), pointing at the zenith: its gain in dBi (the feed figures "
                        "times the blockage and surface efficiencies), its own beamwidths at 3 and 10 dB, first "
                        "sidelobes and cross-polar peak, its antenna noise temperature and G/T (docs/dish.md)"}},
       {}},
      {"--cassegrain", &Options::cassegrain, T::numbers, "M,DS", "", POSITIVE, "", {}, DISH,
       {{EVERY_COMMAND, DISH_NEEDED + "a Cassegrain dish of that main reflector, its subreflector of magnification M "
                                      "(above 1) and diameter DS (in the length unit, smaller than the dish), "
                                      "analysed as its equivalent paraboloid of focal length M f; the feed figures are "
                                      "then those of the subreflector's edge angle", false, 2}},
       {}},
      {"--blockage-diameter", &Options::blockage_diameter, T::number, "B", "", NOT_NEGATIVE, "", {}, DISH,
       {{EVERY_COMMAND, DISH_NEEDED + "the diameter of the dish's central blockage, in the length unit, smaller than "
                                      "the dish [default: the feed's outer aperture, the rim plus the --wall, or the "
                                      "subreflector if larger]"}},
       {}},
      {"--surface-rms", &Options::surface_rms, T::number, "E", "", NOT_NEGATIVE, "", {}, DISH,
       {{EVERY_COMMAND, DISH_NEEDED + "the rms error of the dish's surface, in the length unit, for Ruze's loss "
                                      "exp(-(4 pi E / lambda)^2) [default: 0]"}},
       {}},
      {"--sky-temperature", &Options::sky_temperature, T::number, "K", "K", NOT_NEGATIVE, "", {}, DISH,
       {{EVERY_COMMAND, DISH_NEEDED + "the sky's brightness temperature at the zenith, kelvin, seen by what the dish "
                                      "reflects and by the feed's radiation above the horizon [default: 5]"}},
       {}},
      {"--ground-temperature", &Options::ground_temperature, T::number, "K", "K", NOT_NEGATIVE, "", {}, DISH,
       {{EVERY_COMMAND, DISH_NEEDED + "the ground's temperature, kelvin, seen by the spillover past the rim (a "
                                      "Cassegrain feed: by its radiation behind it) [default: 290]"}},
       {}},
      {"--receiver-temperature", &Options::receiver_temperature, T::number, "K", "K", NOT_NEGATIVE, "", {}, DISH,
       {{EVERY_COMMAND, DISH_NEEDED + "the receiver's noise temperature, kelvin, for G/T = G - 10 log10(T_antenna + "
                                      "T_receiver) dB/K [default: no G/T]"}},
       {}},
  };
}

// The group decides what the request records. Resolutions, shifts and iterations change the
// numbers and stay in RUNS, while --jobs and --allow-long are in RUNNING, which request_json
// skips, so the same check with 1 or 8 jobs records the same request. An option that can change a
// result must not go into RUNNING.
std::vector<OptionRow> run_rows() {
  // With the fallbacks a full check takes 3 resolutions times 3 shifts = 9 runs. A design row of 6
  // full checks is then 6 x 9 = 54 runs, the case that the estimate behind --allow-long counts,
  // although an early check takes 2. A change of these fallbacks changes the cost of runs that do
  // not name the options.
  return {
      {"--levels", &Options::levels, T::numbers, "L1,L2,...", "dB", LEVEL, "3,10", {}, PATTERN_GROUP,
       {{PATTERN_ANALYSE, LEVELS_HELP + "; the table model's half-power level is 3.01"},
        {FULLWAVE_CHECK, LEVELS_HELP},
        {FULLWAVE_DESIGN, LEVELS_HELP + "; a beamwidth target's level is added"}},
       {}},
      {"--fit-angle", &Options::fit_angle, T::number, "DEG", "degrees", Range{0, 90, true, false}, "", {},
       PATTERN_GROUP,
       {{PATTERN_ANALYSE, "Fit the phase centre over 0 to DEG degrees off the axis (0 < DEG <= 90) [default: each "
                          "plane's own -10 dB half-angle]"}},
       {}},
      {"--resolution", &Options::resolution, T::numbers, "N1,N2,...", "cells per wavelength",
       Range{MIN_RESOLUTION, MAX_RESOLUTION}, "18,24,30", {}, RUNS,
       {{FULLWAVE_CHECK, RESOLUTION_HELP},
        {FULLWAVE_DESIGN, RESOLUTION_HELP + "; these are the design's full checks, its early checks run the two "
                                            "coarsest once each, unshifted"}},
       {}},
      {"--thin-wall", &Options::thin_wall, T::choice, "refuse|thicken", "", {}, "", {"refuse", "thicken"}, RUNS,
       {{FULLWAVE, "A wall thinner than two cells of the coarsest --resolution given: refused before any work "
                   "(refuse), or modelled two cells thick at the resolutions given, every row flagged "
                   "geometry-changed with the wall asked and the wall modelled (thicken) [default: refuse, and thicken "
                   "for the default wall; without --resolution the default resolutions are raised, all by one factor, "
                   "until the wall is two cells of the coarsest, and that is said with the new estimate, unless "
                   "thicken is given]"}},
       {}},
      {"--shifts", &Options::shifts, T::whole, "N", "", Range{1, MAX_SHIFTS}, "3", {}, RUNS,
       {{FULLWAVE_CHECK, "Runs per resolution" + SHIFTS_HELP},
        {FULLWAVE_DESIGN, "Runs per resolution of the full checks (an early check runs one)" + SHIFTS_HELP}},
       {}},
      {"--jobs", &Options::jobs, T::whole, "N", "", Range{1, MAX_JOBS}, "", {}, RUNNING,
       {{FULLWAVE_CHECK, say("Runs side by side, each in its own process (1 to %d): the runs of the check [default: "
                             "the cores available, at most the runs there are]; the numbers are the same for any N",
                             MAX_JOBS)},
        {FULLWAVE_DESIGN, say("Runs side by side, each in its own process (1 to %d): the runs of every row's checks, "
                              "in one pool [default: the cores available]; the numbers are the same for any N",
                              MAX_JOBS)}},
       {}},
      {"--allow-long", &Options::allow_long, T::flag, "", "", {}, "", {}, RUNNING,
       {{FULLWAVE_CHECK, "Run a check estimated above an hour on one core (at most 72 hours); without it such a run "
                         "is refused with its estimate"},
        {FULLWAVE_DESIGN, "Run a design whose rows, each at --max-iterations full checks, are estimated above an hour "
                          "on one core (at most 72 hours); without it such a run is refused with its estimate"}},
       {}},
      {"--max-iterations", &Options::max_iterations, T::whole, "N", "", Range{1, MAX_ITERATIONS}, "6", {}, RUNS,
       {{FULLWAVE_DESIGN, say("Full-wave checks per row at most (1 to %d); the last is always a full check",
                              MAX_ITERATIONS)}},
       {}},
  };
}

std::vector<OptionRow> tolerance_rows() {
  // Follows the name of the dimension, hence the leading comma. The upper limit depends on the
  // horn, which other options or a file give, so it cannot be a row's range and POSITIVE covers
  // the lower end alone. With a wall of 1 mm as the smallest dimension, the largest tolerance is
  // 0.25 mm.
  const std::string own = ", in the length unit, in place of --tolerance (above 0, at most a quarter of the horn's "
                          "smallest dimension)";
  // --tolerance sets all dimensions and the four rows after it replace it for one, so they do not
  // exclude each other. It has a use per command because the aperture model has no pipe or wall to
  // vary, while the full-wave check pays for each dimension: four of them moved both ways are 4 x
  // 2 = 8 checks beside the horn's own. --keep and --keep-taper work backwards, from an allowed
  // change to a tolerance.
  return {
      {"--tolerance", &Options::tolerance, T::number, "T", "", POSITIVE, "", {}, TOLERANCES,
       {{PATTERN_ANALYSE, "The tolerance of every dimension (aperture, slant and feed radius, wall), in the length "
                          "unit, at most a quarter of the horn's smallest: each figure's sensitivity to each from "
                          "the aperture model (which has no feed pipe or wall: not modelled), its worst-case and "
                          "root-sum-square change, and with --keep or --keep-taper the tolerance that keeps it"},
        {FULLWAVE_CHECK, "The tolerance of every dimension (aperture, slant and feed radius, wall), in the length "
                         "unit, at most a quarter of the horn's smallest: each figure's sensitivity to each from the "
                         "checks of the horns moved by - and + it (2 more checks a dimension, their runs in one "
                         "pool), its worst-case and root-sum-square change, and with --keep or --keep-taper the "
                         "tolerance that keeps it"}},
       {}},
      {"--tolerance-aperture", &Options::tolerance_aperture, T::number, "T", "", POSITIVE, "", {}, TOLERANCES,
       {{ANALYSES, "The aperture radius's tolerance" + own}}, {}},
      {"--tolerance-slant", &Options::tolerance_slant, T::number, "T", "", POSITIVE, "", {}, TOLERANCES,
       {{ANALYSES, "The slant radius's tolerance" + own}}, {}},
      {"--tolerance-feed", &Options::tolerance_feed, T::number, "T", "", POSITIVE, "", {}, TOLERANCES,
       {{ANALYSES, "The feed pipe's radius's tolerance" + own}}, {}},
      {"--tolerance-wall", &Options::tolerance_wall, T::number, "T", "", POSITIVE, "", {}, TOLERANCES,
       {{ANALYSES, "The wall thickness's tolerance" + own}}, {}},
      {"--keep", &Options::keep, T::number, "DEG", "degrees", POSITIVE, "", {}, TOLERANCES,
       {{ANALYSES, "With a tolerance: the one tolerance of every toleranced dimension that keeps each beamwidth "
                   "within +-DEG degrees in the worst case"}},
       {}},
      {"--keep-taper", &Options::keep_taper, T::number, "DB", "dB", POSITIVE, "", {}, TOLERANCES,
       {{ANALYSES, "With a tolerance and --f-over-d or --edge-angle: the one tolerance of every toleranced dimension "
                   "that keeps each edge taper within +-DB dB in the worst case"}},
       {}},
  };
}

// request_json leaves this whole group out, so an option that changes the figures themselves
// belongs elsewhere, as --levels does in PATTERN_GROUP, or the record would not show it.
std::vector<OptionRow> output_rows() {
  // --cut-phi is text although it holds degrees, because it takes a list or a sweep and no
  // ValueType covers both. Its default 0:90:45 gives cuts at 0, 45 and 90 degrees, which hold the
  // planes 0/180, 45/225 and 90/270. The step of --cut-theta-step must also divide 180, which a
  // range cannot express: 7 lies within the range, but 180 / 7 is not whole.
  return {
      {"--format", &Options::format, T::choice, "", "", {}, "table", {"table", "csv", "json", "jsonl"}, OUTPUT,
       {{PATTERN, "Form of the rows on standard output: table (text), csv (a header, then a line a row), json (one "
                  "document: the request, the rows and the flags) or jsonl (one JSON object a row, a line each)"},
        {FULLWAVE_CHECK, "Form of the results on standard output: table, csv (a header, then a line a frequency), "
                         "json (one document: the request, the rows, the flags and the runs) or jsonl (one JSON "
                         "object a row)"},
        {FULLWAVE_DESIGN, "Form of the results on standard output: table, csv (a header, then a line a row), json "
                          "(one document: the request, the rows, the flags and each row's iterations and runs) or "
                          "jsonl (one JSON object a row)"}},
       {}},
      {"--csv", &Options::csv, T::text, "FILE", "", {}, "", {}, OUTPUT,
       {{PATTERN_ANALYSE, "Write the pattern cut to FILE as CSV: the horn (f, a, R, S, phase model) and, per angle, "
                          "E and H levels (dB from each plane's peak) and phases (deg), and the 45-degree plane's co- "
                          "and cross-polar levels (dB from the co-polar peak); one horn only"},
        {FULLWAVE_CHECK, "Write the pattern cuts of the finest run" + CUTS_HELP},
        {FULLWAVE_DESIGN, "Write the pattern cuts of each row's last full check" + CUTS_HELP}},
       {}},
      {"--svg", &Options::svg, T::text, "FILE", "", {}, "", {}, OUTPUT,
       {{PATTERN_ANALYSE, "Write a plot of the cut to FILE (SVG); one horn only"},
        {FULLWAVE_CHECK, "Write a plot of the horn's full-wave, aperture-model and table-model patterns to FILE "
                         "(SVG); one --freq only"},
        {FULLWAVE_DESIGN, "Write a plot of the designed horn's full-wave, aperture-model and table-model patterns "
                          "to FILE (SVG); one row only"}},
       {}},
      {"--efficiency-svg", &Options::efficiency_svg, T::text, "FILE", "", {}, "", {}, OUTPUT,
       {{PATTERN_ANALYSE, "With --f-over-d or --edge-angle: write a plot of the feed's efficiencies against f/D to "
                          "FILE (SVG), the f/D asked for and the best one marked; one horn only"},
        {FULLWAVE_CHECK, "With --f-over-d, --edge-angle or a dish: write a plot of the feed's efficiencies against "
                         "f/D to FILE (SVG), the finest run's far field at each f/D in a band of its error (at the f/D "
                         "asked, its gap to the value extrapolated over all runs plus that value's error, held over "
                         "the plot), beside the aperture model's; one horn at one --freq"}},
       {}},
      {"--dish-svg", &Options::dish_svg, T::text, "FILE", "", {}, "", {}, OUTPUT,
       {{PATTERN_ANALYSE, "With --dish-diameter: write a plot of the dish's own pattern in dBi (E, H and 45-degree "
                          "cuts, co- and cross-polar) to FILE (SVG), its beamwidths, first sidelobes and cross-polar "
                          "peak marked, its gain and efficiencies under it; one horn at one frequency"},
        {FULLWAVE_CHECK, "With --dish-diameter: write a plot of the dish's own pattern in dBi from the finest run's "
                         "far field and from the aperture model (E, H and 45-degree cuts, co- and cross-polar) to "
                         "FILE (SVG), its beamwidths, first sidelobes and cross-polar peak marked, its gain and "
                         "efficiencies under it; one --freq only"}},
       {}},
      {"--band-svg", &Options::band_svg, T::text, "FILE", "", {}, "", {}, OUTPUT,
       {{PATTERN_ANALYSE, "Write a plot against frequency of the beamwidths, phase centres and directivity (and the "
                          "table model's) to FILE (SVG); one horn at two or more frequencies"},
        {FULLWAVE_CHECK, "Write a plot against frequency of the beamwidths, phase centres, directivity, |S11| and "
                         "cross-polar peak (with --f-over-d, --edge-angle or a dish also the edge tapers and the "
                         "aperture and spillover efficiencies), with their error estimates, beside both models, to "
                         "FILE (SVG); a band only"}},
       {}},
      {"--angles", &Options::angles, T::sweep, "START:STOP:STEP", "degrees", Range{0, 180}, "", {}, OUTPUT,
       {{PATTERN_ANALYSE, "Angles of the cut and the plot, degrees, START:STOP:STEP within 0 to 180 [default: from "
                          "the axis to well below the deepest level, at most 90]"},
        {FULLWAVE_CHECK, FULLWAVE_ANGLES_HELP},
        {FULLWAVE_DESIGN, FULLWAVE_ANGLES_HELP}},
       {}},
      {"--floor", &Options::floor, T::number, "DB", "dB", Range{pattern::MIN_FLOOR_DB, pattern::MAX_FLOOR_DB}, "",
       {}, OUTPUT,
       {{PATTERN_ANALYSE, FLOOR_HELP}, {FULLWAVE_CHECK, FLOOR_HELP}, {FULLWAVE_DESIGN, FLOOR_HELP}},
       {}},
      {"--cut", &Options::cut, T::text, "FILE", "", {}, "", {}, OUTPUT,
       {{ANALYSES, "Write the feed's far field to FILE as a tabulated spherical-cut file for reflector programs: for "
                   "each frequency polar cuts at the angles of --cut-phi, theta from -180 to 180 degrees, |E|^2 the "
                   "directivity, exp(+jwt) (docs/formats.md)"}},
       {}},
      {"--cut-phi", &Options::cut_phi, T::text, "LIST|START:STOP:STEP", "degrees", {}, "", {}, OUTPUT,
       {{ANALYSES, "The cuts' phi, degrees from 0 to 360: P1,P2,... or START:STOP:STEP, the step dividing the span; "
                   "each cut holds the planes phi and phi + 180 [default: 0:90:45]"}},
       {}},
      {"--cut-theta-step", &Options::cut_theta_step, T::number, "DEG", "degrees", Range{0, 180, true, false}, "", {},
       OUTPUT, {{ANALYSES, "The cuts' theta step in degrees, dividing 180 [default: 1]"}}, {}},
      {"--cut-components", &Options::cut_components, T::choice, "", "", {}, "", {"co-cross", "theta-phi"}, OUTPUT,
       {{ANALYSES, "The cuts' two field components: co-cross, the co- and cross-polar fields of Ludwig's third "
                   "definition with x (the E plane) as reference (ICOMP 3), or theta-phi, E_theta and E_phi (ICOMP 1) "
                   "[default: co-cross]"}},
       {}},
      {"--cut-origin", &Options::cut_origin, T::choice, "", "", {}, "", {"aperture", "phase-centre"}, OUTPUT,
       {{ANALYSES, "The point on the axis the cuts' phase is referred to: aperture, the aperture's centre, or "
                   "phase-centre, midway between the E- and H-plane phase centres [default: phase-centre]"}},
       {}},
      {"--touchstone", &Options::touchstone, T::text, "FILE", "", {}, "", {}, OUTPUT,
       {{FULLWAVE_CHECK, "Write the TE11 reflection coefficient S11 over the band to FILE as a one-port Touchstone "
                         "1.1 file (FILE.s1p: frequency in GHz, real and imaginary parts, normalised to the mode's "
                         "wave impedance, referred to the throat); one horn only"}},
       {}},
  };
}

// These options shape the files of the part and not the computed figures, so request_json skips
// them too: pipe length, flange and seam leave no trace in the request.
std::vector<OptionRow> part_rows() {
  // --seam accepts 0 and so cannot use POSITIVE: 0 asks for butted edges, while leaving it out
  // gives three walls. --stl-tolerance is in millimetres and names its unit for messages; the
  // other lengths here follow --unit and leave it empty. Its bounds stand both in the range and in
  // the help and have to agree.
  return {
      {"--drawing-svg", &Options::drawing_svg, T::text, "FILE", "", {}, "", {}, PART,
       {{EVERY_COMMAND, "Write the part's drawing to FILE (SVG, A4): its half-section to scale with its diameters, "
                        "lengths, half-flare, slant radius, wall and flange in the length unit, and a title block; one "
                        "horn only"}},
       {}},
      {"--drawing-dxf", &Options::drawing_dxf, T::text, "FILE", "", {}, "", {}, PART,
       {{EVERY_COMMAND, "Write the part's outline to FILE as a 2-D DXF (R12) in millimetres for CAD and CAM: the bore "
                        "and the outer envelope, each a closed polyline along the axis, to revolve about it; one horn "
                        "only"}},
       {}},
      {"--flat-pattern-svg", &Options::flat_pattern_svg, T::text, "FILE", "", {}, "", {}, PART,
       {{EVERY_COMMAND, "Write the sheet-metal pattern to FILE (SVG at 1:1, its size in mm): the cone's annular "
                        "sector and the pipe's rectangle for the sheet's mid-surface, with seam allowances and a "
                        "scale bar; one horn only"}},
       {}},
      {"--stl", &Options::stl, T::text, "FILE", "", {}, "", {}, PART,
       {{EVERY_COMMAND, "Write the part to FILE as a closed triangle mesh (binary STL, millimetres) for printing or "
                        "machining; one horn only"}},
       {}},
      {"--pipe-length", &Options::pipe_length, T::number, "L", "", POSITIVE, "", {}, PART,
       {{EVERY_COMMAND, "Length of the feed pipe from its open end to the throat, in the length unit [default: one "
                        "TE11 guide wavelength at the lowest frequency, so that the higher modes that the junction at "
                        "the pipe's end excites have died away at the throat]; the part's files only: the full-wave "
                        "check feeds the pipe from a matched guide"}},
       {}},
      {"--flange-diameter", &Options::flange_diameter, T::number, "D", "", POSITIVE, "", {}, PART,
       {{EVERY_COMMAND, "A flange at the pipe's open end, this diameter across, in the length unit, larger than the "
                        "pipe's outside [default: no flange]; the part's files only"}},
       {}},
      {"--flange-thickness", &Options::flange_thickness, T::number, "T", "", POSITIVE, "", {}, PART,
       {{EVERY_COMMAND, "The flange's thickness along the axis, in the length unit, less than the pipe's length "
                        "[default: twice the wall]"}},
       {}},
      {"--seam", &Options::seam, T::number, "W", "", Range{0, std::numeric_limits<double>::infinity()}, "", {}, PART,
       {{EVERY_COMMAND, "Seam allowance of the flat pattern, in the length unit, added beyond one edge of the cone's "
                        "sector and of the pipe's rectangle; 0 for butted edges [default: three walls, the overlap of "
                        "a soldered lap seam]"}},
       {}},
      {"--stl-tolerance", &Options::stl_tolerance, T::number, "MM", "mm", Range{0.001, 0.1}, "", {}, PART,
       {{EVERY_COMMAND, "The STL mesh's largest chord error in mm, 0.001 to 0.1 [default: 0.01, finer than the layers "
                        "and the nozzle or spot of any printer and than a machinist's tolerance; 0.1 for a draft "
                        "print]"}},
       {}},
  };
}
// clang-format on

std::vector<OptionRow> all_rows() {
  // The order of the groups below, and of the rows within each, becomes the order of the keys in
  // the request.
  std::vector<OptionRow> rows;
  // A new group's function has to be added to this list, or its rows reach neither the parse nor
  // the request. The vectors in the list live until the loop ends; `part` is a copy and the insert
  // copies again, which is paid once because option_table keeps the result.
  for (std::vector<OptionRow> part : {horn_rows(), design_rows(), reflector_rows(), dish_rows(), run_rows(),
                                      tolerance_rows(), output_rows(), part_rows()}) {
    rows.insert(rows.end(), part.begin(), part.end());
  }
  return rows;
}

}  // namespace

// The table is constant once built, so a reference to it or to one of its rows stays valid while
// the program runs, and option_row can return one.
const std::vector<OptionRow>& option_table() {
  // Built at the first call, and once even if several threads arrive together. The help strings
  // above are themselves constructed at start-up, so a first call from another file's static
  // initialiser could come before them; the first call belongs in main or later.
  static const std::vector<OptionRow> rows = all_rows();
  return rows;
}

// Looks for the exact name, dashes and case included, from the top of the table. Names have to be
// unique, since the first match wins and a second row of that name would not be reached.
const OptionRow& option_row(const std::string& name) {
  for (const OptionRow& row : option_table()) {
    if (row.name == name) return row;
  }
  // A name that is not in the table is a mistake in the calling code and not in what the user
  // typed, so this is a logic_error and not the BadInput of refused text.
  throw std::logic_error("no option " + name + " in the option table");
}

// Turns a mask into words for a sentence, in the order of the array below whatever the bits'
// values are. A mask with none of these bits gives an empty string.
std::string command_names(unsigned commands) {
  // A new command needs its pair here: a bit that is not listed is passed over without an error,
  // and the text then names fewer commands than the mask holds.
  const std::pair<unsigned, const char*> names[] = {{PATTERN_ANALYSE, "qeldor-pattern analyse"},
                                                    {PATTERN_DESIGN, "qeldor-pattern design"},
                                                    {FULLWAVE_CHECK, "qeldor-fullwave check"},
                                                    {FULLWAVE_DESIGN, "qeldor-fullwave design"}};
  std::vector<std::string> taken;
  for (const auto& [bit, name] : names) {
    if (commands & bit) taken.push_back(name);
  }
  std::string text;
  // The separator goes in front of a name. Three names get "", ", " and " and ", which reads "A, B
  // and C"; two read "A and B". The test for the first name comes before the test for the last, so
  // that a lone name, which is both, gets no "and".
  for (std::size_t i = 0; i < taken.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == taken.size() ? " and "
                                                 : ", ") +
            taken[i];
  }
  return text;
}

namespace {

// An option's value in the request: null when it was not given.
nlohmann::ordered_json value_of(const OptionRow& row, const Use& use, const Options& o) {
  using json = nlohmann::ordered_json;
  // The visit hands the lambda the member pointer the row holds, and each of the six alternatives
  // compiles its own copy of it. The return type is spelled out because the branches give nulls,
  // text, numbers and lists, while std::visit needs one type from all of them.
  return std::visit(
      [&](auto field) -> json {
        const auto& v = o.*field;
        using V = std::decay_t<decltype(v)>;
        // decay_t has taken the const and the reference off the field's type; with them on, none
        // of these comparisons would hold and each field would fall through to the last branch.
        if constexpr (std::is_same_v<V, std::string>) {
          // Empty text stands for an option not given. A row with a fallback has it set by
          // add_rows, so --phase left out is recorded as spherical and not as null.
          if (v.empty()) return json();
          // A sweep limited to one value is recorded as a number: a design's --freq 24 becomes 24,
          // while a check's 18:26:2 stays the text typed. The limit is the use's and not the
          // row's, so the same option can be recorded either way. --s has no limit, so even a
          // single S stays text. sweep_values throws BadInput on refused text, and front() relies
          // on it returning at least one value.
          if (row.type == ValueType::sweep && use.most == 1) return sweep_values(row, v, 1).front();
          return v;
        } else if constexpr (std::is_same_v<V, std::optional<double>> || std::is_same_v<V, std::optional<int>>) {
          // The test asks whether a value is there and not what it is, so a typed 0 is recorded as
          // 0 and not as null.
          return v ? json(*v) : json();
        } else if constexpr (std::is_same_v<V, std::vector<double>>) {
          // An empty list is recorded as null and not as [], so --cassegrain left out looks like
          // any other option not given; --resolution left out shows its fallback of three numbers.
          return v.empty() ? json() : json(v);
        } else {
          // A plain int or bool has no empty state, so it is recorded as it stands: a bool appears
          // as true or false and not as null.
          return v;
        }
      },
      row.field);
}

}  // namespace

// Call this after the parse, since it reads the fields the parse fills. `command` is meant to be a
// single bit: with several, a row is recorded under the first use that shares one of them. An
// option the command does not take gets no key at all, which sets it apart from one that was taken
// but not given.
nlohmann::ordered_json request_json(const Options& o, unsigned command, const std::string& unit) {
  nlohmann::ordered_json rq;
  for (const OptionRow& row : option_table()) {
    // A new group is recorded unless it is added to this test, so the choice has to be made when
    // the group is.
    if (row.group == OUTPUT || row.group == PART || row.group == RUNNING) continue;
    for (const Use& use : row.uses) {
      if (!(use.commands & command)) continue;
      // Drops the two dashes and then turns the remaining ones into underscores: --f-over-d
      // becomes f-over-d and then f_over_d. The cut takes two characters whatever they are, so a
      // row's name has to start with "--".
      std::string key = row.name.substr(2);
      for (char& c : key) c = c == '-' ? '_' : c;
      // The unit comes from the caller because `o.unit` is empty when --unit was not typed, and
      // the lengths in the record mean nothing without it. The first assignment turns the null
      // `rq` into an object, and ordered_json keeps the keys in the order they are added.
      rq[key] = row.name == "--unit" ? nlohmann::ordered_json(unit) : value_of(row, use, o);
      // One use speaks for the command. Without the break a later use sharing the bit would
      // overwrite the key, perhaps in another form, since value_of depends on the use's limit.
      break;
    }
  }
  return rq;
}

// Passes the whole table and leaves it to add_rows to pick the rows whose uses hold `command`.
// `values` is taken by reference and filled when `app` is parsed, so it has to outlive the parse.
void add_options(CLI::App& app, Options& values, unsigned command) { add_rows(app, option_table(), values, command); }

}  // namespace qeldor::cli
