#include "horn/gain.h"

#include <cmath>
#include <limits>

#include "horn/constants.h"

namespace qeldor {

namespace {

// Loss of on-axis gain (dB) of the TE11 aperture with a quadratic phase
// error of S cycles at the rim, relative to a uniformly illuminated aperture
// of the same radius; entry k belongs to S = 0.02 k.
constexpr real LOSS[41] = {
    0.774f, 0.779f, 0.795f, 0.821f, 0.858f, 0.905f, 0.963f, 1.032f, 1.112f,
    1.203f, 1.304f, 1.417f, 1.541f, 1.677f, 1.824f, 1.983f, 2.154f, 2.337f,
    2.533f, 2.742f, 2.963f, 3.199f, 3.447f, 3.710f, 3.988f, 4.280f, 4.588f,
    4.912f, 5.252f, 5.607f, 5.983f, 6.375f, 6.786f, 7.216f, 7.665f, 8.134f,
    8.623f, 9.133f, 9.662f, 10.211f, 10.777f};

constexpr real LOSS_STEP = 0.02f;   // S between loss-table entries, cycles
constexpr real INDEX_NUDGE = 1.1f;  // 1 for counting from 1, 0.1 to take an S
                                    // just below a grid point as on it
constexpr int LAST_WINDOW = 39;     // highest first entry of a three-entry window,
                                    // counting from 1
// The speed of light over 2 pi, 11.80285 / 2 pi to seven digits, inches
// times GHz: a f / this = 2 pi a / lambda.
constexpr real C_OVER_TWO_PI = 1.878482f;

}  // namespace

void CHNGN(const real& F, const real& A, const real& R, real& G) {
  const real lam = real(wide(TABLE_C_INCH_GHZ) / F);
  const real S = real(wide(A) * A / (2 * wide(lam) * R));
  if (!std::isfinite(S)) {
    G = std::numeric_limits<real>::quiet_NaN();
    return;
  }
  // Clamp before the conversion so that only the table's entries are read.
  wide position = wide(S) / LOSS_STEP + INDEX_NUDGE;
  if (position < 1) position = 1;
  if (position > LAST_WINDOW) position = LAST_WINDOW;
  const int I = int(position);

  real X[3];
  real Y[3];
  for (int j = 0; j < 3; ++j) {
    const int k = I + j - 1;  // entry I + j in the counting from 1, at S = 0.02 k
    X[j] = real(wide(k) * LOSS_STEP);
    Y[j] = LOSS[k];
  }
  real loss = 0;
  for (int j = 0; j < 3; ++j) {
    real product = 1;
    for (int l = 0; l < 3; ++l) {
      if (l == j) continue;
      product = real(product * ((wide(S) - X[l]) / (wide(X[j]) - X[l])));
    }
    loss = real(loss + wide(Y[j]) * product);
  }
  G = real(GAIN_DB_PER_NEPER * std::log(wide(A) * F / C_OVER_TWO_PI) - loss);
}

}  // namespace qeldor
