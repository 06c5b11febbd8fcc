/*
 * Runs the analyse command, from checking the options to writing the last file. The horns come
 * from a file or a frequency sweep, are held in inches, and are tested against the limits before
 * the first row is written. run_analyse then takes them one at a time: check, dish figures,
 * tolerances, row, and the files that belong to a single horn. One set of Bessel tables, sized
 * beforehand for the whole run, is shared by these steps. The band plot, the cut file and the
 * part's files are written after the last horn, since they draw on the run as a whole.
 */
#include <algorithm>
#include <cmath>
#include <sstream>

#include "cli/exit_status.h"
#include "cli/levels.h"
#include "cli/one_line.h"
#include "cli/output_files.h"
#include "cli/standard_streams.h"
#include "cli/text_file.h"
#include "cli/efficiency_plot.h"
#include "cli/efficiency_svg.h"
#include "pattern/commands.h"
#include "pattern/part_output.h"
#include "pattern/cut_block.h"
#include "pattern/plots.h"
#include "aperture/horn_analysis.h"
#include "aperture/limits.h"
#include "aperture/vocabulary.h"
#include "cli/horns_file.h"
#include "cli/pattern_cut.h"
#include "cli/record.h"
#include "pattern/rows.h"
#include "pattern/report.h"
#include "cli/option_table.h"
#include "cli/sweep.h"
#include "aperture/text.h"
#include "aperture/errors.h"
#include "cli/dish_options.h"
#include "part/part.h"
#include "cli/dish_plot.h"
#include "numeric/physics.h"
#include "cli/tolerance_options.h"
#include "cli/tolerance_table.h"
#include "aperture/tolerance.h"

