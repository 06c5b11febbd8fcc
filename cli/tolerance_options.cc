#include "cli/tolerance_options.h"

#include <algorithm>

#include "aperture/text.h"
#include "cli/number_checks.h"
#include "cli/user_error.h"

namespace qeldor::pattern {

namespace {

// A tolerance may be at most this part of the horn's smallest dimension.
constexpr double MOST_OF_SMALLEST = 0.25;

const char* option_suffix(Dimension d) { return dimension_key(d); }

}  // namespace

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
  for (Dimension d : ALL_DIMENSIONS) {
    const std::optional<double>& x = dimensions[static_cast<std::size_t>(d)];
    if (x && (!smallest || *x < *dimensions[static_cast<std::size_t>(*smallest)])) smallest = d;
  }
  for (Dimension d : ALL_DIMENSIONS) {
    const std::optional<double>& own = o.of[static_cast<std::size_t>(d)];
    const std::optional<double> given = own ? own : o.all;
    if (!given) continue;
    const std::string option = tolerance_option(o, d);
    if (!(*given > 0)) throw UserError(say("%s: must be above 0, not %g", option.c_str(), *given));
    t[d] = *given / u.per_inch;
    if (!smallest) continue;
    const double least = *dimensions[static_cast<std::size_t>(*smallest)];
    if (*t[d] > MOST_OF_SMALLEST * least) {
      throw UserError(say(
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
void add_tolerance_options(CLI::App& app, ToleranceOptions& t, const std::string& group) {
  app.add_option("--tolerance", t.all,
                 "The tolerance of every dimension (aperture, slant and feed radius, wall), in the length unit: each "
                 "figure's sensitivity to each, its worst-case and root-sum-square change, and with --keep the "
                 "tolerance that keeps it (the aperture model has no feed pipe or wall: not modelled there)")
      ->check(FINITE_POSITIVE)
      ->type_name("T")
      ->group(group);
  const std::pair<Dimension, const char*> own[] = {{Dimension::aperture, "aperture radius"},
                                                   {Dimension::slant, "slant radius"},
                                                   {Dimension::feed, "feed pipe's radius"},
                                                   {Dimension::wall, "wall's thickness"}};
  for (const auto& [d, words] : own) {
    app.add_option(std::string("--tolerance-") + dimension_key(d), t.of[static_cast<std::size_t>(d)],
                   std::string("The tolerance of the ") + words + ", in the length unit, in place of --tolerance")
        ->check(FINITE_POSITIVE)
        ->type_name("T")
        ->group(group);
  }
  app.add_option("--keep", t.keep,
                 "With a tolerance: the tolerance of every dimension that keeps each beamwidth within +-DEG degrees "
                 "(worst case)")
      ->check(FINITE_POSITIVE)
      ->type_name("DEG")
      ->group(group);
  app.add_option("--keep-taper", t.keep_taper,
                 "With a tolerance and --f-over-d or --edge-angle: the tolerance that keeps each edge taper within "
                 "+-DB dB (worst case)")
      ->check(FINITE_POSITIVE)
      ->type_name("DB")
      ->group(group);
}

KeepBands bands_of(const ToleranceOptions& o, bool reflector) {
  if ((o.keep || o.keep_taper) && !o.given()) {
    throw UserError(std::string(o.keep ? "--keep" : "--keep-taper") +
                    ": give it with --tolerance or a --tolerance-DIMENSION, whose sensitivities it is judged by");
  }
  if (o.keep_taper && !reflector) {
    throw UserError("--keep-taper: give it with --f-over-d or --edge-angle, whose edge taper it keeps");
  }
  for (const auto& [band, name] : {std::pair{o.keep, "--keep"}, std::pair{o.keep_taper, "--keep-taper"}}) {
    if (band && !(*band > 0)) throw UserError(say("%s: must be above 0, not %g", name, *band));
  }
  return {o.keep, o.keep_taper};
}

}  // namespace qeldor::pattern
