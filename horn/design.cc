#include "horn/design.h"

#include <cmath>
#include <limits>

#include "horn/constants.h"
#include "horn/universal_tables.h"

namespace qeldor {

namespace {

constexpr int H_PLANE = 2;        // PLANE of the H plane
constexpr int AVERAGE_PLANE = 3;  // PLANE of the average of the E and H planes

}  // namespace

void CHBWD(const real& S, real& AL, const real& BW, const int& LIDX,
           const int& PLANE) {
  if (LIDX != 1 && LIDX != 2) {
    AL = std::numeric_limits<real>::quiet_NaN();
    return;
  }
  const bool half_power = LIDX == 1;

  // Widen the design angle so that the aperture factor alone, read from the
  // tables, leaves room for the obliquity loss taken at the design half-angle.
  const real theta = real(wide(BW) * RADIAN_PER_DEGREE / 2);
  const real OB = real(-wide(LEVEL_DB_PER_NEPER) * std::log((1 + std::cos(wide(theta))) / 2));
  const real L = half_power ? DESIGN_HALF_POWER_DB : TENTH_POWER_DB;
  const real g = real(std::sqrt((wide(OB) + L) / L));
  const real BWa = real(wide(g) * BW);

  const real* E = half_power ? UE3 : UE10;
  const real* H = half_power ? UH3 : UH10;
  real mean[TABLE_ROWS];
  const real* column = E;
  if (PLANE == H_PLANE) {
    column = H;
  } else if (PLANE == AVERAGE_PLANE) {
    for (int k = 0; k < TABLE_ROWS; ++k) mean[k] = real((wide(E[k]) + H[k]) / 2);
    column = mean;
  }
  const real u = table_lookup(table_window(S), S, column);

  AL = real(wide(u) / (BEAM_TWO_PI * std::sin(wide(BWa) * RADIAN_PER_DEGREE / 2)));
}

}  // namespace qeldor
