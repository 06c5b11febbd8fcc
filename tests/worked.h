// Design rows and frequency-response rows worked out in double precision
// from the horn model's formulas, for the end-to-end tests to hold the
// programs' rows against: the universal tables read through their
// quadratic, the beamwidths and the design with their constants in closed
// form, the gain loss of the aperture efficiency rounded to the loss
// table's three decimals, and the phase centres from the phase of the
// aperture factor at the five sample angles.  Each value carries the
// tolerance of its field: one unit of the field's last place (the single
// build may round the last digit the other way) and 1e-5 of the value.
#pragma once

#include <string>
#include <vector>

#include "tests/text.h"

namespace qeldor::session::worked {

// A design as typed: frequency (GHz), beamwidth (degrees) at the typed
// level (dB), the standard level it stands for (1 half power, 2 -10 dB) and
// the design plane (1 E, 2 H, 3 average).
struct Design {
  double frequency, beamwidth, level;
  int LIDX, plane;
};

// The values of the DESIGN_ROW for the phase deviation S, lengths in the
// unit of the factor (2.54 centimetres, 1 inches); S is shown as `S_text`.
std::vector<Value> design_row(const Design& d, double S, const std::string& S_text,
                              double unit = 1);

// The values of the RESPONSE_ROW of a horn of aperture radius a and slant
// radius R (inches) at frequency f, the typed level standing for LIDX (0:
// the standard levels), lengths in the unit of the factor; f is shown as
// `f_text`.
std::vector<Value> response_row(double f, const std::string& f_text, double a, double R,
                                double level = 0, int LIDX = 0, double unit = 1);

}  // namespace qeldor::session::worked
