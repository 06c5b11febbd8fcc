/*
 * Turns the parsed design options into one horn row per phase deviation S, as a table or as
 * records, and into part files when asked. goal_of settles beamwidth, level and plane, either from
 * the options or from a paraboloid's edge angle, and run_design checks the remaining values before
 * it writes a row. Each row then passes from the solver to the dish figures, the writer and the
 * part's title block. DesignDish holds the reflector request, wavelength and wall that the merit
 * function and the dish rows share.
 */
#include <cmath>

#include "cli/option_table.h"
#include "cli/standard_streams.h"
#include "pattern/commands.h"
#include "pattern/part_output.h"
#include "aperture/exact_design.h"
#include "aperture/limits.h"
#include "cli/record.h"
#include "pattern/rows.h"
#include "pattern/report.h"
#include "cli/sweep.h"
#include "aperture/text.h"
#include "aperture/errors.h"
#include "cli/dish_options.h"
#include "part/part.h"
#include "dish/secondary_pattern.h"
#include "numeric/physics.h"

namespace qeldor::pattern {

namespace {

// The plane as the option table spells it.
DesignPlane plane_named(const std::string& name) {
  if (name == "E") return DesignPlane::e;
  if (name == "H") return DesignPlane::h;
  // Any spelling other than E or H gives the average, without an error here.
  return DesignPlane::average;
}

// The design's one frequency, within the table's range.
double frequency_of(const cli::Options& args) {
  return cli::sweep_values(cli::option_row("--freq"), args.freq, 1).front();
}

// The goal as given, or by the paraboloid: --taper D designs for the full
// beamwidth 2 T at D dB; --best-efficiency starts from 10 dB and searches.
DesignGoal goal_of(const cli::Options& args, const std::optional<dish::DishRequest>& dish) {
  DesignGoal goal;
  // The order of these three assignments sets the precedence: --edge-angle replaces the angle from
  // --f-over-d, and a dish replaces both.
  if (args.f_over_d) goal.edge_angle = edge_angle_of(*args.f_over_d);
  if (args.edge_angle) goal.edge_angle = args.edge_angle;
  // The angle is needed before the frequency is read or a horn exists, so a wavelength of 1 and a
  // feed diameter of 0 stand in for them.
  if (dish) goal.edge_angle = dish::feed_edge_angle(dish::reflector_at(*dish, 1, 0));
  const bool searched = args.best_efficiency || args.best_gain;
  const bool by_reflector = args.taper || searched;
  if (by_reflector && !goal.edge_angle) {
    throw BadInput(say("%s: give the paraboloid too, --f-over-d or --edge-angle",
                        args.taper ? "--taper" : "--best-efficiency"));
  }
  if (!by_reflector && (!args.beamwidth || !args.level || args.plane.empty())) {
    throw BadInput("design needs --beamwidth, --level and --plane, or --f-over-d (or --edge-angle) with --taper "
                   "or --best-efficiency, or --dish-diameter with --best-gain");
  }
  // An edge angle of 60 degrees gives a full beamwidth of 120. The two checks above ensure that
  // the optional values read here and on the next line are set.
  goal.beamwidth = by_reflector ? 2 * *goal.edge_angle : *args.beamwidth;
  goal.level = args.taper ? *args.taper : searched ? 10 : *args.level;
  // Written as a negated range so that a NaN is rejected too.
  if (!(goal.beamwidth >= MIN_BEAMWIDTH_DEG && goal.beamwidth < MAX_BEAMWIDTH_DEG)) {
    if (!by_reflector) {
      throw BadInput(say("--beamwidth: %g degrees is outside the range of full beamwidths, from %g to below %g "
                          "degrees",
                          goal.beamwidth, MIN_BEAMWIDTH_DEG, MAX_BEAMWIDTH_DEG));
    }
    // The paraboloid's edge angle is half the beamwidth designed for.
    const std::string given = args.edge_angle ? say("--edge-angle: %g degrees", *args.edge_angle)
                                              : say("--f-over-d: %g, an edge angle of %g degrees,", *args.f_over_d,
                                                    *goal.edge_angle);
    throw BadInput(say("%s is too wide for %s: the horn's full beamwidth at the edge would be %g degrees, and a "
                        "design needs it below %g (an edge angle below %g degrees)",
                        given.c_str(), args.taper ? "--taper" : "--best-efficiency", goal.beamwidth,
                        MAX_BEAMWIDTH_DEG, MAX_BEAMWIDTH_DEG / 2));
  }
  goal.f = frequency_of(args);
  // A row of the largest aperture efficiency is the design by its own taper.
  goal.target = args.taper || searched ? TargetKind::taper : TargetKind::beamwidth;
  // The plane can be empty here only for a reflector design, which then uses the average of the
  // two planes.
  goal.plane = args.plane.empty() ? DesignPlane::average : plane_named(args.plane);
  goal.phase = args.phase == "quadratic" ? PhaseModel::quadratic : PhaseModel::spherical;
  goal.a_max = MAX_APERTURE_WAVELENGTHS;
  return goal;
}

std::vector<double> phase_deviations(const std::string& text, bool best_efficiency) {
  const std::vector<double> values = parse_sweep(text, "--s");
  const long most = best_efficiency ? MAX_BEST_EFFICIENCY_ROWS : MAX_DESIGN_ROWS;
  if (values.size() > static_cast<std::size_t>(most)) {
    throw BadInput(say("--s: at most %ld values of S in one run%s", most,
                        best_efficiency ? " with --best-efficiency" : ""));
  }
  for (double s : values) {
    // The 1e-12 allows for rounding in a sweep that ends on the limit; the negated test also
    // refuses NaN.
    if (!(s >= 0 && s <= MAX_S_CYCLES + 1e-12)) {
      throw BadInput(say("--s: %g cycles is outside the range of phase deviations, 0 to %g cycles", s, MAX_S_CYCLES));
    }
  }
  return values;
}

// The dish of a design at its one frequency: its feeds' wall --wall or the
// full-wave check's default.
struct DesignDish {
  dish::DishRequest asked;
  double lambda = 0, wall = 0;  // inches
  // Sizes the reflector for a feed of aperture radius `a` in inches, using the outer diameter with
  // the wall included, so the blockage follows each horn.
  dish::Reflector at(double a) const {
    return dish::reflector_at(asked, lambda, dish::feed_outer_diameter(a, wall));
  }
  // The dish a horn feeds, when it has a pattern and leaves some of the dish unblocked.
  std::optional<DishRow> of(const DesignedHorn& horn) const {
    if (!horn.as_feed || !horn.feed) return std::nullopt;
    const dish::Reflector r = at(horn.geometry.a);
    DishRow row{asked, r, {}};
    // When the shadow is as wide as the dish or wider, the row still carries the request and
    // reflector but its figures stay as initialised.
    if (dish::blockage_diameter(r) < r.diameter) {
      dish::set_dish_figures(row.figures, dish::dish_figures(*horn.as_feed, *horn.feed, r, asked.noise));
    }
    return row;
  }
};

// The design's target as the part's title block says it.
std::string target_of(const DesignGoal& goal, bool best_efficiency) {
  const char* plane = goal.plane == DesignPlane::e ? "E plane" : goal.plane == DesignPlane::h ? "H plane"
                                                                                             : "average of E and H";
  if (best_efficiency) return say("the largest aperture efficiency at the edge angle %.3f degrees", *goal.edge_angle);
  const bool taper = goal.target == TargetKind::taper;
  // The target row's text is the format string, so it must accept two floating-point values in
  // this order: level then edge angle for a taper (10, 60), beamwidth then level otherwise (40,
  // 3).
  return say(target_row(goal.target).text, taper ? goal.level : goal.beamwidth,
             taper ? *goal.edge_angle : goal.level) +
         ", " + plane;
}

// How the row's exact horn meets it, by its aperture-model pattern.
std::string met_of(const DesignGoal& goal, const DesignRow& row, bool best_efficiency) {
  const DesignedHorn& h = row.exact;
  // Without feed figures the wording falls through to the design value below. The efficiency is a
  // fraction, so 0.752 prints as 75.20 %.
  if (best_efficiency && h.feed) {
    return say("the exact horn of S = %.4f: aperture efficiency %.2f %% by its aperture-model pattern", row.s,
               100 * h.feed->aperture);
  }
  const TargetRow& target = target_row(goal.target);
  return say("the exact horn of S = %.4f: %s %s in the design plane by its aperture-model pattern (%s phase)", row.s,
             fixed(h.design_value, target.digits, "none").c_str(), target.unit,
             goal.phase == PhaseModel::spherical ? "spherical" : "quadratic");
}

}  // namespace

void run_design(const cli::Options& args, std::ostream& out, std::ostream& err) {
  check_part_request(args);
  std::string notice;
  const Unit unit = unit_or_inches(args.unit, notice);
  const std::optional<dish::DishRequest> asked = cli::dish_spec(args, unit);
  DesignGoal goal = goal_of(args, asked);
  const bool searched = args.best_efficiency || args.best_gain;
  const std::vector<double> values = phase_deviations(args.s, searched);
  if (cli::wants_part(args) && values.size() != 1) {
    throw BadInput("--drawing-svg, --drawing-dxf, --flat-pattern-svg and --stl: the part's files are of one row: "
                   "give one --s");
  }
  const std::optional<part::Dimensions> pipe = part_pipe(args, unit, goal.f, goal.f);
  cli::check_output_paths(cli::part_outputs(args), {});
  std::optional<DesignDish> dish;
  if (asked) {
    const double lambda = C_INCH_GHZ / goal.f;
    cli::check_surface(*asked, lambda, unit);
    // A given wall is converted to inches, so 2 mm becomes 2 / 25.4 = 0.0787; the default is in
    // wavelengths and so scales with frequency.
    dish = DesignDish{*asked, lambda, args.wall ? *args.wall / unit.per_inch : part::DEFAULT_WALL_WAVELENGTHS * lambda};
  }
  if (args.best_gain) {
    // The dish's gain over (pi D / lambda)^2 and its surface and mismatch
    // losses, which do not change with the horn: the aperture efficiency
    // times the blockage efficiency of the horn's own shadow.
    goal.merit = [&dish](double al, const FeedPattern& feed, const FeedFigures& f) {
      const dish::Reflector r = dish->at(al * dish->lambda);
      // A horn whose shadow covers the dish scores zero, and the secondary pattern is not computed
      // for it.
      if (!(dish::blockage_diameter(r) < r.diameter)) return 0.0;
      return f.aperture * dish::SecondaryPattern(feed, r, f.focus_behind_aperture).blockage_efficiency();
    };
  }
  // Held back until the option checks above have passed, so a run they reject does not print the
  // notice.
  if (!notice.empty()) err << "qeldor-pattern: " << notice << '\n';
  BesselTables tables;
  prepare_tables(goal, values, tables);
  const Format format = format_named(args.format);
  RowWriter rows(out, format, "qeldor-pattern", "design", args.command_line,
                 cli::request_json(args, cli::PATTERN_DESIGN, unit.name));
  if (format == Format::table) write_design_heading(out, goal, unit, searched, args.best_gain);
  for (double s : values) {
    const DesignRow row = searched ? best_efficiency_row(goal, s, &tables) : design_row(goal, s, &tables);
    DesignGoal row_goal = goal;
    // A search starts from 10 dB but may settle elsewhere. If it ends at 12.4, the row's output
    // and title must quote 12.4, while `goal` keeps 10 as the start for the next S.
    row_goal.level = row.level;
    std::optional<DishRow> dishes[2];
    // Slot 0 is the exact horn and slot 1 the table model's. An exact horn that was not found
    // leaves slot 0 empty, so its geometry is not used.
    if (dish && row.exact_found) dishes[0] = dish->of(row.exact);
    if (dish) dishes[1] = dish->of(row.table);
    if (format == Format::table) {
      write_design_row(out, row_goal, row, unit, dish ? dishes : nullptr);
    } else {
      rows.write(design_record(row_goal, row, unit, !searched, dish ? dishes : nullptr));
    }
    // Tested after each row, so a lost output stops the run before another row is computed or a
    // part file is written.
    if (!cli::flushed(out)) throw RunFailed(cli::STDOUT_LOST);
    if (pipe) {
      // The row has already been written at this point; the run fails only because the part needs
      // the exact horn's radius and slant radius.
      if (!row.exact_found) {
        throw RunFailed(say("no exact horn of S = %g meets the target, so there is no part to draw", s));
      }
      const HornGeometry& g = row.exact.geometry;
      // Both texts get best_efficiency rather than `searched`, so a --best-gain part is titled by
      // its row's taper at the edge angle.
      const cli::PartTitle title = part_title(g, unit, target_of(row_goal, args.best_efficiency),
                                              met_of(row_goal, row, args.best_efficiency));
      cli::write_part_files(cli::part_files_of(args, unit, *pipe, g.a, g.r), title);
    }
  }
  if (format == Format::table) write_design_notes(out, goal);
  rows.finish();
}

}  // namespace qeldor::pattern
