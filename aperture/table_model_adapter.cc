#include "aperture/table_model_adapter.h"

#include <cmath>

#include "horn/beamwidth.h"
#include "horn/constants.h"
#include "horn/design.h"
#include "horn/gain.h"
#include "horn/phase_centre.h"

namespace qeldor::pattern {

namespace {

std::optional<double> value(real x) {
  if (!std::isfinite(x)) return std::nullopt;
  return double(x);
}

}  // namespace

int table_level_index(double level) {
  return std::abs(std::log(level / QELDOR_LEVEL_DB[0])) <= std::abs(std::log(level / QELDOR_LEVEL_DB[1])) ? 1 : 2;
}

TableModelHorn table_model_horn(double f, double a, double r) {
  const real F = real(f), A = real(a), R = real(r);
  real be3, bh3, be10, bh10, de, dh, gain;
  HCWBW(F, A, R, be3, bh3, be10, bh10);
  CHPCE(F, A, R, be10, de, bh10, dh);
  CHNGN(F, A, R, gain);
  TableModelHorn t;
  t.beamwidth[0][0] = value(be3);
  t.beamwidth[0][1] = value(bh3);
  t.beamwidth[1][0] = value(be10);
  t.beamwidth[1][1] = value(bh10);
  t.phase_centre[0] = value(de);
  t.phase_centre[1] = value(dh);
  t.gain_db = value(gain);
  return t;
}

std::optional<double> table_beamwidth(const TableModelHorn& horn, double level, int p) {
  const int k = table_level_index(level) - 1;
  const std::optional<double> bw = horn.beamwidth[k][p];
  if (!bw) return std::nullopt;
  return *bw * std::sqrt(level / TABLE_LEVEL_DB[k]);
}

TableModelDesign table_model_design(double f, double beamwidth, double level, DesignPlane plane, double s) {
  const int lidx = table_level_index(level);
  const double table_level = QELDOR_LEVEL_DB[lidx - 1];
  const int plane_index = static_cast<int>(plane);
  const real F = real(f);
  const real lam = real(wide(C_INCH_GHZ) / F);
  const real sr = real(s);
  const real bw = real(wide(real(beamwidth)) * std::sqrt(wide(real(table_level)) / real(level)));
  real al;
  CHBWD(sr, al, bw, lidx, plane_index);
  const real a = real(wide(lam) * al);
  const real r = real(wide(lam) * (wide(al) * al) / (2 * wide(sr)));
  return {a, r};
}

}  // namespace qeldor::pattern
