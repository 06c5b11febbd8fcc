// The table model of `qeldor`, called in its own arithmetic, for the pattern
// program to set beside a horn's pattern: the four beamwidths, the two phase
// centres and the gain of a horn, the aperture that it designs for a
// beamwidth, and the rule that refers any level to the nearer of its two
// table levels.
#pragma once

#include <optional>

#include "horn/table_rows.h"

namespace qeldor::pattern {

// The levels of the universal tables, dB below the peak: half power, which
// the tables hold at 10 log10 2 = 3.01 dB, and one-tenth power.
inline constexpr double TABLE_LEVEL_DB[2] = {3.01, 10};
// The same levels as qeldor names them and refers a typed level to them
// (`STANDARD_LEVEL_DB`): its "3. dB" columns are the tables' 3.01 dB values.
inline constexpr double QELDOR_LEVEL_DB[2] = {STANDARD_LEVEL_DB[0], STANDARD_LEVEL_DB[1]};

enum class DesignPlane { e = 1, h = 2, average = 3 };  // the values of `PLANE`

// The table level, 1 (half power) or 2 (one-tenth power), that `level`
// (> 0) is referred to: the nearer on a log scale.  A beamwidth at `level`
// is referred to it by the square-root rule of level conversion.
int table_level_index(double level);

struct TableModelHorn {
  std::optional<double> beamwidth[2][2];  // [3 dB, 10 dB][E, H], degrees; empty without a value
  std::optional<double> phase_centre[2];  // E, H, inches behind the aperture
  std::optional<double> gain_db;
};

// The horn of aperture radius a and slant radius r (inches) at f GHz.
TableModelHorn table_model_horn(double f, double a, double r);

// The table model's full beamwidth of `horn` at `level` dB in plane p (0 E,
// 1 H), from the nearer table level at its own level, scale
// sqrt(level / TABLE_LEVEL_DB): at 3.01 dB the tables' half-power value.
std::optional<double> table_beamwidth(const TableModelHorn& horn, double level, int p);

struct TableModelDesign {
  double a = 0, r = 0;  // inches, as qeldor computes them; r infinite for S = 0
};

// The horn that `qeldor` designs for S (through the driver's steps): the
// design beamwidth referred to the nearer table level as qeldor refers it,
// scale sqrt(QELDOR_LEVEL_DB / level), CHBWD, a and R.
TableModelDesign table_model_design(double f, double beamwidth, double level, DesignPlane plane, double s);

}  // namespace qeldor::pattern
