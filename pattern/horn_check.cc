/*
 * Compares a horn's computed pattern with the table routines and reports both. One
 * PatternAnalysis, built from a/lambda and S, serves the level loop and then the plane loop, while
 * the table routines run once beforehand in `real` arithmetic. HCWBW has to come before CHPCE,
 * which takes the be10 and bh10 it fills in. In the two-element arrays index 0 is the E plane and
 * 1 the H plane. Absent beamwidths stay empty and also raise a text flag.
 */
#include "pattern/horn_check.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "horn/beamwidth.h"
#include "horn/gain.h"
#include "horn/phase_centre.h"

namespace qeldor::pattern {

namespace {

constexpr double HALF_POWER_LEVEL = 3;   // the table level of HCWBW's first pair
constexpr double TENTH_POWER_LEVEL = 10; // and of its second pair
constexpr double FIT_LEVEL = 10;         // the default fit reaches this level
constexpr double HEMISPHERE = 90;        // degrees

const char* plane_name(int p) { return p == 0 ? "E plane" : "H plane"; }

template <typename... Args>
std::string say(const char* format, Args... args) {
  // snprintf cuts a longer message at 255 characters and still terminates it. The arguments pass
  // through C varargs, so their types must match the format exactly.
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// A NaN or infinite table result becomes empty here, so it is never scaled and raises a flag
// instead.
std::optional<double> value(real x) {
  if (!std::isfinite(x)) return std::nullopt;
  return double(x);
}

}  // namespace

HornCheck check_horn(const Horn& horn, const CheckOptions& options) {
  HornCheck c;
  c.horn = horn;
  c.lambda = C_INCH_GHZ / horn.f;
  // An infinite r makes this 0, the case of no phase error. For f = 10, a = 2, r = 10: lambda =
  // 1.180285 and S = 4 / 23.6057 = 0.169.
  c.s = horn.a * horn.a / (2 * c.lambda * horn.r);
  c.a_over_lambda = horn.a / c.lambda;
  c.edge_angle = options.edge_angle;
  const PatternAnalysis pattern(c.a_over_lambda, c.s);

  // The table model, in its own arithmetic.
  const real f = real(horn.f), a = real(horn.a), r = real(horn.r);
  real be3, bh3, be10, bh10, de, dh, gain;
  HCWBW(f, a, r, be3, bh3, be10, bh10);
  CHPCE(f, a, r, be10, de, bh10, dh);
  CHNGN(f, a, r, gain);

  for (double level : options.levels) {
    LevelCheck l;
    l.level = level;
    // A level other than the two of the tables is reached from the nearer of
    // them (on a log scale) by the square-root rule of level conversion.
    const bool from_half =
        std::abs(std::log(level / HALF_POWER_LEVEL)) <= std::abs(std::log(level / TENTH_POWER_LEVEL));
    // At 6 dB the log distances are 0.693 to 3 dB and 0.511 to 10 dB, so 10 dB is chosen and the
    // scale is sqrt(0.6) = 0.775.
    l.table_level = from_half ? HALF_POWER_LEVEL : TENTH_POWER_LEVEL;
    const double scale = std::sqrt(level / l.table_level);
    const std::optional<double> table[2] = {value(from_half ? be3 : be10), value(from_half ? bh3 : bh10)};
    for (int p = 0; p < 2; ++p) {
      const std::optional<double> half = pattern.half_angle(p == 0 ? Plane::e : Plane::h, level);
      if (half) l.pattern[p] = 2 * *half;
      if (table[p]) l.table[p] = *table[p] * scale;
      if (!half) {
        c.flags.push_back(say("%s: the pattern does not fall %g dB below its peak within 90 degrees.",
                              plane_name(p), level));
      }
      if (!table[p]) {
        c.flags.push_back(say("%s: the table model has no %g dB beamwidth for this horn.",
                              plane_name(p), level));
      }
    }
    c.levels.push_back(l);
  }

  for (int p = 0; p < 2; ++p) {
    const Plane plane = p == 0 ? Plane::e : Plane::h;
    PlaneCheck& q = c.planes[p];
    q.peak_angle = pattern.peak_angle(plane);
    q.peak_over_axis_db = pattern.peak_over_axis_db(plane);
    // A caller's angle wins over the -10 dB half-angle, and the hemisphere remains when neither
    // exists. Only the half-angle case sets fit_angle_from_level.
    double fit_angle = HEMISPHERE;
    if (options.fit_angle) {
      fit_angle = *options.fit_angle;
    } else if (const std::optional<double> half = pattern.half_angle(plane, FIT_LEVEL)) {
      fit_angle = *half;
      q.fit_angle_from_level = true;
    }
    q.fit = pattern.fit_phase_centre(plane, fit_angle);
    q.table_phase_centre = p == 0 ? de : dh;
    if (options.edge_angle) q.edge_level = pattern.level_db(plane, *options.edge_angle);
    if (q.peak_over_axis_db > PEAK_OFF_AXIS_DB) {
      c.flags.push_back(say("%s: the beam peak is off the axis, at %.2f degrees and %.3f dB above "
                            "the axis; levels are measured from the peak.",
                            plane_name(p), q.peak_angle, q.peak_over_axis_db));
    }
  }

  c.directivity_dbi = 10 * std::log10(pattern.directivity());
  c.table_gain_db = gain;

  if (c.s > TABLE_S_MAX) {
    // Placed in front of the flags already raised, because it qualifies all the table values.
    c.flags.insert(c.flags.begin(),
                   say("S = %.4f is above 0.72, the last row of the universal tables: the table "
                       "values are extrapolated.",
                       c.s));
  }
  // With k = 2 pi / lambda, chi/k measured in wavelengths is chi / (2 pi), directly comparable
  // with a/lambda.
  const double cutoff = CHI / (2 * std::numbers::pi);
  if (c.a_over_lambda < cutoff) {
    c.flags.push_back(say("The aperture radius, %.4f wavelengths, is below the TE11 cut-off radius "
                          "chi/k = %.4f wavelengths.",
                          c.a_over_lambda, cutoff));
  }
  return c;
}

}  // namespace qeldor::pattern
