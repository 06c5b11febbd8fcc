/*
 * Turns the parsed command line into the values a run works from, refusing bad ones first.
 * run_values calls check_run_options before it fills anything; then only the feed text still needs
 * parsing, in feed_radius_of, while the other fields are copied or compared.
 */
#include "fullwave_program/run_options.h"

#include <algorithm>

#include "aperture/errors.h"
#include "aperture/text.h"
#include "cli/decimal.h"
#include "cli/levels.h"
#include "cli/one_line.h"
#include "fullwave_program/feed.h"

namespace qeldor::fullwave {

using pattern::say;

namespace {

void check_run_options(const cli::Options& o) {
  if (o.resolution.size() > static_cast<std::size_t>(cli::MAX_RESOLUTIONS)) {
    throw BadInput(say("--resolution: at most %d resolutions", cli::MAX_RESOLUTIONS));
  }
  // Each value is sought only among those before it, so for 10, 12, 10 the third one is found and
  // refused.
  for (auto r = o.resolution.begin(); r != o.resolution.end(); ++r) {
    if (std::find(o.resolution.begin(), r, *r) != r) throw BadInput("--resolution: each resolution once");
  }
  cli::check_levels(o.levels, "--levels");
}

// The feed radius of --feed-radius in inches.
double feed_radius_of(const std::string& text, const pattern::Unit& u) {
  // A guide's name is tried first, and its radius is returned undivided because it is already in
  // inches.
  if (const std::optional<double> b = standard_guide_radius(text)) return *b;
  const std::optional<double> x = cli::decimal_number(text);
  if (!x || *x <= 0) {
    throw BadInput("--feed-radius: " + cli::echoed(text) +
                   " is neither a length above 0 nor a standard "
                   "circular guide (WC19 to WC109)");
  }
  // per_inch counts units in an inch: 9.652 typed in mm gives 9.652 / 25.4 = 0.38.
  return *x / u.per_inch;
}

}  // namespace

RunValues run_values(const cli::Options& o, const pattern::Unit& u) {
  check_run_options(o);
  RunValues run;
  run.unit = u.name;
  run.per_inch = u.per_inch;
  // The comma keeps both assignments under the if, so without a feed text neither field is
  // touched.
  if (!o.feed.empty()) run.feed_radius = feed_radius_of(o.feed, u), run.feed_typed = cli::one_line(o.feed);
  run.wall = o.wall;
  run.resolutions = o.resolution;
  run.resolutions_typed = o.resolution_typed;
  run.thicken_wall = o.thin_wall == "thicken";
  run.shifts = o.shifts;
  run.jobs = o.jobs;
  run.levels = o.levels;
  run.allow_long = o.allow_long;
  return run;
}

}  // namespace qeldor::fullwave
