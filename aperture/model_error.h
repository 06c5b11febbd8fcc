// How far the aperture model's beamwidths are from full-wave checks of the
// same horns: the table of docs/full-wave-check.md ("Where the aperture
// model can be trusted"), by aperture radius in wavelengths, S, plane and
// level.  For a horn of a given size and S the expected error is the range
// of the measured errors at the checked sizes next to it and, at each, the
// checked S next to its S.
#pragma once

#include <optional>

namespace qeldor::pattern {

struct ErrorRange {
  double low = 0, high = 0;          // aperture model minus full-wave, degrees
  double size_low = 0, size_high = 0;  // the checked aperture radii it comes from, wavelengths
  double level = 0;                  // the checked level it comes from, dB (3 or 10)
};

// The aperture model's error in the full beamwidth of `plane` (0 E, 1 H) at
// `level` dB (the nearer of the checked 3 and 10 dB) for an aperture radius
// of `a_over_lambda` wavelengths and a phase deviation of `s` cycles: from
// the checked values that bracket them, or the nearest outside the checked
// range.
ErrorRange aperture_beamwidth_error(double a_over_lambda, double s, int plane, double level);

}  // namespace qeldor::pattern