namespace qeldor::pattern {

namespace {

constexpr double HEMISPHERE = 90;          // degrees
constexpr double BELOW_DEEPEST_DB = 10;    // the default plot range reaches this far below the deepest level
constexpr double RANGE_MARGIN = 1.3;       // and this much further out in angle
constexpr int DEFAULT_ANGLE_STEPS = 400;   // of the default cut
constexpr double DISH_MILLISECONDS = 12;    // the dish figures of one horn, at most (benchmarks/pattern_bench)

PhaseModel phase_named(const std::string& name) {
  // Any name other than quadratic selects the spherical phase; no error is raised here for an
  // unknown one.
  return name == "quadratic" ? PhaseModel::quadratic : PhaseModel::spherical;
}

void check_options(const cli::Options& args) {
  check_part_request(args);
  cli::check_levels(args.levels, "--levels");
  // Together the two tests accept exactly one form of input: all three of --freq, --aperture and
  // --slant, or --horns with none of them.
  if (args.horns.empty() && (args.freq.empty() || !args.aperture || !args.slant)) {
    throw BadInput("analyse needs --freq, --aperture and --slant, or --horns FILE");
  }
  if (!args.horns.empty() && (!args.freq.empty() || args.aperture || args.slant)) {
    throw BadInput("--horns FILE gives the frequency, aperture and slant radius of each horn: leave out "
                    "--freq, --aperture and --slant");
  }
}

// What a row of --horns gives of its horn beyond the aperture model's:
// carried into the row written for it, so that a file passed through
// qeldor-pattern keeps them for qeldor-fullwave.  Inches.
struct Carried {
  std::optional<double> feed, wall;
};

// The horns of the run in inches, from the file or from the options; the
// rows of the file without a horn are said in `skipped`, and what each
// horn of the file carries in `carried`.
std::vector<Horn> horns_of(const cli::Options& args, const Unit& unit, std::vector<std::string>& skipped,
                           std::vector<Carried>& carried) {
  std::vector<Horn> horns;
  if (!args.horns.empty()) {
    const std::string text = cli::read_text_file(args.horns, "--horns");
    // The unit is handed on only if --unit was typed. unit itself is filled in either way, so from
    // it alone a default could not be told from a choice.
    const std::optional<Unit> given = args.unit.empty() ? std::nullopt : std::optional<Unit>(unit);
    const HornsFile read = read_horns(text, cli::echoed(args.horns), given, MAX_HORNS);
    skipped = read.skipped;
    for (const HornLine& h : read.horns) {
      horns.push_back({h.f, h.a, h.r});
      // Pushed in step with horns, so that carried[i] belongs to horns[i].
      carried.push_back({h.feed, h.wall});
    }
    return horns;
  }
  const std::vector<double> freqs = parse_sweep(args.freq, "--freq");  // within the table's limits
  // Typed lengths are in the unit and horns in inches: with 25.4 units to the inch, --aperture
  // 25.4 becomes 1. Each frequency of the sweep makes a horn of its own with the same two radii.
  for (double f : freqs) horns.push_back({f, *args.aperture / unit.per_inch, *args.slant / unit.per_inch});
  return horns;
}

// The feed radius and wall of a file's horn, written after its slant radius.
void carry(Record& record, const Carried& c, const Unit& u) {
  auto after = std::find_if(record.columns.begin(), record.columns.end(),
                            [&](const Column& k) { return k.name == names::length("slant_radius", u.name); });
  // Columns are inserted before an iterator, so it has to step past slant_radius. If the record
  // has no such column it stays at the end, and the new columns are appended.
  if (after != record.columns.end()) ++after;
  for (const auto& [quantity, value] : {std::pair{"feed_radius", c.feed}, std::pair{"wall", c.wall}}) {
    if (!value) continue;
    Record one;
    one.number(names::length(quantity, u.name), *value * u.per_inch, ROUND_TRIP_DIGITS, "");
    // insert can move the whole vector, so the iterator it returns replaces the old one. The extra
    // step makes the wall land after the feed radius and not before it.
    after = record.columns.insert(after, one.columns.front()) + 1;
  }
}

// Every horn must be one that can be built and whose pattern is bounded
// work; together, with their levels and feed figures, they must fit in the
// work of one run.
void check_horns(const std::vector<Horn>& horns, const cli::Options& args, const Unit& unit,
                 const std::string& source) {
  const std::size_t levels = args.levels.size();
  const bool fit = args.fit_angle.has_value();
  const bool feed = args.f_over_d || args.edge_angle;
  double work = 0, largest = 0;
  // A refusal names the option typed with its value in the unit, or the file.
  auto named = [&](const char* option, const std::optional<double>& typed) {
    // typed is dereferenced only when the horns come from the options, where check_options has
    // made sure that both --aperture and --slant are present.
    return args.horns.empty() ? say("%s %g %s", option, *typed, unit.name.c_str()) : source;
  };
  for (const Horn& h : horns) {
    // Written as a negated range so that a NaN frequency is refused too.
    if (!(h.f >= MIN_FREQUENCY_GHZ && h.f <= MAX_FREQUENCY_GHZ)) {
      throw BadInput(say("%s: %g GHz is outside the range of frequencies, %g to %g GHz", source.c_str(), h.f,
                          MIN_FREQUENCY_GHZ, MAX_FREQUENCY_GHZ));
    }
    const HornGeometry g = geometry_of(h.f, h.a, h.r);
    if (!g.is_horn) {
      throw BadInput(say("%s: the slant radius R = %s %s is not longer than the aperture radius a = %s %s: no cone "
                          "has this aperture (a horn needs R > a)",
                          named("--slant", args.slant).c_str(), fixed(h.r * unit.per_inch, LENGTH_DIGITS, "").c_str(),
                          unit.name.c_str(),
                          fixed(h.a * unit.per_inch, LENGTH_DIGITS, "").c_str(), unit.name.c_str()));
    }
    if (g.a_over_lambda > MAX_APERTURE_WAVELENGTHS) {
      throw BadInput(say("%s: an aperture radius of %.2f wavelengths at %g GHz is above the limit of %g "
                          "wavelengths",
                          named("--aperture", args.aperture).c_str(), g.a_over_lambda, h.f, MAX_APERTURE_WAVELENGTHS));
    }
    if (h.r / g.lambda > MAX_SLANT_WAVELENGTHS) {
      throw BadInput(say("%s: a slant radius of %.3g wavelengths at %g GHz is above the limit of %g wavelengths",
                          named("--slant", args.slant).c_str(), h.r / g.lambda, h.f, MAX_SLANT_WAVELENGTHS));
    }
    // The estimate is summed over all horns, so a long sweep of small horns can be refused just as
    // a few large ones can.
    work += horn_milliseconds(g.a_over_lambda, levels, fit);
    if (feed) work += feed_milliseconds(g.a_over_lambda) + (args.dish_diameter ? DISH_MILLISECONDS : 0);
    largest = std::max(largest, g.a_over_lambda);
  }
  if (work > MAX_RUN_MILLISECONDS) {
    const long most = static_cast<long>(MAX_RUN_MILLISECONDS / (horn_milliseconds(largest, levels, fit) +
                                                                (feed ? feed_milliseconds(largest) : 0)));
    throw BadInput(say("%s: %zu horns up to %.1f wavelengths with %zu level%s are estimated at %.1f s, above the "
                        "limit of %g s of one run; at most %ld horns of that size and levels fit",
                        source.c_str(), horns.size(), largest, levels, levels == 1 ? "" : "s", work / 1000,
                        MAX_RUN_MILLISECONDS / 1000, std::max(most, 1L)));
  }
}

// The cut and the plot are of one horn that has a pattern, at angles within
// 0 to 180 degrees.
void check_file_options(const cli::Options& args, const std::vector<Horn>& horns) {
  const bool files = !args.csv.empty() || !args.svg.empty();
  // An option that no requested file would use is refused instead of being ignored.
  if (!files && !args.angles.empty()) throw BadInput("--angles: give it with --csv or --svg");
  if (args.floor && args.svg.empty()) throw BadInput("--floor: give it with --svg");
  // The limits below concern the files alone, so a sweep without --csv or --svg passes here
  // whatever its length.
  if (!files) return;
  if (horns.size() != 1) throw BadInput("--csv and --svg need a single horn, not a sweep or a file");
  if (!args.angles.empty()) {
    const std::vector<double> angles = parse_sweep(args.angles, "--angles");
    // A CSV file may hold a single angle, but a curve needs two points.
    if (!args.svg.empty() && angles.size() < 2) throw BadInput("--angles: a plot needs at least two angles");
  }
  // The count above has left exactly one horn, so horns[0] is the whole run.
  if (below_cut_off(geometry_of(horns[0].f, horns[0].a, horns[0].r))) {
    throw BadInput("--csv and --svg: the aperture is below the TE11 cut-off radius, so there is no pattern to write");
  }
}

// The efficiency plot is of one horn that has a pattern, fed to a paraboloid.
void check_efficiency_option(const cli::Options& args, const std::vector<Horn>& horns) {
  if (args.efficiency_svg.empty()) return;
  if (!args.f_over_d && !args.edge_angle) throw BadInput("--efficiency-svg: give --f-over-d or --edge-angle");
  if (horns.size() != 1) throw BadInput("--efficiency-svg needs a single horn, not a sweep or a file");
  if (below_cut_off(geometry_of(horns[0].f, horns[0].a, horns[0].r))) {
    throw BadInput("--efficiency-svg: the aperture is below the TE11 cut-off radius, so there is no pattern");
  }
}

// The efficiencies against f/D from 0.25 (a focal plane through the rim) to
// well past the best f/D and the one asked for.
void write_efficiency_file(const cli::Options& args, const HornCheck& check, const Unit& unit, BesselTables& tables) {
  const FeedPattern feed = feed_pattern(horn_pattern(check.geometry, check.phase, &tables).field());
  // Both values are worked back from edge angles, so a run given --edge-angle is plotted on the
  // same f/D axis as one given --f-over-d. The check must carry feed figures; run_analyse calls
  // this only when check.feed is set.
  const double chosen = f_over_d_of(check.feed->edge_angle), best = f_over_d_of(check.best_feed->edge_angle);
  cli::EfficiencyPlot plot;
  const HornGeometry& g = check.geometry;
  plot.title = say("Conical TE11 horn at %.3f GHz as a paraboloid's feed: a = %.4f %s, R = %.4f %s", g.f,
                   g.a * unit.per_inch, unit.name.c_str(), g.r * unit.per_inch, unit.name.c_str());
  plot.subtitle = say("aperture model, %s phase; a = %.3f wavelengths, S = %.3f; the feed at its best axial "
                      "position for each f/D",
                      check.phase == PhaseModel::spherical ? "spherical" : "quadratic", g.a_over_lambda, g.s);
  plot.f_over_d = cli::efficiency_f_over_d(chosen, best);
  cli::Efficiencies e = cli::efficiencies_of(feed, plot.f_over_d);
  plot.parts = std::move(e.parts);
  plot.product = std::move(e.product);
  plot.chosen_f_over_d = chosen;
  plot.chosen_efficiency = check.feed->aperture;
  plot.best_f_over_d = best;
  plot.best_efficiency = check.best_feed->aperture;
  for (const Flag& f : check.flags) plot.notes.push_back(f.text);
  // The drawing is built in memory first, so a failure while it is being made comes before
  // anything is written to the target.
  std::ostringstream text;
  cli::write_efficiency_svg(text, plot);
  cli::write_file_atomically(args.efficiency_svg, text.str());
}

// The dish of the run: its feeds' wall is --wall, or the full-wave check's
// default at the run's highest frequency; every horn's outer aperture must
// leave some of the dish unblocked; the dish plot is of one horn with a
// pattern.
struct RunDish {
  dish::DishRequest asked;
  double wall = 0;  // inches
  // The wavelength and the feed's outer diameter change from horn to horn, so the reflector is
  // worked out for each one, while the request and the wall are shared by the run.
  dish::Reflector at(const HornGeometry& g) const {
    return dish::reflector_at(asked, g.lambda, dish::feed_outer_diameter(g.a, wall));
  }
};

std::optional<RunDish> run_dish(const cli::Options& args, const std::vector<Horn>& horns, const Unit& unit) {
  const std::optional<dish::DishRequest> asked = cli::dish_spec(args, unit);
  if (!asked) return std::nullopt;
  RunDish d{*asked, 0};
  double f_max = 0;
  for (const Horn& h : horns) f_max = std::max(f_max, h.f);
  // A typed wall is converted to inches. The default is a tenth of a wavelength at the highest
  // frequency: at 20 GHz the wavelength is about 0.59 inch, so the wall is about 0.059 inch for
  // every horn of the run.
  d.wall = args.wall ? *args.wall / unit.per_inch : part::DEFAULT_WALL_WAVELENGTHS * C_INCH_GHZ / f_max;
  // Tested for each horn, because the horns of a file can differ in aperture and so in the
  // diameter that blocks the dish.
  for (const Horn& h : horns) cli::check_blockage(d.asked, dish::feed_outer_diameter(h.a, d.wall), unit);
  // One test at the run's shortest wavelength, where a given surface error is the largest fraction
  // of a wavelength.
  cli::check_surface(d.asked, C_INCH_GHZ / f_max, unit);
  if (!args.dish_svg.empty()) {
    if (horns.size() != 1) throw BadInput("--dish-svg needs a single horn, not a sweep or a file");
    if (below_cut_off(geometry_of(horns[0].f, horns[0].a, horns[0].r))) {
      throw BadInput("--dish-svg: the aperture is below the TE11 cut-off radius, so there is no pattern");
    }
  }
  return d;
}

// The dish figures of a checked horn, in its figures.
std::optional<dish::DishFigures> dish_of(const RunDish& d, HornCheck& check) {
  // Without feed figures, nothing is worked out and check.aperture is left as it was.
  if (!check.feed || !check.as_feed) return std::nullopt;
  const dish::DishFigures f = dish::dish_figures(*check.as_feed, *check.feed, d.at(check.geometry), d.asked.noise);
  // The figures are stored in the check as well as returned. tolerance_table relies on this: it
  // drops the returned value and uses the changed check.
  dish::set_dish_figures(check.aperture, f);
  return f;
}

void write_dish_file(const cli::Options& args, const RunDish& d, const HornCheck& check,
                     const dish::DishFigures& figures, const Unit& unit) {
  const dish::Reflector r = d.at(check.geometry);
  // as_feed and feed are set whenever figures exist, since dish_of returns none without them; a
  // caller has to keep to that pairing.
  const dish::SecondaryPattern secondary(*check.as_feed, r, check.feed->focus_behind_aperture);
  cli::DishPlot plot;
  const HornGeometry& g = check.geometry;
  plot.title = say("%s dish of %.6g %s fed by a conical TE11 horn at %.6g GHz",
                   d.asked.cassegrain ? "Cassegrain" : "Prime-focus", d.asked.diameter * unit.per_inch,
                   unit.name.c_str(), g.f);
  std::string subreflector;
  // For a prime-focus dish the string stays empty, and the subtitle runs straight on from f/D to
  // the horn.
  if (d.asked.cassegrain) {
    subreflector = say(", magnification %g, subreflector %.6g %s", d.asked.cassegrain->magnification,
                       d.asked.cassegrain->subreflector_diameter * unit.per_inch, unit.name.c_str());
  }
  plot.subtitle = say("f/D %.3f%s; horn a = %.4g %s, R = %.4g %s; aperture model, the feed at its best focus",
                      d.asked.f_over_d, subreflector.c_str(), g.a * unit.per_inch, unit.name.c_str(),
                      g.r * unit.per_inch, unit.name.c_str());
  cli::set_dish_axes(plot, figures);
  cli::add_dish_model(plot, cli::Model::aperture, secondary, figures);
  plot.figures = cli::dish_legend(*check.feed, figures, r, d.asked.noise, std::nullopt);
  plot.notes.push_back("No mismatch factor: the aperture model has no |S11| (qeldor-fullwave gives it).");
  for (const Flag& f : check.flags) plot.notes.push_back(f.text);
  std::ostringstream text;
  cli::write_dish_svg(text, plot);
  cli::write_file_atomically(args.dish_svg, text.str());
}

// The band plot is of one horn at more than one frequency.
void check_band_option(const cli::Options& args, const std::vector<Horn>& horns) {
  if (args.band_svg.empty()) return;
  bool one_horn = true;
  // Exact comparison suffices for a sweep, whose horns all get their radii from the same division
  // of the same typed numbers. Rows of a file count as one horn only if their radii come out
  // identical.
  for (const Horn& h : horns) one_horn = one_horn && h.a == horns[0].a && h.r == horns[0].r;
  if (horns.size() < 2 || !one_horn) {
    throw BadInput("--band-svg: needs one horn at more than one frequency (--freq START:STOP:STEP)");
  }
}

void write_band_file(const cli::Options& args, std::vector<HornCheck> checks, const Unit& unit) {
  // Frequencies below cut-off have nothing to plot. They have to go before the count is tested,
  // because check_band_option counted the horns before any was analysed: a sweep of five with four
  // below cut-off gets past it and is stopped here. checks is passed by value, so the caller's
  // list is not changed.
  std::erase_if(checks, [](const HornCheck& c) { return !c.has_pattern; });
  if (checks.size() < 2) {
    throw BadInput(
        "--band-svg: fewer than two of the frequencies are above the TE11 cut-off, so there is no band to plot");
  }
  // A file may list its frequencies in any order, so they are put in rising order for the plot.
  std::sort(checks.begin(), checks.end(),
            [](const HornCheck& x, const HornCheck& y) { return x.geometry.f < y.geometry.f; });
  std::ostringstream text;
  cli::write_band_svg(text, band_plot(checks, unit));
  cli::write_file_atomically(args.band_svg, text.str());
}

// One Bessel table, sized for the largest horn, serves the whole run.
void prepare_tables(const std::vector<Horn>& horns, BesselTables& tables) {
  double a_max = 0, s_max = 0;
  for (const Horn& h : horns) {
    const HornGeometry g = geometry_of(h.f, h.a, h.r);
    // The two maxima can come from different horns. One with a = 1.0 wavelengths and S = 0.2 and
    // another with 0.8 and 0.5 ask for tables that serve 1.0 and 0.5.
    a_max = std::max(a_max, g.a_over_lambda), s_max = std::max(s_max, g.s);
  }
  tables.serving(a_max, s_max);
}

// A step of 1, 2 or 5 times a power of ten near span / steps.
double nice_step(double span, int steps) {
  // span has to be above zero, as its logarithm is taken next. The result is rounded up, so the
  // span takes no more than about the given number of steps: 90 over 400 is 0.225, which becomes
  // 0.5 and makes 180 steps.
  const double raw = span / steps;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (raw <= m * power) return m * power;
  }
  // Reached when raw is more than five times the power of ten: 0.07 has a power of 0.01 and gives
  // 0.1.
  return 10 * power;
}

// The default angles of the cut: out to where both planes have fallen well
// below the deepest level asked for (with a margin), or to 90 degrees.
std::vector<double> beam_angles(const PatternAnalysis& pattern, const std::vector<double>& levels) {
  // Levels count as positive depths in dB. With none given, deepest stays 0 and the cut is sized
  // by the 10 dB width.
  double deepest = 0;
  for (double l : levels) deepest = std::max(deepest, l);
  double end = 0;
  for (Plane plane : {Plane::e, Plane::h}) {
    const std::optional<double> half = pattern.half_angle(plane, deepest + BELOW_DEEPEST_DB);
    // The wider plane decides. A plane that does not reach the depth has no half angle and asks
    // for the full 90 degrees. With a deepest level of 10 dB the width is taken at 20 dB, and a
    // half angle of 40 degrees there becomes 52.
    end = std::max(end, half ? *half * RANGE_MARGIN : HEMISPHERE);
  }
  end = std::min(HEMISPHERE, end);
  const double step = nice_step(end, DEFAULT_ANGLE_STEPS);
  // Rounded up to a whole multiple of ten steps, so that the sweep ends on one of its own points:
  // 53.3 degrees has a step of 0.2 and ends at 54.
  end = std::min(HEMISPHERE, std::ceil(end / (10 * step)) * 10 * step);
  // Default angles pass through the same parser as typed ones, so both kinds of cut are built
  // alike.
  return parse_sweep(say("0:%.10g:%.10g", end, step), "--angles");
}

void write_files(const cli::Options& args, const HornCheck& check, const Unit& unit, BesselTables& tables) {
  const PatternAnalysis pattern = horn_pattern(check.geometry, check.phase, &tables);
  const std::vector<double> angles = args.angles.empty() ? beam_angles(pattern, args.levels)
                                                         : parse_sweep(args.angles, "--angles");
  // Computed once for both files, so that the CSV and the plot hold the same samples.
  const std::vector<CutSample> cut = pattern_cut(pattern, angles);
  if (!args.csv.empty()) {
    std::ostringstream text;
    write_cut_csv(text, check.geometry, check.phase, unit, cut);
    cli::write_file_atomically(args.csv, text.str());
  }
  if (!args.svg.empty()) {
    std::ostringstream text;
    double deepest = 0;
    for (double l : args.levels) deepest = std::max(deepest, l);
    // The floor follows the deepest level unless --floor sets it.
    const double floor = args.floor ? *args.floor : cli::default_floor(deepest);
    cli::write_pattern_svg(text, pattern_plot(check, cut, floor, unit));
    cli::write_file_atomically(args.svg, text.str());
  }
}

// The part's files are of one horn, at the frequencies of the run.
std::optional<cli::PartFiles> part_of(const cli::Options& args, const std::vector<Horn>& horns, const Unit& unit) {
  if (!cli::wants_part(args)) return std::nullopt;
  // Read before the loop, so the list of horns must not be empty.
  double f_low = horns[0].f, f_high = horns[0].f;
  for (const Horn& h : horns) {
    // Several frequencies of one horn pass this test; what is refused is a second pair of radii.
    // The lowest and highest frequency are gathered on the way for part_of_horn.
    if (h.a != horns[0].a || h.r != horns[0].r) {
      throw BadInput("--drawing-svg, --drawing-dxf, --flat-pattern-svg and --stl: the part's files are of one horn, "
                      "not of a file of several");
    }
    f_low = std::min(f_low, h.f), f_high = std::max(f_high, h.f);
  }
  return part_of_horn(args, unit, horns[0].a, horns[0].r, f_low, f_high);
}

// What the aperture model gives the analysed horn at its lowest frequency.
std::string met_of(const HornCheck& check) {
  if (!check.has_pattern) return "no pattern: the aperture is below the TE11 cut-off";
  std::string text = say("by the aperture model at %.4f GHz, full beamwidths E / H", check.geometry.f);
  for (const LevelCheck& l : check.levels) {
    // Each level ends in a comma, so the directivity can follow as the last item of the list. With
    // no levels it comes straight after the heading's E / H.
    text += say(" %s / %s degrees at %g dB,", fixed(l.pattern[0], ANGLE_DIGITS, "none").c_str(),
                fixed(l.pattern[1], ANGLE_DIGITS, "none").c_str(), l.level);
  }
  return text + say(" directivity %.2f dBi", check.directivity_dbi);
}

// The tolerances of each horn, bound by its aperture and slant radii and,
// where the part is made, by its feed pipe and wall (which the aperture
// model has not).
Tolerances tolerances_of_horns(const cli::Options& args, const std::vector<Horn>& horns, const Unit& unit,
                               const std::optional<cli::PartFiles>& part) {
  Tolerances t;
  const std::optional<double> b = part ? std::optional(part->part.d.b) : std::nullopt;
  const std::optional<double> wall = part ? std::optional(part->part.d.wall) : std::nullopt;
  for (const Horn& h : horns) t = tolerances_of(tolerance_options(args), unit, {h.a, h.r, b, wall});
  return t;
}

// `dish`, if any, completes each moved horn's check with its dish figures.
ToleranceTable tolerance_table(const Horn& horn, const CheckOptions& options, const HornCheck& check,
                               const Tolerances& t, const KeepBands& bands, BesselTables& tables,
                               const std::optional<RunDish>& dish) {
  ToleranceTable table;
  table.model = "aperture";
  table.method = "the aperture model's central difference between the horns moved by - and + its tolerance.";
  table.tolerances = t;
  table.bands = bands;
  // Moved horns get their dish figures from the same function as the horn itself, with the run's
  // one request and wall, so the differences between them include the dish. Without a dish this
  // does nothing.
  auto complete = [&](HornCheck& c) {
    if (dish) dish_of(*dish, c);
  };
  table.rows = aperture_tolerances(horn, options, check, t, bands, &tables, complete).rows;
  return table;
}

}  // namespace

