/*
 * Runs the table model's response row and design row for one horn and hands the results back in
 * double. Inputs are converted to real first, so the work is done in that type. A new
 * ApertureTables is built on each call and dropped with it, so calls share no state.
 */
#include "aperture/table_model_adapter.h"

#include <cmath>

#include "horn/aperture_tables.h"
#include "horn/table_rows.h"

namespace qeldor::pattern {

namespace {

std::optional<double> value(real x) {
  if (!std::isfinite(x)) return std::nullopt;
  return double(x);
}

}  // namespace

int table_level_index(double level) {
  // Comparing logs puts the changeover at the geometric mean of the two levels: for 3 and 10 dB
  // that is sqrt(30), about 5.48 dB. A tie goes to 1.
  return std::abs(std::log(level / QELDOR_LEVEL_DB[0])) <= std::abs(std::log(level / QELDOR_LEVEL_DB[1])) ? 1 : 2;
}

TableModelHorn table_model_horn(double f, double a, double r) {
  ApertureTables tables;
  const HornResponse h = response_row(tables, real(f), real(a), real(r), STANDARD_LEVEL_DB);
  TableModelHorn t;
  t.beamwidth[0][0] = value(h.BE3);
  t.beamwidth[0][1] = value(h.BH3);
  t.beamwidth[1][0] = value(h.BE10);
  t.beamwidth[1][1] = value(h.BH10);
  t.phase_centre[0] = value(h.DE);
  t.phase_centre[1] = value(h.DH);
  t.gain_db = value(h.G);
  return t;
}

std::optional<double> table_beamwidth(const TableModelHorn& horn, double level, int p) {
  // The level index counts from 1, the array from 0.
  const int k = table_level_index(level) - 1;
  const std::optional<double> bw = horn.beamwidth[k][p];
  if (!bw) return std::nullopt;
  return *bw * std::sqrt(level / TABLE_LEVEL_DB[k]);
}

TableModelDesign table_model_design(double f, double beamwidth, double level, DesignPlane plane, double s) {
  ApertureTables tables;
  const DesignRow row = design_row(tables, real(f), real(beamwidth), real(level), table_level_index(level),
                                   static_cast<int>(plane), real(s));
  return {row.A, row.R};
}

}  // namespace qeldor::pattern
