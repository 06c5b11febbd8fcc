/*
 * Binds the command line of both commands to one RunOptions and then tests the values that can be
 * judged without a horn. Registration comes first: parsing fills the struct through the references
 * taken there, with per-value form checks attached to many of the options. The range and duplicate
 * checks are separate and have to be called once parsing is done. The feed radius stays text until
 * it is converted to inches on request, since it may be a length in the user's unit or the name of
 * a guide.
 */
#include "fullwave_program/run_options.h"

#include <algorithm>
#include <stdexcept>

#include "aperture/text.h"
#include "cli/decimal.h"
#include "cli/levels.h"
#include "cli/number_checks.h"
#include "cli/one_line.h"
#include "fullwave_program/check_limits.h"
#include "fullwave_program/feed.h"

namespace qeldor::fullwave {

namespace {

using pattern::say;

}  // namespace

// The options keep references to the fields of `o`, so it must outlive the parse of `app`. Its
// values at this call are also the defaults that the help shows. The command changes help texts
// and the rules of --freq; the other options bind and validate alike for both.
CLI::Option* add_run_options(CLI::App& app, RunOptions& o, Command command) {
  const bool check = command == Command::check;
  // Only a design can require --freq and check it as one number here: a check may take its
  // frequencies from --horns, and a band such as 8:12:1 is not a number, so its text is stored as
  // typed.
  CLI::Option* freq =
      check ? app.add_option("--freq", o.freq,
                             "Frequency in GHz: one value F, or a band START:STOP:STEP (at most 201 frequencies, all "
                             "from one pulsed run); with --horns, instead of each horn's own frequency")
                  ->type_name("F|START:STOP:STEP")
            : app.add_option("--freq", o.freq, "Design frequency in GHz")
                  ->required()
                  ->check(pattern::FINITE_POSITIVE)
                  ->type_name("F");
  freq->group(HORN_GROUP);
  // No default is registered, so an absent --unit leaves the string empty and can be told apart
  // from a typed "in".
  app.add_option("--unit", o.unit,
                 "Length unit of the lengths given and shown: in, cm or mm [default: in, said on "
                 "standard error]")
      ->check(CLI::IsMember(pattern::unit_names()))
      ->group(HORN_GROUP);
  // No number check is attached, because a guide name must pass too; feed_radius_of judges the
  // text later. The default radius lies midway by ratio: 2.104 / 1.8412 and 2.4048 / 2.104 are
  // both 1.143. The text is joined with +, not passed through say, where its bare % signs would be
  // read as conversions.
  app.add_option("--feed-radius", o.feed,
                 std::string("Radius of the circular feed pipe, in the length unit, or a standard circular waveguide "
                             "by name, WC19 to WC109 (docs/full-wave-check.md)") +
                     (check ? " [default: k b = sqrt(1.8412 * 2.4048) = 2.104 at the geometric-mean frequency of "
                              "--band, or of the --freq band without it, so that TE11 propagates and TM01 is cut off "
                              "by the same factor at both ends of the band; bands wider than 1.28 to 1 need a given "
                              "radius]"
                            : ", held through the loop [default: k b = sqrt(1.8412 * 2.4048) = 2.104 at the design "
                              "frequency]") +
                     ".  TE11 must propagate at the lowest frequency (2 % margin) and TM01 must stay cut off at the "
                     "highest; frequencies within 10 % of TE11's cut-off or 5 % of TM01's are flagged")
      ->type_name("B|WCnn")
      ->group(HORN_GROUP);
  // Only the sign and finiteness are tested at parsing. The limits named in the help depend on the
  // resolution and the horn, which are not known here.
  app.add_option("--wall", o.wall,
                 std::string("Wall thickness of pipe and cone, in the length unit") +
                     (check ? " [default: 0.1 wavelength at the highest frequency]"
                            : ", held through the loop [default: 0.1 wavelength]") +
                     "; at least two cells of the coarsest resolution (a thinner wall is modelled that thick), at "
                     "most the " +
                     (check ? "aperture radius" : "feed radius"))
      ->check(pattern::FINITE_POSITIVE)
      ->type_name("T")
      ->group(HORN_GROUP);
  // default_str sets only what the help prints; the runs take their default from the vector
  // itself. A list given by the user replaces that default instead of adding to it.
  app.add_option("--resolution", o.resolution,
                 say("Cells per wavelength at the highest frequency, %g to %g; two or more (at most %d, "
                     "comma-separated) give each number extrapolated to zero cell size with an error estimate, "
                     "which fewer than three leave unjudged (marked !)%s",
                     MIN_RESOLUTION, MAX_RESOLUTION, MAX_RESOLUTIONS,
                     check ? ""
                           : "; these are the design's full checks, its early checks run the two coarsest once each, "
                             "unshifted"))
      ->delimiter(',')
      ->check(pattern::FINITE_POSITIVE)
      ->default_str(pattern::joined(o.resolution, ","))
      ->type_name("N1,N2,...")
      ->group(RUNS_GROUP);
  // Shifts multiply the work: in a check, three resolutions with three shifts make nine runs.
  app.add_option("--shifts", o.shifts,
                 say("Runs per resolution%s, the horn shifted along the grid by 1/N of a cell between them (1 to %d): "
                     "the scatter with the sub-cell position of the cone and the rim averages out and adds to the "
                     "error estimate",
                     check ? "" : " of the full checks (an early check runs one)", MAX_SHIFTS))
      ->check(pattern::WHOLE_NUMBER)
      ->capture_default_str()
      ->type_name("N")
      ->group(RUNS_GROUP);
  app.add_option("--levels", o.levels,
                 say("Pattern levels in dB below the beam peak for the beamwidths (above 0, at most 60, at most 10 "
                     "levels), comma-separated%s",
                     check ? "" : "; a beamwidth target's level is added"))
      ->delimiter(',')
      ->check(pattern::FINITE_POSITIVE)
      ->default_str(pattern::joined(o.levels, ","))
      ->type_name("L1,L2,...")
      ->group(RUNS_GROUP);
  // The field is optional, so it stays unset without --jobs and the number of cores can be used
  // instead. The validator tests the form of the number; its range is tested in check_run_options.
  app.add_option("--jobs", o.jobs,
                 say("Runs side by side, each in its own process (1 to %d): %s; the numbers are the same for any N",
                     MAX_JOBS,
                     check ? "the runs of the check [default: the cores available, at most the runs there are]"
                           : "the runs of every row's checks, in one pool [default: the cores available]"))
      ->check(pattern::WHOLE_NUMBER)
      ->type_name("N")
      ->group(RUNS_GROUP);
  app.add_flag("--allow-long", o.allow_long,
               say("Run %s estimated above an hour on one core (at most 72 hours); without it such a run is refused "
                   "with its estimate",
                   check ? "a check" : "a design whose rows, each at --max-iterations full checks, are"))
      ->group(RUNS_GROUP);
  app.add_option("--format", o.format,
                 say("Form of the results on standard output: table, csv (a header, then a line a %s), json (one "
                     "document: the request, the rows, the flags and %s) or jsonl (one JSON object a row)",
                     check ? "frequency" : "row", check ? "the runs" : "each row's iterations and runs"))
      ->check(CLI::IsMember({"table", "csv", "json", "jsonl"}))
      ->capture_default_str()
      ->group(OUTPUT_GROUP);
  app.add_option("--csv", o.csv,
                 say("Write the pattern cuts of %s to FILE as CSV, each line with its horn: frequency, aperture and "
                     "slant radius, angle, E and H levels (dB from each plane's peak) and phases (deg), 45-degree "
                     "plane co- and cross-polar levels (dB from the co-polar peak)",
                     check ? "the finest run" : "each row's last full check"))
      ->type_name("FILE")
      ->group(OUTPUT_GROUP);
  app.add_option("--svg", o.svg,
                 say("Write a plot of the %s full-wave, aperture-model and table-model patterns to FILE (SVG); %s",
                     check ? "horn's" : "designed horn's", check ? "one --freq only" : "one row only"))
      ->type_name("FILE")
      ->group(OUTPUT_GROUP);
  // `app` owns the option; the pointer is for relating --freq to other options and is not to be
  // deleted.
  return freq;
}

// Call it after parsing. The first value out of its limits throws, so one message names one
// option. --freq, --feed-radius and --wall are not looked at here.
void check_run_options(const RunOptions& o) {
  if (o.resolution.size() > static_cast<std::size_t>(MAX_RESOLUTIONS)) {
    throw std::invalid_argument(say("--resolution: at most %d resolutions", MAX_RESOLUTIONS));
  }
  for (double r : o.resolution) {
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // as well.
    if (!(r >= MIN_RESOLUTION && r <= MAX_RESOLUTION)) {
      throw std::invalid_argument(
          say("--resolution: from %g to %g cells per wavelength", MIN_RESOLUTION, MAX_RESOLUTION));
    }
  }
  // Each value is searched for among those before it, and find returns `r` itself when there is
  // none. For 18,24,18 the third search stops at the first element, which differs from `r`, so the
  // list is refused. Values are compared as parsed numbers: 18 and 18.0 count as the same.
  for (auto r = o.resolution.begin(); r != o.resolution.end(); ++r) {
    if (std::find(o.resolution.begin(), r, *r) != r) throw std::invalid_argument("--resolution: each resolution once");
  }
  if (!(o.shifts >= 1 && o.shifts <= MAX_SHIFTS)) {
    throw std::invalid_argument(say("--shifts: from 1 to %d", MAX_SHIFTS));
  }
  // An unset value passes, as it asks for the default number of jobs.
  if (o.jobs && !(*o.jobs >= 1 && *o.jobs <= MAX_JOBS)) {
    throw std::invalid_argument(say("--jobs: from 1 to %d", MAX_JOBS));
  }
  cli::check_levels(o.levels, "--levels");
}

// Supplies no default: the caller has to deal with an option that was not given.
double feed_radius_of(const std::string& text, const pattern::Unit& u) {
  // A guide name is tried before a number, and its radius is returned as it is: it is already in
  // inches, whatever --unit says.
  if (const std::optional<double> b = standard_guide_radius(text)) return *b;
  const std::optional<double> x = cli::decimal_number(text);
  if (!x || *x <= 0) {
    throw std::invalid_argument("--feed-radius: " + cli::echoed(text) +
                                " is neither a length above 0 nor a standard "
                                "circular guide (WC19 to WC109)");
  }
  // per_inch is the number of units in one inch, so dividing gives inches: 1.27 in centimetres is
  // 1.27 / 2.54 = 0.5.
  return *x / u.per_inch;
}

}  // namespace qeldor::fullwave