void run_analyse(const cli::Options& args, std::ostream& out, std::ostream& err) {
  check_options(args);
  std::string notice;
  const Unit unit = unit_or_inches(args.unit, notice);
  std::vector<std::string> skipped;
  std::vector<Carried> carried;
  const std::vector<Horn> horns = horns_of(args, unit, skipped, carried);
  const std::string source = args.horns.empty() ? "--freq" : "--horns " + cli::echoed(args.horns);
  // Has to come before run_dish, which divides by the highest frequency, and before the later
  // checks that take the geometry of horns[0].
  check_horns(horns, args, unit, source);
  const std::optional<RunDish> dish = run_dish(args, horns, unit);
  const bool files = !args.csv.empty() || !args.svg.empty();
  check_file_options(args, horns);
  check_band_option(args, horns);
  check_efficiency_option(args, horns);
  const cli::CutGrid cut_grid = cli::cut_grid(args);
  std::size_t cut_horns = 0;
  if (!args.cut.empty()) {
    // Horns below cut-off are left out of the count because they add no block to the cut file; the
    // size is then tested for the blocks that will be written.
    for (const Horn& h : horns) cut_horns += below_cut_off(geometry_of(h.f, h.a, h.r)) ? 0 : 1;
    if (cut_horns == 0) {
      throw BadInput("--cut: no horn of the run is above the TE11 cut-off, so there is no far field");
    }
    cli::check_cut_size(cut_grid, cut_horns);
  }
  // Settled before the loop, because the tolerances on the next line are bound by its pipe radius
  // and wall. Its files are written at the end.
  const std::optional<cli::PartFiles> part = part_of(args, horns, unit);
  const Tolerances tolerances = tolerances_of_horns(args, horns, unit, part);
  const KeepBands bands = bands_of(tolerance_options(args), args.f_over_d || args.edge_angle);
  // Gathers the run's output paths so that they are checked together before any analysis starts. A
  // new option that writes a file has to be added here to be covered.
  std::vector<cli::OutputFile> outputs = {{"--csv", args.csv},
                                          {"--cut", args.cut},
                                          {"--svg", args.svg},
                                          {"--band-svg", args.band_svg},
                                          {"--efficiency-svg", args.efficiency_svg},
                                          {"--dish-svg", args.dish_svg}};
  for (const cli::OutputFile& f : cli::part_outputs(args)) outputs.push_back(f);
  cli::check_output_paths(outputs, {args.horns});
  // Held back until the checks above have passed, so that a refused run reports its refusal
  // without these notes.
  if (!notice.empty()) err << "qeldor-pattern: " << notice << '\n';
  for (const std::string& s : skipped) err << "qeldor-pattern: " << cli::one_line(s) << '\n';

  CheckOptions options;
  options.levels = args.levels;
  options.fit_angle = args.fit_angle;
  // The check takes an edge angle, so --f-over-d is converted first; it is preferred to
  // --edge-angle if both are present.
  options.edge_angle = args.f_over_d ? edge_angle_of(*args.f_over_d) : args.edge_angle;
  // A dish replaces either option with the edge angle of its own reflector, taken once from the
  // first horn and used for the whole run.
  if (dish) options.edge_angle = dish::feed_edge_angle(dish->at(geometry_of(horns[0].f, horns[0].a, horns[0].r)));
  options.phase = phase_named(args.phase);
  BesselTables tables;
  // Done before the first check, so that the tables already span the largest horn when the loop
  // hands them on.
  prepare_tables(horns, tables);

  const Format format = format_named(args.format);
  RowWriter rows(out, format, "qeldor-pattern", "analyse", args.command_line,
                 cli::request_json(args, cli::PATTERN_ANALYSE, unit.name));
  std::vector<HornCheck> band;
  std::vector<cli::CutBlock> cuts;
  std::optional<HornCheck> first;
  try {
    for (std::size_t i = 0; i < horns.size(); ++i) {
      const Horn& h = horns[i];
      HornCheck check = check_horn(h, options, &tables);
      // Must come before the dish row and the copies kept for later, since it changes
      // check.aperture, which they take as it stands.
      const std::optional<dish::DishFigures> figures = dish ? dish_of(*dish, check) : std::nullopt;
      std::optional<DishRow> dish_row;
      if (dish) dish_row = DishRow{dish->asked, dish->at(check.geometry), check.aperture};
      if (!args.band_svg.empty()) band.push_back(check);
      // Keeps the horn of the lowest frequency, not the first in the list: 22, 20 and 24 GHz keep
      // 20. Of equal frequencies the earlier stays.
      if (!first || check.geometry.f < first->geometry.f) first = check;
      std::optional<ToleranceTable> table;
      // A tolerance is a difference between two patterns, so a horn below cut-off gets no table.
      if (tolerances.any() && check.has_pattern) {
        table = tolerance_table(h, options, check, tolerances, bands, tables, dish);
      }
      if (format == Format::table) {
        write_check_table(out, check, unit, dish_row);
        if (table) {
          out << "Tolerances, aperture model:\n";
          write_tolerance_table(out, *table, unit);
          out << '\n';
        }
      } else {
        Record record = check_record(check, options, unit, dish_row);
        // carried is empty when the horns come from the options, so the test on its size also
        // skips this step for them.
        if (i < carried.size()) carry(record, carried[i], unit);
        if (table) add_tolerance_columns(record, *table, unit);
        rows.write(record);
      }
      // Tested after every horn, so a lost standard output stops the run before this horn's files
      // are written and before the next horn is analysed.
      if (!cli::flushed(out)) throw RunFailed(cli::STDOUT_LOST);
      // The checks before the loop allow these three kinds of file for a single horn only, so no
      // later pass writes over them.
      if (files && check.has_pattern) write_files(args, check, unit, tables);
      if (!args.efficiency_svg.empty() && check.feed) write_efficiency_file(args, check, unit, tables);
      if (!args.dish_svg.empty() && figures) write_dish_file(args, *dish, check, *figures, unit);
      if (!args.cut.empty()) {
        if (check.has_pattern) {
          cuts.push_back(cut_block(check, cut_grid, unit, tables));
        } else {
          // Reported without failing the run: the count before the loop has shown that at least
          // one other horn has a far field.
          err << "qeldor-pattern: --cut: no far field at " << say("%g", h.f) << " GHz, below the TE11 cut-off\n";
        }
      }
    }
    // One file holds the blocks of all horns, so it has to wait until the loop has gathered them.
    if (!args.cut.empty()) {
      std::ostringstream text;
      cli::write_cut_file(text, cut_grid, cuts);
      cli::write_file_atomically(args.cut, text.str());
    }
    if (!args.band_svg.empty()) write_band_file(args, band, unit);
    if (part) {
      // first is set by now, since part_of has read horns[0] and the loop has therefore run at
      // least once.
      cli::write_part_files(*part, part_title(first->geometry, unit, "none: a horn analysed as given", met_of(*first)));
    }
  } catch (...) {
    // The writer is told the reason before the exception goes on to the caller, because finish
    // below is not reached on this path.
    rows.fail(cli::line_of_current_exception());
    throw;
  }
  rows.finish();
}

}  // namespace qeldor::pattern
