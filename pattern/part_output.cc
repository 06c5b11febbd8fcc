/*
 * Turns a run's part options into the pipe, wall and flange added to a horn, or refuses them with
 * BadInput. The request check needs no horn; part_pipe then settles the pipe from options and
 * frequencies, and part_of_horn joins it to an aperture and slant radius. An empty pipe, when no
 * part file is wanted, passes through as an empty result.
 */
#include "pattern/part_output.h"

#include "aperture/text.h"
#include "cli/decimal.h"
#include "cli/one_line.h"
#include "aperture/errors.h"
#include "numeric/physics.h"
#include "part/standard_guides.h"

namespace qeldor::pattern {

void check_part_request(const cli::Options& o) {
  cli::check_part_options(o);
  // Past this point the mere presence of either option is the error, whatever its value.
  if (cli::wants_part(o)) return;
  const std::string files =
      ": the aperture model has no pipe or wall; give it with --drawing-svg, --drawing-dxf, "
      "--flat-pattern-svg or --stl";
  if (!o.feed.empty()) throw BadInput("--feed-radius" + files);
  if (o.wall) throw BadInput("--wall" + files);
}

std::optional<part::Dimensions> part_pipe(const cli::Options& o, const Unit& unit, double f_low_ghz,
                                          double f_high_ghz) {
  if (!cli::wants_part(o)) return std::nullopt;
  double b = part::default_feed_radius(f_low_ghz, f_high_ghz);
  if (const std::optional<double> guide = part::standard_guide_radius(o.feed)) {
    b = *guide;
  } else if (!o.feed.empty()) {
    const std::optional<double> x = cli::decimal_number(o.feed);
    // The negated comparison refuses NaN as well.
    if (!x || !(*x > 0)) {
      throw BadInput("--feed-radius: " + cli::echoed(o.feed) +
                     " is neither a length above 0 nor a standard circular guide (WC19 to WC109)");
    }
    b = *x / unit.per_inch;
  }
  // The highest frequency gives the shortest wavelength: at 20 GHz, 0.590 in and a wall of 0.059
  // in.
  const double wall = o.wall ? *o.wall / unit.per_inch : part::DEFAULT_WALL_WAVELENGTHS * C_INCH_GHZ / f_high_ghz;
  return cli::pipe_of(o, unit, b, wall, f_low_ghz);
}

std::optional<cli::PartFiles> part_of_horn(const cli::Options& o, const Unit& unit, double a, double slant,
                                           double f_low_ghz, double f_high_ghz) {
  const std::optional<part::Dimensions> pipe = part_pipe(o, unit, f_low_ghz, f_high_ghz);
  if (!pipe) return std::nullopt;
  // This waits until here because part_pipe does not know the aperture; a wall equal to it is
  // accepted.
  if (!(pipe->wall <= a)) throw BadInput("--wall: at most the aperture radius");
  return cli::part_files_of(o, unit, *pipe, a, slant);
}

cli::PartTitle part_title(const HornGeometry& g, const Unit& unit, const std::string& target, const std::string& met) {
  cli::PartTitle t;
  t.horn = "Conical TE11 horn: a = " + cli::length_text(g.a, unit) + ", R = " + cli::length_text(g.r, unit);
  t.conditions = say("Frequency %.4f GHz, S = %.4f cycles (a = %.3f wavelengths)", g.f, g.s, g.a_over_lambda);
  t.target = target;
  t.met = met;
  t.unit = unit;
  return t;
}

}  // namespace qeldor::pattern
