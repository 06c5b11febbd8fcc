/*
 * Computes table rows by chaining the horn routines. A design row first solves for the horn's
 * dimensions, then hands them to the response calculation that also serves a given horn, so both
 * kinds of row agree.
 */
#include "horn/table_rows.h"

#include <cmath>

#include "horn/beamwidth.h"
#include "horn/design.h"
#include "horn/gain.h"
#include "horn/phase_centre.h"

namespace qeldor {

namespace {

// A beamwidth at its standard level k (0 or 1) referred to `level`.
real at_level(const real& beamwidth, const real& level, const int k) {
  // At the standard level the ratio is 1; 30 degrees at 10 dB, referred to 12 dB, becomes 30
  // sqrt(1.2), about 32.9.
  return real(wide(beamwidth) * std::sqrt(wide(level) / STANDARD_LEVEL_DB[k]));
}

}  // namespace

DesignRow design_row(ApertureTables& tables, const real& F, const real& BW, const real& LEVEL,
                     const int& LIDX, const int& PLANE, const real& S) {
  DesignRow row;
  const real lam = real(wide(TABLE_C_INCH_GHZ) / F);
  // LIDX counts from 1, the array from 0.
  const real standard_beamwidth =
      real(wide(BW) * std::sqrt(wide(STANDARD_LEVEL_DB[LIDX - 1]) / LEVEL));
  CHBWD(S, row.AL, standard_beamwidth, LIDX, PLANE);
  // AL is in wavelengths, so one factor of lam gives inches; S = 0 makes R infinite, a flat
  // aperture phase.
  row.R = real(wide(lam) * (wide(row.AL) * row.AL) / (2 * wide(S)));
  row.A = real(wide(lam) * row.AL);
  row.response = response_row(tables, F, row.A, row.R, STANDARD_LEVEL_DB);
  return row;
}

HornResponse response_row(ApertureTables& tables, const real& F, const real& A, const real& R,
                          const real (&LEVELS)[STANDARD_LEVELS]) {
  HornResponse r;
  HCWBW(F, A, R, r.BE3, r.BH3, r.BE10, r.BH10);
  CHPCE(tables, F, A, R, r.BE10, r.DE, r.BH10, r.DH);
  r.BE3 = at_level(r.BE3, LEVELS[0], 0);
  r.BH3 = at_level(r.BH3, LEVELS[0], 0);
  r.BE10 = at_level(r.BE10, LEVELS[1], 1);
  r.BH10 = at_level(r.BH10, LEVELS[1], 1);
  CHNGN(F, A, R, r.G);
  return r;
}

}  // namespace qeldor
