/*
 * Turns the parsed dish options into a request in inches, dividing each length by the unit's
 * per_inch on the way in and multiplying by it again for messages and columns. dish_spec checks
 * what the options alone can decide; check_blockage and check_surface then hold its result against
 * a feed diameter and a wavelength that the caller supplies. A refusal is thrown as BadInput with
 * the option's name in the message.
 */
#include "cli/dish_options.h"

#include <algorithm>

#include "aperture/feed_efficiency.h"
#include "aperture/text.h"
#include "aperture/vocabulary.h"
#include "aperture/errors.h"

namespace qeldor::cli {

namespace {

using pattern::say;

std::string length_text(double inches, const pattern::Unit& unit) {
  return pattern::fixed(inches * unit.per_inch, pattern::LENGTH_DIGITS, "") + " " + unit.name;
}

}  // namespace

std::optional<dish::DishRequest> dish_spec(const Options& o, const pattern::Unit& unit) {
  if (!o.dish_diameter) {
    // The first given option in this order is the one named in the message. --f-over-d and
    // --edge-angle are not listed, so without a diameter they give an empty result, not an error.
    const std::pair<const char*, bool> needing[] = {
        {"--cassegrain", !o.cassegrain.empty()},
        {"--blockage-diameter", o.blockage_diameter.has_value()},
        {"--surface-rms", o.surface_rms.has_value()},
        {"--sky-temperature", o.sky_temperature.has_value()},
        {"--ground-temperature", o.ground_temperature.has_value()},
        {"--receiver-temperature", o.receiver_temperature.has_value()},
        {"--dish-svg", !o.dish_svg.empty()},
        {"--best-gain", o.best_gain},
    };
    for (const auto& [name, given] : needing) {
      if (given) throw BadInput(say("%s: give it with --dish-diameter", name));
    }
    return std::nullopt;
  }
  if (!o.f_over_d && !o.edge_angle) {
    throw BadInput("--dish-diameter: give the dish's --f-over-d or --edge-angle too");
  }
  dish::DishRequest d;
  d.diameter = *o.dish_diameter / unit.per_inch;
  // The f/D wins when both are given; the edge angle is converted only in its absence.
  d.f_over_d = o.f_over_d ? *o.f_over_d : pattern::f_over_d_of(*o.edge_angle);
  if (!o.cassegrain.empty()) {
    if (o.cassegrain.size() != 2) {
      throw BadInput("--cassegrain: give the magnification and the subreflector's diameter, M,DS");
    }
    const double m = o.cassegrain[0], ds = o.cassegrain[1] / unit.per_inch;
    // The negated comparison refuses NaN as well as a magnification of exactly 1.
    if (!(m > 1)) {
      throw BadInput(say("--cassegrain: the magnification must be above 1 (a hyperboloid), not %g", m));
    }
    if (!(ds < d.diameter)) {
      throw BadInput(say("--cassegrain: the subreflector, %s, must be smaller than the dish, %s",
                         length_text(ds, unit).c_str(), length_text(d.diameter, unit).c_str()));
    }
    d.cassegrain = dish::Cassegrain{m, ds};
  }
  if (o.blockage_diameter) {
    d.blockage_diameter = *o.blockage_diameter / unit.per_inch;
    if (!(*d.blockage_diameter < d.diameter)) {
      throw BadInput(say("--blockage-diameter: the blockage, %s, must be smaller than the dish, %s",
                         length_text(*d.blockage_diameter, unit).c_str(), length_text(d.diameter, unit).c_str()));
    }
  }
  // Without the option the error is 0, which passes check_surface at a wavelength above 0.
  d.surface_rms = o.surface_rms.value_or(0) / unit.per_inch;
  d.noise.temperatures = {o.sky_temperature.value_or(dish::DEFAULT_SKY_TEMPERATURE),
                          o.ground_temperature.value_or(dish::DEFAULT_GROUND_TEMPERATURE)};
  // Stays empty when not given, unlike the two temperatures above, which fall back to defaults.
  d.noise.receiver_temperature = o.receiver_temperature;
  return d;
}

void check_blockage(const dish::DishRequest& asked, double feed_diameter, const pattern::Unit& unit) {
  // A blockage given by the user replaces the feed's and was already compared with the dish in
  // dish_spec, so the feed counts only without one. Equal diameters are refused.
  if (asked.blockage_diameter || feed_diameter < asked.diameter) return;
  throw BadInput(say(
      "--dish-diameter: the feed's outer aperture (its rim and wall), %s, is not smaller than the "
      "dish, %s: it would block all of it",
      length_text(feed_diameter, unit).c_str(), length_text(asked.diameter, unit).c_str()));
}

void check_surface(const dish::DishRequest& asked, double lambda, const pattern::Unit& unit) {
  // The limit itself is refused: at a shortest wavelength of 1 inch, 0.24 inch passes and 0.25
  // does not.
  if (asked.surface_rms < MAX_SURFACE_RMS_WAVELENGTHS * lambda) return;
  throw BadInput(say(
      "--surface-rms: %s is not below a quarter of the shortest wavelength of the run, %s, where "
      "Ruze's loss reaches 43 dB",
      length_text(asked.surface_rms, unit).c_str(),
      length_text(MAX_SURFACE_RMS_WAVELENGTHS * lambda, unit).c_str()));
}

void add_dish_columns(pattern::Record& r, const std::string& prefix, const dish::DishRequest& d, double blockage,
                      const pattern::Unit& u) {
  namespace names = pattern::names;
  const std::string& U = u.name;
  r.number(prefix + names::length("dish_diameter", U), d.diameter * u.per_inch, pattern::ROUND_TRIP_DIGITS, "");
  r.number(prefix + "dish_f_over_d", d.f_over_d, pattern::ROUND_TRIP_DIGITS, "");
  const std::string prime = "a prime-focus dish";
  std::optional<double> m, ds;
  // The comma puts both assignments under the if, so a prime-focus dish leaves both values empty.
  if (d.cassegrain) m = d.cassegrain->magnification, ds = d.cassegrain->subreflector_diameter * u.per_inch;
  r.number(prefix + "cassegrain_magnification", m, pattern::ROUND_TRIP_DIGITS, prime);
  r.number(prefix + names::length("subreflector_diameter", U), ds, pattern::ROUND_TRIP_DIGITS, prime);
  // The blockage is the caller's argument, not the request's optional field, which may be empty
  // when the feed does the blocking.
  r.number(prefix + names::length("blockage_diameter", U), blockage * u.per_inch, pattern::LENGTH_DIGITS, "");
}

}  // namespace qeldor::cli
