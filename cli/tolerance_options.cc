/*
 * Turns the tolerance options into tolerances in inches and into bands to keep, refusing bad
 * values with BadInput. tolerance_options gathers the typed values, still in the user's unit;
 * tolerances_of converts and bounds them against the horn, and bands_of checks the bands against
 * the other options. The last two don't depend on each other, so a caller that wants all the
 * checks must call both.
 */
#include "cli/tolerance_options.h"

#include <algorithm>

#include "aperture/text.h"
#include "aperture/errors.h"

namespace qeldor::pattern {

namespace {

// A tolerance may be at most this part of the horn's smallest dimension.
constexpr double MOST_OF_SMALLEST = 0.25;

const char* option_suffix(Dimension d) { return dimension_key(d); }

}  // namespace

// The bands don't count: bands_of relies on this to refuse a band that has no tolerance beside it.
bool ToleranceOptions::given() const {
  return all || std::any_of(of.begin(), of.end(), [](const auto& t) { return t.has_value(); });
}

std::string tolerance_option(const ToleranceOptions& o, Dimension d) {
  return o.of[static_cast<std::size_t>(d)] ? std::string("--tolerance-") + option_suffix(d) : "--tolerance";
}

Tolerances tolerances_of(const ToleranceOptions& o, const Unit& u,
                         const std::array<std::optional<double>, DIMENSIONS>& dimensions) {
  Tolerances t;
  std::optional<Dimension> smallest;
  // The smallest is sought among all known dimensions, toleranced or not, because it bounds every
  // tolerance.
  for (Dimension d : ALL_DIMENSIONS) {
    const std::optional<double>& x = dimensions[static_cast<std::size_t>(d)];
    if (x && (!smallest || *x < *dimensions[static_cast<std::size_t>(*smallest)])) smallest = d;
  }
  for (Dimension d : ALL_DIMENSIONS) {
    const std::optional<double>& own = o.of[static_cast<std::size_t>(d)];
    const std::optional<double> given = own ? own : o.all;
    if (!given) continue;
    const std::string option = tolerance_option(o, d);
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(*given > 0)) throw BadInput(say("%s: must be above 0, not %g", option.c_str(), *given));
    // Set even for a dimension the horn doesn't have, so --tolerance alone fills all of them.
    t[d] = *given / u.per_inch;
    if (!smallest) continue;
    const double least = *dimensions[static_cast<std::size_t>(*smallest)];
    // Both sides are in inches; the message turns them back. With a 1.499 mm wall the most is
    // 0.37475 mm, so 0.38 mm is refused.
    if (*t[d] > MOST_OF_SMALLEST * least) {
      throw BadInput(say(
          "%s: %g %s is above a quarter of the horn's smallest dimension, the %s of %s %s: at most "
          "%s %s",
          option.c_str(), *given, u.name.c_str(), dimension_words(*smallest),
          fixed(least * u.per_inch, LENGTH_DIGITS, "").c_str(), u.name.c_str(),
          fixed(MOST_OF_SMALLEST * least * u.per_inch, LENGTH_DIGITS + 1, "").c_str(),
          u.name.c_str()));
    }
  }
  return t;
}

// How precisely the horn must be made.
ToleranceOptions tolerance_options(const cli::Options& o) {
  ToleranceOptions t;
  t.all = o.tolerance;
  // Must follow the order of Dimension, whose values index this array.
  t.of = {o.tolerance_aperture, o.tolerance_slant, o.tolerance_feed, o.tolerance_wall};
  t.keep = o.keep;
  t.keep_taper = o.keep_taper;
  return t;
}

KeepBands bands_of(const ToleranceOptions& o, bool reflector) {
  if ((o.keep || o.keep_taper) && !o.given()) {
    throw BadInput(std::string(o.keep ? "--keep" : "--keep-taper") +
                   ": give it with --tolerance or a --tolerance-DIMENSION, whose sensitivities it is judged by");
  }
  if (o.keep_taper && !reflector) {
    throw BadInput("--keep-taper: give it with --f-over-d or --edge-angle, whose edge taper it keeps");
  }
  for (const auto& [band, name] : {std::pair{o.keep, "--keep"}, std::pair{o.keep_taper, "--keep-taper"}}) {
    if (band && !(*band > 0)) throw BadInput(say("%s: must be above 0, not %g", name, *band));
  }
  return {o.keep, o.keep_taper};
}

}  // namespace qeldor::pattern
