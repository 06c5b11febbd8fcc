#include "horn/universal_tables.h"

#include <cmath>
#include <limits>

#include "numeric/lagrange.h"

namespace qeldor {

namespace {

constexpr int WINDOW = 3;                      // rows through which a column is read
constexpr int LAST_FIRST_ROW = TABLE_ROWS - 2;  // highest first row of a window

}  // namespace

TableWindow table_window(const real& S) {
  TableWindow W{};
  if (!std::isfinite(S)) return W;
  // Clamp before the conversion, so that every S reads rows of the tables.
  wide position = wide(S) / TABLE_STEP + 1;
  if (position < 1) position = 1;
  if (position > LAST_FIRST_ROW) position = LAST_FIRST_ROW;
  W.usable = true;
  W.row = int(position);
  for (int j = 0; j < WINDOW; ++j) {
    W.X[j] = real(wide(W.row + j - 1) * TABLE_STEP);
  }
  return W;
}

real table_lookup(const TableWindow& W, const real& S, const real* column) {
  if (!W.usable) return std::numeric_limits<real>::quiet_NaN();
  return ALGIP(S, W.X, column + (W.row - 1), WINDOW);
}

}  // namespace qeldor
