#include "fullwave_program/report.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "aperture/feed_efficiency.h"
#include "aperture/horn_analysis.h"
#include "aperture/reference_pattern_test_support.h"
#include "cli/csv_read_back_test_support.h"
#include "numeric/physics.h"

namespace qeldor::fullwave {
namespace {

using pattern::Figure;
using pattern::testing_csv::CsvTable;

constexpr double A = 1.18, SLANT = 3.54, F = 10;  // inches, GHz: a horn of one wavelength
constexpr double CM_PER_INCH = 2.54;

// One coarse check of the horn, shared by the tests below.
const CheckResult& small_horn() {
  static const CheckResult c = [] {
    CheckRequest rq;
    rq.geometry = {A, SLANT, default_feed_radius(F, F), 0.12};
    rq.freqs_ghz = {F};
    rq.resolutions = {12};
    rq.progress = nullptr;
    return check_horn_fullwave(rq);
  }();
  return c;
}

// The CSV row in centimetres read by column name: the full-wave figures are
// the check's own (its lengths in inches times 2.54), the aperture model's
// directivity is the independent computation's, and the table model's gain
// is the one the aperture model's row sets beside it.
TEST(Report, CsvColumnsByName) {
  const CheckResult& c = small_horn();
  const FreqCheck& f = c.freqs.at(0);
  std::ostringstream out;
  pattern::RowWriter writer(out, pattern::Format::csv, "qeldor-fullwave", "", "", nlohmann::ordered_json::object());
  for (const pattern::Record& r : check_records(c, {"cm", CM_PER_INCH})) writer.write(r);
  writer.finish();
  const CsvTable t(out.str());
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_NEAR(t.number(0, "frequency_ghz"), F, 1e-12);
  EXPECT_NEAR(t.number(0, "beamwidth_e_3db_fullwave_deg"), f.beamwidth[0][0]->value, 5e-4);
  EXPECT_NEAR(t.number(0, "beamwidth_h_10db_fullwave_deg"), f.beamwidth[1][1]->value, 5e-4);
  EXPECT_NEAR(t.number(0, "phase_centre_e_fullwave_cm"), f.figures[Figure::phase_centre_e]->value * CM_PER_INCH, 5e-5);
  EXPECT_NEAR(t.number(0, "phase_centre_h_fullwave_cm"), f.figures[Figure::phase_centre_h]->value * CM_PER_INCH, 5e-5);
  EXPECT_NEAR(t.number(0, "directivity_fullwave_dbi"), f.figures[Figure::directivity]->value, 5e-3);

  const double lambda = C_INCH_GHZ / F;
  const pattern::reference::Horn ref(A / lambda, A * A / (2 * lambda * SLANT), true);
  EXPECT_NEAR(t.number(0, "directivity_aperture_dbi"), 10 * std::log10(double(ref.directivity())), 0.02);
  const pattern::HornCheck aperture = pattern::check_horn({F, A, SLANT}, {});
  ASSERT_TRUE(aperture.table_gain_db.has_value());
  EXPECT_NEAR(t.number(0, "gain_table_dbi"), *aperture.table_gain_db, 5e-3);
}

// The text table in centimetres: the full-wave phase centres in that unit.
TEST(Report, TableLengthsInTheUnit) {
  const CheckResult& c = small_horn();
  std::ostringstream out;
  write_table(out, c, {"cm", CM_PER_INCH});
  const std::string text = out.str();
  for (int p = 0; p < 2; ++p) {
    const std::string label = p == 0 ? "E phase centre (cm)" : "H phase centre (cm)";
    const std::size_t at = text.find(label);
    ASSERT_NE(at, std::string::npos) << text;
    std::istringstream row(text.substr(at + label.size()));
    double value = 0;
    row >> value;
    const Figure centre = pattern::in_plane(Figure::phase_centre_e, p);
    EXPECT_NEAR(value, c.freqs[0].figures[centre]->value * CM_PER_INCH, 6e-4) << label;
  }
}

// Shifted runs at one resolution are not extrapolated: the table says their
// mean is shown, lists the resolution once with its shifts, and the value
// shown is the mean of the runs.
TEST(Report, ShiftsAtOneResolutionAreTheirMean) {
  CheckRequest rq;
  rq.geometry = {A, SLANT, default_feed_radius(F, F), 0.12};
  rq.freqs_ghz = {F};
  rq.resolutions = {12};
  rq.shifts = 2;
  rq.progress = nullptr;
  const CheckResult c = check_horn_fullwave(rq);
  ASSERT_EQ(c.runs.size(), 2u);
  std::ostringstream out;
  write_table(out, c, {"in", 1});
  const std::string text = out.str();
  EXPECT_NE(text.find("cells/wavelength, 2 shifts ("), std::string::npos) << text;
  EXPECT_NE(text.find("the mean of the 2 runs at one resolution"), std::string::npos) << text;
  EXPECT_EQ(text.find("extrapolated to zero cell size"), std::string::npos) << text;
  const double mean = (*c.runs[0].freqs[0].beamwidth[0][0] + *c.runs[1].freqs[0].beamwidth[0][0]) / 2;
  EXPECT_NEAR(c.freqs[0].beamwidth[0][0]->value, mean, 1e-12);
  const std::string label = "E-plane beamwidth 3 dB";
  std::istringstream row(text.substr(text.find(label) + label.size()));
  double shown = 0;
  row >> shown;
  EXPECT_NEAR(shown, mean, 0.005);
}

// A phase error or cross-polar angle (never negative) whose error exceeds
// the value is marked in the table and flagged by its column; one whose
// error is smaller is not.
TEST(Report, AnEstimateWiderThanItselfIsFlagged) {
  CheckResult c = small_horn();
  FreqCheck& f = c.freqs.at(0);
  f.figures[Figure::cross_polar_angle] = Estimate{93.3, 127.8};
  f.figures[Figure::phase_fit_error_e] = Estimate{1.6, 6.6};
  f.figures[Figure::phase_fit_error_h] = Estimate{1.6, 1.5};
  std::ostringstream out;
  write_table(out, c, {"in", 1});
  const std::string text = out.str();
  auto line = [&](const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
  };
  EXPECT_NE(line("  at (deg off the axis)").find("127.8 !"), std::string::npos) << text;
  EXPECT_NE(line("E phase error, max (deg)").find("6.6 !"), std::string::npos) << text;
  EXPECT_EQ(line("H phase error, max (deg)").find('!'), std::string::npos) << text;
  std::vector<std::string> flagged;
  for (const pattern::Record& r : check_records(c, {"in", 1})) {
    for (const pattern::RowFlag& flag : r.flags) {
      if (flag.code == "error-above-value") flagged.push_back(flag.quantity);
    }
  }
  EXPECT_EQ(flagged, (std::vector<std::string>{"phase_fit_error_e_fullwave_deg", "cross_polar_angle_fullwave_deg"}));
}

// A one-inch horn at 12 GHz feeding a 40 in dish of f/D 0.4 (λ/D = 1.41
// degrees), checked at 12 and 16 cells per wavelength; shared by the tests
// below.
const CheckResult& dish_horn() {
  static const CheckResult c = [] {
    CheckRequest rq;
    rq.geometry = {1, 3, default_feed_radius(12, 12), 0.12};
    rq.freqs_ghz = {12};
    rq.resolutions = {12, 16};
    rq.progress = nullptr;
    dish::DishRequest d;
    d.diameter = 40;
    d.f_over_d = 0.4;
    rq.dish = d;
    rq.edge_angle = pattern::edge_angle_of(0.4);
    return check_horn_fullwave(rq);
  }();
  return c;
}
const double DISH_LAMBDA_OVER_D = C_INCH_GHZ / 12 / 40 * 180 / std::numbers::pi;  // degrees

// The line of the text table that starts with `label`, "" if none.
std::string table_line(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
}

// The columns flagged `code`.
std::vector<std::string> flagged(const CheckResult& c, const std::string& code) {
  std::vector<std::string> columns;
  for (const pattern::Record& r : check_records(c, {"in", 1})) {
    for (const pattern::RowFlag& flag : r.flags) {
      if (flag.code == code) columns.push_back(flag.quantity);
    }
  }
  return columns;
}

// The dish of dish_horn(): the coarse run finds the E-plane's first
// sidelobe on a shoulder at 5.4 degrees, the fine one at 8.1, a lobe further
// out.  Every lobe the check gives must be one that a run finds (within a
// quarter of λ/D of a run's angle), where the dish has a sidelobe; a line
// through two lobes puts it where the dish has none.  The lobes found apart
// are marked in the table, flagged by their columns and have no error.
TEST(Report, ADishLobeIsOneThatARunFindsAndLobesFoundApartAreFlagged) {
  const CheckResult& c = dish_horn();
  const FreqCheck& f = c.freqs.at(0);
  for (Figure x : {Figure::dish_sidelobe_angle_e, Figure::dish_sidelobe_angle_h, Figure::dish_cross_polar_angle}) {
    ASSERT_TRUE(f.figures[x]);
    double nearest = 180;
    for (const HornRun& r : c.runs) nearest = std::min(nearest, std::abs(*r.freqs[0].figures[x] - f.figures[x]->value));
    EXPECT_LE(nearest, DISH_LAMBDA_OVER_D / 4) << pattern::quantity(x).stem << " at " << f.figures[x]->value;
  }
  ASSERT_TRUE(f.figures[Figure::dish_sidelobe_e] && f.figures[Figure::dish_sidelobe_e]->different_lobes);
  EXPECT_FALSE(f.figures[Figure::dish_sidelobe_e]->error);
  std::ostringstream out;
  write_table(out, c, {"in", 1});
  EXPECT_NE(table_line(out.str(), "Dish E sidelobe (dB)").find(" !"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("different lobes"), std::string::npos) << out.str();
  const std::vector<std::string> apart = flagged(c, "different-lobes");
  EXPECT_NE(std::find(apart.begin(), apart.end(), "dish_sidelobe_e_fullwave_db"), apart.end());
  EXPECT_NE(std::find(apart.begin(), apart.end(), "dish_sidelobe_angle_e_fullwave_deg"), apart.end());
}

// The dish's beamwidths are held to 0.02 λ/D (0.0281 degree here): an error
// of 0.029 degree is marked and flagged, one of 0.027 is not.
TEST(Report, ADishBeamwidthIsMarkedWhereItsErrorIsAboveAFractionOfLambdaOverD) {
  CheckResult c = dish_horn();
  FreqCheck& f = c.freqs.at(0);
  ASSERT_NEAR(f.lambda_over_d_deg, DISH_LAMBDA_OVER_D, 1e-12);
  f.figures[Figure::dish_half_power_beamwidth_e] = Estimate{2.1, 0.029};
  f.figures[Figure::dish_half_power_beamwidth_h] = Estimate{2.4, 0.027};
  std::ostringstream out;
  write_table(out, c, {"in", 1});
  EXPECT_NE(table_line(out.str(), "Dish E width 3 dB (deg)").find(" !"), std::string::npos) << out.str();
  EXPECT_EQ(table_line(out.str(), "Dish H width 3 dB (deg)").find('!'), std::string::npos) << out.str();
  const std::vector<std::string> above = flagged(c, "error-above-target");
  EXPECT_NE(std::find(above.begin(), above.end(), "dish_half_power_beamwidth_e_fullwave_deg"), above.end());
  EXPECT_EQ(std::find(above.begin(), above.end(), "dish_half_power_beamwidth_h_fullwave_deg"), above.end());
}

// The cut by column name: on the axis every co-polar level is at its peak,
// 0 dB, and the 45-degree plane's cross-polar field vanishes there by
// symmetry (E_theta and E_phi of the TE11 field are equal on the axis).
TEST(Report, CutColumnsByName) {
  std::ostringstream out;
  write_cuts_csv(out, small_horn(), {"in", 1}, true);
  const CsvTable t(out.str());
  ASSERT_GT(t.rows.size(), 2u);
  EXPECT_NEAR(t.number(0, "angle_deg"), 0, 1e-12);
  for (const char* co : {"level_e_fullwave_db", "level_h_fullwave_db", "co_polar_45_fullwave_db"}) {
    EXPECT_NEAR(t.number(0, co), 0, 0.05) << co;
  }
  EXPECT_LT(t.number(0, "cross_polar_45_fullwave_db"), -40);
}

}  // namespace
}  // namespace qeldor::fullwave
