// The universal beamwidth tables and their lookup.
//
// Each table gives, for the phase deviations S = 0, 0.04, ..., 0.72 cycles
// (row K holds S = 0.04 (K - 1)), the pattern variable u = k a sin(theta) at
// which the TE11 aperture factor with a quadratic phase error has fallen to
// half power (UE3, UH3) or to one-tenth power (UE10, UH10) in the E or H
// plane, relative to the axis.
//
// The lookup reads a column at S through the quadratic of three consecutive
// rows: the row at or just below S and the two above it, never beyond rows
// 17 to 19 at the top (so S > 0.72 extrapolates) nor rows 1 to 3 at the bottom
// (so a negative S extrapolates below S = 0).  An S that is not finite has no
// window: its lookup gives NaN and reads no row.
#pragma once

#include "numeric/precision.h"

namespace qeldor {

inline constexpr int TABLE_ROWS = 19;

// UE3: u where the E-plane pattern falls to half power, for S = 0 .. 0.72.
inline constexpr real UE3[TABLE_ROWS] = {
    1.61634f,  1.617532f, 1.621152f, 1.627347f, 1.636376f,
    1.648646f, 1.664746f, 1.685553f, 1.712353f, 1.747112f,
    1.792959f, 1.855236f, 1.94407f,  2.082324f, 2.343498f,
    3.432937f, 4.365573f, 4.811911f, 5.182586f};

// UH3: u where the H-plane pattern falls to half power, for S = 0 .. 0.72.
inline constexpr real UH3[TABLE_ROWS] = {
    2.037624f, 2.037992f, 2.039111f, 2.04103f,  2.043837f,
    2.047667f, 2.052705f, 2.059218f, 2.067569f, 2.078272f,
    2.092054f, 2.109957f, 2.133542f, 2.165214f, 2.208863f,
    2.271244f, 2.365251f, 2.519557f, 2.818097f};

// UE10: u where the E-plane pattern falls to one tenth power, for S = 0 .. 0.72.
inline constexpr real UE10[TABLE_ROWS] = {
    2.73138f,  2.736826f, 2.753659f, 2.783492f, 2.829594f,
    2.898245f, 3.002459f, 3.175743f, 3.572035f, 4.64228f,
    5.049207f, 5.313926f, 5.537539f, 5.755751f, 6.001219f,
    6.349974f, 7.696832f, 8.438896f, 8.851929f};

// UH10: u where the H-plane pattern falls to one tenth power, for S = 0 .. 0.72.
inline constexpr real UH10[TABLE_ROWS] = {
    3.518897f, 3.521088f, 3.527774f, 3.539311f, 3.556347f,
    3.579902f, 3.611537f, 3.653629f, 3.709881f, 3.786314f,
    3.893343f, 4.050459f, 4.296716f, 4.696241f, 5.217325f,
    5.687263f, 6.086282f, 6.462205f, 6.86721f};

// Phase deviation between two rows, cycles.
inline constexpr real TABLE_STEP = 0.04f;

// The three rows through which a column is read at one S: ROW is the first
// of them counted from 1 (1 to 17), X their phase deviations.  USABLE is
// false for an S that is not finite.
struct TableWindow {
  bool usable;
  int row;
  real X[3];
};

TableWindow table_window(const real& S);

// u at S in COLUMN (TABLE_ROWS values) through the window W found for S.
real table_lookup(const TableWindow& W, const real& S, const real* column);

}  // namespace qeldor
