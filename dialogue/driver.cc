#include "dialogue/driver.h"

#include <cmath>
#include <limits>
#include <string>

#include "dialogue/layouts.h"
#include "horn/beamwidth.h"
#include "horn/constants.h"
#include "horn/design.h"
#include "horn/gain.h"
#include "horn/phase_centre.h"

namespace qeldor {

namespace {

// Length factor and label of the user's unit, by UNITS = 1 (centimetres)
// and 2 (inches): lengths shown are inches times the factor.
constexpr real UFAC[2] = {2.54f, 1.0f};
const char* const ULAB[2] = {" cm ", " in."};

// Standard pattern levels in dB: E plane at level index 1 and 2, then H
// plane at level index 1 and 2.
constexpr real STDLEV[4] = {HALF_POWER_DB, TENTH_POWER_DB, HALF_POWER_DB, TENTH_POWER_DB};

// Added to the number of steps of a sweep so that a stop value up to 0.4
// step short of a row still gets that row.
constexpr real OFFSET = 1.4f;

// The first row count that a 32-bit signed row index cannot hold.
constexpr wide TOO_MANY_ROWS = -wide(std::numeric_limits<int>::min());  // 2^31

// Start, stop and step of a sweep.
struct Sweep {
  real start, stop, step;
};

// Everything the dialogue holds for the whole run; every number starts at
// zero and keeps its last value, so that an answer that leaves a value
// unread keeps the previous one.
struct Dialogue {
  int UNITS;
  int LIDX;
  int PLANE;
  real LEVELS[4];
  bool banner_written;
  real frequency;   // design frequency, GHz
  real beamwidth;   // design beamwidth, degrees at the typed level
  real level;       // typed level, dB below the peak
  real wavelength;  // design wavelength, inches
  Sweep phase;      // phase-deviation sweep, cycles
  real S;   // phase deviation of the row, cycles
  real AL;  // aperture radius in wavelengths
  real A, R;  // aperture and slant radius, inches
  real BE3, BH3, BE10, BH10;  // beamwidths at level 1 and 2, degrees
  real DE, DH;  // phase-centre distances, inches
  real G;       // gain, dB
  Sweep frequencies;  // frequency sweep, GHz
  real f;  // row frequency, GHz
};

// The row count of a sweep: true with n (0 for none) when it fits a 32-bit
// signed integer, false when it is too large or not a number.
bool row_count(real start, real stop, real step, int& n) {
  const wide q = (wide(stop) - start) / step + wide(OFFSET);
  if (!(q < TOO_MANY_ROWS)) return false;
  n = q < 1 ? 0 : int(q);
  return true;
}

real unit_factor(const Dialogue& d) { return UFAC[d.UNITS - 1]; }

real in_user_unit(real inches, const Dialogue& d) {
  return real(wide(inches) * unit_factor(d));
}

// ask-units; false when the run ends.
bool ask_units(Io& io, Dialogue& d) {
  for (;;) {
    io.to_console(PROMPT_UNITS);
    io.read({&d.UNITS});
    if (d.UNITS == 0) return false;
    if (d.UNITS == 1 || d.UNITS == 2) return true;
    io.to_console(NOTICE_UNITS);
  }
}

// ask-design to ask-plane, with the banner and the title; false when the
// run ends.
bool ask_design(Io& io, Dialogue& d) {
  io.to_console(PROMPT_FREQ_BW);
  io.read({&d.frequency, &d.beamwidth});
  if (d.frequency <= 0) return false;
  d.wavelength = real(wide(C_INCH_GHZ) / d.frequency);

  for (;;) {
    io.to_console(PROMPT_LEVEL);
    io.read({&d.level});
    if (d.level > 0) break;
    io.to_console(NOTICE_LEVEL);
  }
  d.LIDX = 0;
  for (int k = 1; k <= 2; ++k)
    if (d.level == STDLEV[k - 1]) d.LIDX = k;
  if (d.LIDX == 0) {
    for (;;) {
      io.to_console(PROMPT_LEVEL_CHOICE(STDLEV[0], STDLEV[1]));
      io.read({&d.LIDX});
      if (d.LIDX == 1 || d.LIDX == 2) break;
      io.to_console(NOTICE_LEVEL_CHOICE);
    }
  }
  for (int k = 0; k < 4; ++k) d.LEVELS[k] = STDLEV[k];

  io.to_console(PROMPT_PLANE);
  io.read({&d.PLANE});
  if (!d.banner_written) {
    io.to_report(REPORT_BANNER);
    io.to_report(REPORT_CODE_LINE);
    d.banner_written = true;
  }
  io.to_report(DESIGN_TITLE(d.frequency, d.beamwidth, d.level));
  d.LEVELS[d.LIDX - 1] = d.level;
  d.LEVELS[d.LIDX + 1] = d.level;
  return true;
}

// ask-phase-sweep and ask-frequency-sweep: the sweep's prompt until its row
// count fits; false on a step of 0 (the dialogue backs out one level),
// otherwise true with the row count.
bool ask_sweep(Io& io, const Layout& prompt, Sweep& sweep, int& n) {
  for (;;) {
    io.to_console(prompt);
    io.read({&sweep.start, &sweep.stop, &sweep.step});
    if (sweep.step == 0) return false;
    if (row_count(sweep.start, sweep.stop, sweep.step, n)) return true;
    io.to_console(NOTICE_ROWS);
  }
}

void design_table(Io& io, Dialogue& d, int n) {
  io.to_console(DESIGN_HEAD);
  io.to_report(DESIGN_HEAD);
  for (int i = 0; i < n; ++i) {
    d.S = real(wide(i) * d.phase.step + d.phase.start);
    // The design beamwidth referred to the standard level it stands in for.
    const real standard_beamwidth = real(
        wide(d.beamwidth) *
        std::sqrt(wide(STDLEV[d.LIDX - 1]) / d.LEVELS[d.LIDX - 1]));
    CHBWD(d.S, d.AL, standard_beamwidth, d.LIDX, d.PLANE);
    d.R = real(wide(d.wavelength) * (wide(d.AL) * d.AL) / (2 * wide(d.S)));
    d.A = real(wide(d.wavelength) * d.AL);
    HCWBW(d.frequency, d.A, d.R, d.BE3, d.BH3, d.BE10, d.BH10);
    CHPCE(d.frequency, d.A, d.R, d.BE10, d.DE, d.BH10, d.DH);
    CHNGN(d.frequency, d.A, d.R, d.G);
    const Layout row = DESIGN_ROW(d.S, in_user_unit(d.A, d), in_user_unit(d.R, d), d.G,
                                  in_user_unit(d.DE, d), in_user_unit(d.DH, d));
    io.to_report(row);
    io.to_console(row);
  }
}

// ask-aperture; false on an aperture of 0 or less (a new phase sweep).
bool ask_aperture(Io& io, Dialogue& d) {
  io.to_console(PROMPT_APERTURE);
  io.read({&d.A, &d.R});
  if (d.A <= 0) return false;
  d.A = real(wide(d.A) / unit_factor(d));
  d.R = real(wide(d.R) / unit_factor(d));
  return true;
}

void response_table(Io& io, Dialogue& d, int n) {
  io.to_report(RESPONSE_TITLE(in_user_unit(d.A, d), ULAB[d.UNITS - 1], in_user_unit(d.R, d)));
  const Layout head = RESPONSE_HEAD(d.LEVELS);
  io.to_console(head);
  io.to_report(head);
  for (int i = 0; i < n; ++i) {
    d.f = real(wide(i) * d.frequencies.step + d.frequencies.start);
    HCWBW(d.f, d.A, d.R, d.BE3, d.BH3, d.BE10, d.BH10);
    CHPCE(d.f, d.A, d.R, d.BE10, d.DE, d.BH10, d.DH);
    // The phase centres take the table's level-2 beamwidths; only then are
    // the beamwidths of the substituted level converted to the typed level.
    if (d.LIDX == 1) {
      d.BE3 = real(wide(d.BE3) * std::sqrt(wide(d.LEVELS[0]) / STDLEV[0]));
      d.BH3 = real(wide(d.BH3) * std::sqrt(wide(d.LEVELS[0]) / STDLEV[0]));
    } else if (d.LIDX == 2) {
      d.BE10 = real(wide(d.BE10) * std::sqrt(wide(d.LEVELS[1]) / STDLEV[1]));
      d.BH10 = real(wide(d.BH10) * std::sqrt(wide(d.LEVELS[1]) / STDLEV[1]));
    }
    CHNGN(d.f, d.A, d.R, d.G);
    const Layout row = RESPONSE_ROW(d.f, d.BE3, d.BE10, in_user_unit(d.DE, d), d.BH3,
                                    d.BH10, in_user_unit(d.DH, d), d.G);
    io.to_report(row);
    io.to_console(row);
  }
}

}  // namespace

void QELDOR(Io& io) {
  Dialogue d{};
  io.to_console(GREETING);
  io.to_console(PROMPT_FILE);
  io.open_report(io.read_file_name());
  if (ask_units(io, d)) {
    while (ask_design(io, d)) {
      int n = 0;
      while (ask_sweep(io, PROMPT_PHASE_SWEEP, d.phase, n)) {
        design_table(io, d, n);
        while (ask_aperture(io, d)) {
          if (ask_sweep(io, PROMPT_FREQ_SWEEP, d.frequencies, n)) response_table(io, d, n);
        }
      }
    }
  }
  if constexpr (!single_build) io.to_console(STOP_LINE);
}

}  // namespace qeldor
