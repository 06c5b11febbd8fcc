/*
 * Turns a pipe's radius into its TE11 and TM01 cut-off frequencies and warns when a frequency
 * comes close to either. Both cut-offs go as one over the radius, so a wider pipe moves a given
 * frequency away from TE11's and towards TM01's. The two tests are independent of each other, and
 * radii stay in inches except in the message text.
 */
#include "fullwave_program/feed.h"

#include <cmath>
#include <numbers>

#include "aperture/text.h"
#include "fullwave/te11_mode.h"
#include "numeric/physics.h"

namespace qeldor::fullwave {

namespace {

// A frequency less than this fraction above TE11's cut-off, or within this
// fraction below TM01's, is flagged.
constexpr double TE11_MARGIN = 0.10;
constexpr double TM01_MARGIN = 0.05;

}  // namespace

double te11_cut_off_ghz(double b) { return TE11_CHI * C_INCH_GHZ / (2 * std::numbers::pi * b); }
double tm01_cut_off_ghz(double b) { return TM01_CHI * C_INCH_GHZ / (2 * std::numbers::pi * b); }

std::vector<pattern::RowFlag> feed_flags(double b, double f, const pattern::Unit& unit) {
  using pattern::say;
  std::vector<pattern::RowFlag> flags;
  const double te11 = te11_cut_off_ghz(b), tm01 = tm01_cut_off_ghz(b);
  const std::string pipe = say("the feed pipe of radius %.4f %s", b * unit.per_inch, unit.name.c_str());
  if (f < te11 * (1 + TE11_MARGIN)) {
    // The guide wavelength over the free-space one: at 9 GHz over a cut-off of 8.6466 GHz it is
    // 3.60. The root falls to zero at cut-off, so f must lie above it.
    const double guide = 1 / std::sqrt(1 - (te11 / f) * (te11 / f));
    flags.push_back({"feed-near-te11-cut-off", "horn", "s11_fullwave_db",
                     say("%.4g GHz is %.1f %% above the TE11 cut-off of %s, %.4g GHz: the guide wavelength is %.2f "
                         "free-space wavelengths, and the throat's mismatch, and with it |S11|, grows steeply "
                         "toward cut-off; a wider feed pipe lowers it.",
                         f, 100 * (f / te11 - 1), pipe.c_str(), te11, guide)});
  }
  if (f > tm01 * (1 - TM01_MARGIN)) {
    flags.push_back({"feed-near-tm01-cut-off", "horn", "s11_fullwave_db",
                     say("%.4g GHz is within %.1f %% of the TM01 cut-off of %s, %.4g GHz: in a real feed any "
                         "asymmetry excites TM01 there, which this check (azimuthal order 1) cannot see; its |S11| "
                         "is that of a perfectly round feed.",
                         f, 100 * (1 - f / tm01), pipe.c_str(), tm01)});
  }
  return flags;
}

}  // namespace qeldor::fullwave
