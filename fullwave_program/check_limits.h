// What qeldor-fullwave accepts of a check, the same for a check of one horn
// and for the checks of a design, so that every accepted input ends in a
// bounded time (the limits of the runs' options are those of their rows in
// cli/option_table.cc).
#pragma once

namespace qeldor::fullwave {

// a / lambda at the highest frequency.
inline constexpr double MAX_APERTURE_WAVELENGTHS = 40;
// R / lambda at the highest frequency: a cone this long is flat in phase to
// 0.02 cycle at 40 wavelengths, and its grid stays far inside the range of
// the grid's indices at every resolution.
inline constexpr double MAX_SLANT_WAVELENGTHS = 1e4;
// The estimated time of a whole check on one core above which it needs
// --allow-long, and the most it may take even so (a weekend).
inline constexpr double LONG_CHECK_SECONDS = 3600;
inline constexpr double MAX_CHECK_SECONDS = 72 * 3600;

}  // namespace qeldor::fullwave
