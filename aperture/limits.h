// What qeldor-pattern accepts, so that every accepted input ends within a
// few seconds on one core and every figure it writes has a sensible size.
// Values outside are refused before any work, with the range in the message.
#pragma once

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
// Pattern levels, dB below the peak: a horn's pattern shows nothing useful
// below -60 dB, where its side lobes and nulls lie.
inline constexpr double MAX_LEVEL_DB = 60;
inline constexpr int MAX_LEVELS = 10;
// Design beamwidths, degrees: below 0.1 no horn within the aperture limit
// comes close; a full beamwidth is below 180.
inline constexpr double MIN_BEAMWIDTH_DEG = 0.1;
inline constexpr double MAX_BEAMWIDTH_DEG = 180;
// Phase deviations of a design, cycles: the range that qeldor offers.
inline constexpr double MAX_S_CYCLES = 1;
inline constexpr long MAX_DESIGN_ROWS = 101;
// The bottom of the plot's level axis, dB below the peak.
inline constexpr double MIN_FLOOR_DB = 10;
inline constexpr double MAX_FLOOR_DB = 120;
// The work of one analysed horn grows as (a / lambda + 2)^2; a run may do
// this much in all: one horn of 100 wavelengths about twice over, or
// several hundred ordinary horns.
inline constexpr double WORK_BUDGET = 25000;
inline constexpr long MAX_HORNS = 10000;

// The work of one analysed horn of a / lambda, in the units of WORK_BUDGET.
inline double horn_work(double a_over_lambda) { return (a_over_lambda + 2) * (a_over_lambda + 2); }

}  // namespace qeldor::pattern
