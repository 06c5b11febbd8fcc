#include "dialogue/driver.h"

#include <cmath>
#include <limits>
#include <string>

#include "dialogue/layouts.h"
#include "horn/aperture_tables.h"
#include "horn/table_rows.h"

namespace qeldor {

namespace {

// Length factor and label of the user's unit, by UNITS = 1 (centimetres)
// and 2 (inches): lengths shown are inches times the factor.
constexpr real UFAC[2] = {2.54f, 1.0f};
const char* const ULAB[2] = {" cm ", " in."};

// Standard pattern levels in dB: E plane at level index 1 and 2, then H
// plane at level index 1 and 2.
constexpr real STDLEV[4] = {STANDARD_LEVEL_DB[0], STANDARD_LEVEL_DB[1], STANDARD_LEVEL_DB[0],
                            STANDARD_LEVEL_DB[1]};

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
// unread keeps the previous one.  The pattern integrals keep their values in
// `tables` from one row to the next.
struct Dialogue {
  ApertureTables tables;
  int UNITS;
  int LIDX;
  int PLANE;
  real LEVELS[4];
  bool banner_written;
  real frequency;   // design frequency, GHz
  real beamwidth;   // design beamwidth, degrees at the typed level
  real level;       // typed level, dB below the peak
  Sweep phase;      // phase-deviation sweep, cycles
  real S;     // phase deviation of the row, cycles
  real A, R;  // aperture and slant radius, inches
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

// The units, asked until they are 1 or 2; false on 0, which ends the run.
bool ask_units(Io& io, Dialogue& d) {
  for (;;) {
    io.to_console(PROMPT_UNITS);
    io.read({&d.UNITS});
    if (d.UNITS == 0) return false;
    if (d.UNITS == 1 || d.UNITS == 2) return true;
    io.to_console(NOTICE_UNITS);
  }
}

// The design frequency and beamwidth, the level (and the standard level a
// typed one stands in for) and the plane, then the banner and the title;
// false on a frequency of 0 or less, which ends the run.
bool ask_design(Io& io, Dialogue& d) {
  io.to_console(PROMPT_FREQ_BW);
  io.read({&d.frequency, &d.beamwidth});
  if (d.frequency <= 0) return false;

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

// The phase-deviation or the frequency sweep: the sweep's prompt until its row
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
    const DesignRow row_values =
        design_row(d.tables, d.frequency, d.beamwidth, d.level, d.LIDX, d.PLANE, d.S);
    d.A = row_values.A;
    d.R = row_values.R;
    const HornResponse& r = row_values.response;
    const Layout row = DESIGN_ROW(d.S, in_user_unit(d.A, d), in_user_unit(d.R, d), r.G,
                                  in_user_unit(r.DE, d), in_user_unit(r.DH, d));
    io.to_report(row);
    io.to_console(row);
  }
}

// The aperture and slant radius of a given horn; false on an aperture of 0
// or less (a new phase sweep).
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
    const HornResponse r = response_row(d.tables, d.f, d.A, d.R, {d.LEVELS[0], d.LEVELS[1]});
    const Layout row = RESPONSE_ROW(d.f, r.BE3, r.BE10, in_user_unit(r.DE, d), r.BH3, r.BH10,
                                    in_user_unit(r.DH, d), r.G);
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
