// A tolerance table made up by hand, written as text and as CSV columns
// and read back: the unit conversions, the words of a missing sensitivity
// and the marks of an incomplete budget and of an unresolved sensitivity.
#include "cli/tolerance_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/csv_read_back_test_support.h"

namespace qeldor::pattern {
namespace {

const Unit MM{"mm", 25.4};

// A beamwidth of 30 deg, -2.54 deg per inch of aperture (-0.1 deg per mm)
// and 0.254 deg per inch of slant (0.01 deg per mm), the wall not modelled;
// tolerances 0.1 mm on every dimension: worst 0.011 deg, RSS 0.01005 deg;
// band 0.5 deg: 0.5 / 0.11 = 4.545 mm.  A phase centre of 1 in = 25.4 mm,
// 0.5 mm per mm of aperture.
ToleranceTable made_up(const std::string& model) {
  ToleranceTable t;
  t.model = model;
  t.method = "made up by hand.";
  for (Dimension d : {Dimension::aperture, Dimension::slant, Dimension::wall}) t.tolerances[d] = 0.1 / 25.4;
  t.bands.beamwidth = 0.5;
  const std::vector<ToleranceFigure> figures = tolerance_figures({3}, APERTURE, false);
  ToleranceRow beam;
  beam.figure = figures[0];
  beam.value = 30;
  beam.sensitivity.of = {-2.54, 0.254, std::nullopt, std::nullopt};
  beam.sensitivity.missing[3] = "not modelled: no wall here";
  if (model == "fullwave") {
    beam.value_error = 0.2;
    beam.error = {0.254, 0.508, std::nullopt, std::nullopt};  // the slant's 0.02 per mm above its 0.01
    beam.unresolved[1] = true;
  }
  beam.budget = budget(beam.sensitivity, t.tolerances, 0.5);
  ToleranceRow centre;
  centre.figure = figures[2];  // the E phase centre
  centre.value = 1;
  centre.sensitivity.of = {0.5, 0.0, std::nullopt, std::nullopt};
  centre.sensitivity.missing[3] = "not modelled: no wall here";
  if (model == "fullwave") centre.error = {0.254, 0.254, std::nullopt, std::nullopt};
  centre.budget = budget(centre.sensitivity, t.tolerances, std::nullopt);
  t.rows = {beam, centre};
  return t;
}

TEST(ToleranceTable, TextInTheUsersUnitWithEveryGapSaid) {
  std::ostringstream out;
  write_tolerance_table(out, made_up("fullwave"), MM);
  const std::string text = out.str();
  const char* const parts[] = {"aperture radius ± 0.1000 mm", "Beamwidth E 3 dB (deg)", "30.000 ± 0.2",
                               "-0.1 ± 0.01", "0.01 ± 0.02 ?", "not modelled", "0.011 * ?", "0.01 * ?", "4.55 mm * ?",
                               "Phase centre E (mm)", "25.4000", "wall: not modelled: no wall here"};
  for (const char* part : parts) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n"
                                                  << text;
  }
}

TEST(ToleranceTable, ColumnsByNameInTheUsersUnit) {
  Record rec;
  add_tolerance_columns(rec, made_up("fullwave"), MM);
  std::ostringstream out;
  RowWriter w(out, Format::csv, "test", "check", "", nlohmann::ordered_json::object());
  w.write(rec);
  w.finish();
  const testing_csv::CsvTable csv(out.str());
  ASSERT_EQ(csv.rows.size(), 1u);
  struct Case {
    const char* name;
    double expected, tolerance;
  } cases[] = {
      {"tolerance_aperture_radius_mm", 0.1, 1e-12},
      {"beamwidth_e_3db_sensitivity_aperture_radius_fullwave_deg_per_mm", -0.1, 1e-9},
      {"beamwidth_e_3db_sensitivity_slant_radius_fullwave_error_deg_per_mm", 0.02, 1e-9},
      {"beamwidth_e_3db_worst_case_fullwave_deg", 0.011, 1e-9},
      {"beamwidth_e_3db_rss_fullwave_deg", 0.0101, 1e-4},
      {"beamwidth_e_3db_keep_tolerance_fullwave_mm", 4.54545, 1e-5},
      {"beamwidth_e_3db_keep_tolerance_aperture_radius_fullwave_mm", 5, 1e-9},
      {"phase_centre_e_sensitivity_aperture_radius_fullwave_mm_per_mm", 0.5, 1e-9},
      {"phase_centre_e_worst_case_fullwave_mm", 0.05, 1e-9},
  };
  for (const Case& c : cases) EXPECT_NEAR(csv.number(0, c.name), c.expected, c.tolerance) << c.name;
  EXPECT_EQ(csv.text(0, "beamwidth_e_3db_sensitivity_wall_fullwave_deg_per_mm"), "");
  const std::string reasons = csv.text(0, "reasons");
  EXPECT_NE(reasons.find("beamwidth_e_3db_sensitivity_wall_fullwave_deg_per_mm: not modelled: no wall here"),
            std::string::npos)
      << reasons;
  const std::string flags = csv.text(0, "flags");
  EXPECT_NE(flags.find("sensitivity-unresolved"), std::string::npos) << flags;
  EXPECT_NE(flags.find("tolerance-left-out"), std::string::npos) << flags;
  EXPECT_EQ(flags.find("sensitivity-unjudged"), std::string::npos) << flags;
  // Checks of single runs: sensitivities without errors, said and flagged.
  ToleranceTable single = made_up("fullwave");
  for (ToleranceRow& r : single.rows) r.error = {};
  Record unjudged;
  add_tolerance_columns(unjudged, single, MM);
  EXPECT_TRUE(std::any_of(unjudged.flags.begin(), unjudged.flags.end(),
                          [](const RowFlag& f) { return f.code == "sensitivity-unjudged"; }));
  std::ostringstream text;
  write_tolerance_table(text, single, MM);
  EXPECT_NE(text.str().find("The checks are single runs"), std::string::npos) << text.str();
  // The aperture model's columns have no errors.
  Record ap;
  add_tolerance_columns(ap, made_up("aperture"), MM);
  for (const Column& c : ap.columns) EXPECT_EQ(c.name.find("error"), std::string::npos) << c.name;
}

}  // namespace
}  // namespace qeldor::pattern
