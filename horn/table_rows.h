// The rows of the two tables of the console program, as values: a design row
// (the horn that has a design beamwidth at a phase deviation S, and what it
// radiates) and a frequency-response row (what a given horn radiates at a
// frequency).  Every value is computed and stored in the build's arithmetic,
// lengths in inches; the pattern integrals keep their values in the caller's
// `tables`.  The beamwidths at the two standard levels, half power (level
// index 1) and -10 dB (level index 2), are the E and H planes' BE3, BH3,
// BE10 and BH10.
#pragma once

#include "horn/aperture_tables.h"
#include "horn/constants.h"
#include "numeric/precision.h"

namespace qeldor {

// The standard levels of the universal tables, dB below the peak, by level
// index 1 and 2.
inline constexpr int STANDARD_LEVELS = 2;
inline constexpr real STANDARD_LEVEL_DB[STANDARD_LEVELS] = {HALF_POWER_DB, TENTH_POWER_DB};

// A given horn at one frequency: four beamwidths (degrees), the E- and
// H-plane phase-centre distances DE and DH (inches behind the aperture) and
// the gain G (dB).  A value the model cannot give is not a number.
struct HornResponse {
  real BE3, BH3, BE10, BH10;
  real DE, DH;
  real G;
};

// The design of the horn for the full beamwidth BW (degrees) at LEVEL dB,
// which stands in for the standard level LIDX (1 or 2), in plane PLANE
// (CHBWD's planes), at frequency F (GHz) and phase deviation S (cycles): its
// aperture AL in wavelengths, its aperture radius A and slant radius R, and
// its response at F at the standard levels.
struct DesignRow {
  real AL, A, R;
  HornResponse response;
};

// The design beamwidth is referred to the standard level by the square-root
// rule of level conversion, BW sqrt(standard / LEVEL); then CHBWD, a = lambda
// AL and R = lambda AL^2 / (2 S), and the response of that horn.
DesignRow design_row(ApertureTables& tables, const real& F, const real& BW, const real& LEVEL,
                     const int& LIDX, const int& PLANE, const real& S);

// The response of the horn of aperture radius A and slant radius R (inches)
// at frequency F (GHz), its beamwidths shown at LEVELS (dB below the peak),
// which stand in for the standard levels 1 and 2: the phase centres take the
// -10 dB beamwidths of the tables, and only then is each beamwidth referred
// from its standard level to its level in LEVELS by the square-root rule.  At
// the standard levels the beamwidths are the tables' own.
HornResponse response_row(ApertureTables& tables, const real& F, const real& A, const real& R,
                          const real (&LEVELS)[STANDARD_LEVELS]);

}  // namespace qeldor
