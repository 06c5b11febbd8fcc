// What qeldor-pattern accepts, so that every accepted input ends within a
// few seconds on one core and every figure it writes has a sensible size.
// Values outside are refused before any work, with the range in the message.
#pragma once

#include <cstddef>

namespace qeldor::pattern {

// Frequencies, GHz: 1 MHz to 10 THz.
inline constexpr double MIN_FREQUENCY_GHZ = 1e-3;
inline constexpr double MAX_FREQUENCY_GHZ = 1e4;
// The largest aperture radius in wavelengths: the pattern's work grows with
// its square, and a conical horn this large has a half-power beam of about
// 0.6 degree and some 50 dBi of directivity.
inline constexpr double MAX_APERTURE_WAVELENGTHS = 50;
// The longest slant radius in wavelengths: beyond it the aperture is flat to
// a millionth of a cycle.
inline constexpr double MAX_SLANT_WAVELENGTHS = 1e6;
// Pattern levels: cli/levels.h, the same for both checking programs.
// Design beamwidths, degrees: below 0.1 no horn within the aperture limit
// comes close; a full beamwidth is below 180.
inline constexpr double MIN_BEAMWIDTH_DEG = 0.1;
inline constexpr double MAX_BEAMWIDTH_DEG = 180;
// Phase deviations of a design, cycles: the range that qeldor offers.
inline constexpr double MAX_S_CYCLES = 1;
inline constexpr long MAX_DESIGN_ROWS = 101;
// With --best-efficiency each row scans its aperture radius: 11 rows of horns
// of some 50 wavelengths (an edge angle of 1 degree) took 6.8 s (loaded).
inline constexpr long MAX_BEST_EFFICIENCY_ROWS = 21;
// The bottom of the plot's level axis, dB below the peak.
inline constexpr double MIN_FLOOR_DB = 10;
inline constexpr double MAX_FLOOR_DB = 120;
// The work of a run of `analyse`, as milliseconds on one core, at most
// MAX_RUN_MILLISECONDS in all.  One horn costs a part that grows with the
// levels asked for and a part that grows as (a / lambda)^2 (the aperture
// integrals at more points of u), each more with a given fit angle (the
// phase centre fitted over a wider cone).  Measured per horn: 0.53 ms at
// 0.42 wavelengths with 2 levels, 0.90 ms with 10 levels fitted to 90
// degrees; 20 and 25.6 ms at 49 wavelengths.  The cut of --csv and --svg,
// of one horn, is bounded by the longest sweep of angles: 94,737 angles of
// a 49-wavelength horn took 1.8 s.
inline constexpr double MAX_RUN_MILLISECONDS = 2500;
inline constexpr long MAX_HORNS = 10000;

inline double horn_milliseconds(double a_over_lambda, std::size_t levels, bool fit_angle_given) {
  const double fit = fit_angle_given ? 1.3 : 1;
  const double l = static_cast<double>(levels);
  return fit * (0.35 * (1 + 0.1 * l) + 0.0085 * a_over_lambda * a_over_lambda * (1 + 0.03 * l));
}

// The feed figures of one horn (with an edge angle) add the figures at that
// angle and the scan for the best one, growing as a / lambda (the rule's
// panels over the sphere): measured 20 ms at 2 wavelengths, 90 ms at 10,
// 520 ms at 50.
inline double feed_milliseconds(double a_over_lambda) { return 15 + 11 * a_over_lambda; }

}  // namespace qeldor::pattern
