// Whole sessions of both builds: what the console shows and what the report
// file holds, line by line, with the model's numbers checked against worked
// values of the horn model and against properties of the design.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/builds.h"
#include "tests/lines.h"
#include "tests/row_layout.h"
#include "tests/run.h"
#include "tests/text.h"
#include "tests/worked.h"

namespace qeldor::session {
namespace {

using Sessions = BuildTest;

TEST_P(Sessions, CentimetreDesignWithTwoSweepsAndAResponse) {
  const Outcome o = run_input(
      "report.txt\n1\n10,30\n3\n1\n"
      "0.1,0.3,0.1\n0,0\n"          // first sweep, then back to a new sweep
      "0.2,0.2,1\n5.08,25.4\n"      // second sweep and a horn of 2 in by 10 in
      "10,10,0\n5.08,25.4\n"        // a frequency step of 0 asks for the horn again
      "10,10,1\n0,0\n0,0,0\n0,0\n");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");

  // A worked design: S = 0.2, 30 degrees at half power in the E
  // plane needs a = 0.990 wavelengths, R = lambda a^2 / (2 S), and the gain
  // is 20 log10(2 pi 0.990) less the loss 1.304 dB of S = 0.2.
  const worked::Design design{10, 30, 3, 1, 1};
  const Line row_1 = design_row(worked::design_row(design, 0.1, " 0.100", 2.54));
  const Line row_2 = design_row(worked::design_row(design, 0.2, " 0.200", 2.54));
  const Line row_3 = design_row(worked::design_row(design, 0.3, " 0.300", 2.54));
  // The horn of 2 in by 10 in at 10 GHz: S = 0.169, the beamwidths of the
  // universal tables, and 20 log10(2 pi a / lambda) = 20.544 dB less the
  // loss 1.155 dB interpolated at S = 0.169.
  const Line response = response_row(worked::response_row(10, " 10.0000", 2, 10, 0, 0, 2.54));

  expect_console(o.out, join({GREETING, ASK_FILE, ASK_UNITS, ASK_DESIGN, ASK_LEVEL,
                              ASK_PLANE, ASK_PHASE_SWEEP, DESIGN_HEAD,
                              {row_1, row_2, row_3}, ASK_APERTURE,
                              ASK_PHASE_SWEEP, DESIGN_HEAD, {row_2}, ASK_APERTURE,
                              ASK_FREQ_SWEEP, ASK_APERTURE, ASK_FREQ_SWEEP,
                              STANDARD_HEAD, {response}, ASK_APERTURE,
                              ASK_PHASE_SWEEP, ASK_DESIGN, stop(single())}));
  expect_report(o.files.at("report.txt"),
                join({BANNER, design_title("  10.000", "  30.00", "  3."), DESIGN_HEAD,
                      {row_1, row_2, row_3}, DESIGN_HEAD, {row_2},
                      response_title(exact("   5.080"), " cm ", exact("  25.400")), STANDARD_HEAD,
                      {response}}));
}

TEST_P(Sessions, SeveralDesignsWriteTheBannerOnce) {
  const Outcome o = run_input(
      "r.txt\n2\n"
      "10,30\n10\n1\n0.2,0.2,1\n0,0\n0,0,0\n"        // 30 degrees at -10 dB, E plane
      "12,20\n3.0\n1\n0,0,1\n/\n12,12,1\n0,0\n0,0,0\n"  // S = 0, its horn typed back
      "10,30\n3\n2\n0.2,0.2,1\n0,0\n0,0,0\n"         // 30 degrees at half power, H plane
      "0,0\n");
  EXPECT_EQ(o.status, 0);
  // a/lambda of worked designs: 1.77 (S 0.2, -10 dB, E), 1.47
  // (S 0, 20 degrees, half power, E), 1.23 (S 0.2, half power, H); the
  // slant radius is lambda (a/lambda)^2 / (2 S), infinite for S = 0, and the
  // gain 20 log10(2 pi a/lambda) less the loss of S.
  const Line design_1 = design_row(worked::design_row({10, 30, 10, 2, 1}, 0.2, " 0.200"));
  std::vector<Value> flat = worked::design_row({12, 20, 3, 1, 1}, 0, " 0.000");
  const Line design_2 = design_row({flat[0], flat[1], exact("Infinity"), flat[3],
                                    exact("  0.000"), exact("  0.000")});
  const Line design_3 = design_row(worked::design_row({10, 30, 3, 1, 2}, 0.2, " 0.200"));
  // At S = 0 the horn gives back its design beamwidth and no phase centre
  // offset.
  std::vector<Value> back = worked::response_row(12, " 12.0000", flat[1].value, INFINITY);
  EXPECT_NEAR(back[1].value, 20.0, 0.05);
  back[3] = back[6] = exact("  0.000");
  const Line response = response_row(back);
  const std::string& report = o.files.at("r.txt");
  expect_report(report,
                join({BANNER, design_title("  10.000", "  30.00", " 10."), DESIGN_HEAD,
                      {design_1}, design_title("  12.000", "  20.00", "  3."),
                      DESIGN_HEAD, {design_2},
                      response_title(near(flat[1].value, 0.001), " in.", exact("Infinity")),
                      STANDARD_HEAD, {response}, design_title("  10.000", "  30.00", "  3."),
                      DESIGN_HEAD, {design_3}}));
  // The designs' title and table lines appear on the console only as tables.
  EXPECT_EQ(o.out.find("Circular"), std::string::npos);
  EXPECT_EQ(o.out.find("QELDOR"), std::string::npos);
  EXPECT_EQ(o.out.find("Slant Radius:"), std::string::npos);
}

TEST_P(Sessions, NonStandardLevelsStandInForAChosenLevel) {
  // Each design's horn is typed back with "/" (in inches the null answer
  // keeps the last design row's horn) and swept at its design frequency.
  const Outcome o = run_input(
      "r.txt\n2\n"
      "10,30\n6\n2\n1\n0.2,0.2,1\n/\n10,10,1\n0,0\n0,0,0\n"  // 6 dB for -10 dB, E
      "10,30\n6\n1\n2\n0.3,0.3,1\n/\n10,10,1\n0,0\n0,0,0\n"  // 6 dB for half power, H
      "10,30\n3\n1\n0.1,0.1,1\n/\n10,10,1\n0,0\n0,0,0\n"     // standard again
      "0,0\n");
  EXPECT_EQ(o.status, 0);
  // The first design hands 30 sqrt(10/6) = 38.73 degrees at -10 dB to the
  // design: with u = 2.90 at S = 0.2 and the obliquity widening to 39.21
  // degrees, a/lambda = 1.376 and R = lambda 1.376^2 / 0.4.  Its -10 dB
  // column then shows the table's 38.73 degrees times sqrt(6/10): 30.
  // The second hands 30 sqrt(3/6) at half power to the H-plane design and
  // shows the half-power column times sqrt(6/3).
  struct Case {
    worked::Design design;
    double S;
    const char* S_text;
    Lines head;
  };
  const Case cases[] = {
      {{10, 30, 6, 2, 1}, 0.2, " 0.200", response_head("   3.", "   6.", "   3.", "   6.")},
      {{10, 30, 6, 1, 2}, 0.3, " 0.300", response_head("   6.", "  10.", "   6.", "  10.")},
      {{10, 30, 3, 1, 1}, 0.1, " 0.100", STANDARD_HEAD},
  };
  Lines expected = BANNER;
  for (const Case& c : cases) {
    const std::vector<Value> row = worked::design_row(c.design, c.S, c.S_text);
    const double a = row[1].value, R = row[2].value;
    const std::vector<Value> response =
        worked::response_row(10, " 10.0000", a, R, c.design.level, c.design.LIDX);
    const char* level = c.design.level == 6 ? "  6." : "  3.";
    expected = join({expected, design_title("  10.000", "  30.00", level),
                     DESIGN_HEAD, {design_row(row)},
                     response_title(near(a, 0.001), " in.", near(R, 0.001)), c.head,
                     {response_row(response)}});
    // The design beamwidth comes back in the designed plane at the typed level.
    EXPECT_NEAR(response[(c.design.plane == 1 ? 0 : 3) + c.design.LIDX].value, 30.0, 0.05)
        << c.S_text;
  }
  expect_report(o.files.at("r.txt"), expected);

  // The typed-back horn at its design frequency has the phase centres and
  // the gain of its design row: both tables hand the unscaled -10 dB
  // beamwidths to the phase centres.
  const std::vector<std::string> lines = lines_of(o.files.at("r.txt"));
  for (const char* S : {" 0.200", " 0.300", " 0.100"}) {
    size_t d = 0;
    while (d < lines.size() && lines[d].rfind(S, 0) != 0) ++d;
    ASSERT_LT(d + 8, lines.size());
    const std::string &design = lines[d], &response = lines[d + 8];
    EXPECT_EQ(response.substr(27, 7), design.substr(48, 7)) << S;
    EXPECT_EQ(response.substr(52, 7), design.substr(57, 7)) << S;
    EXPECT_EQ(response.substr(61, 7), design.substr(39, 7)) << S;
  }

  // The level choice is asked twice and always offers the standard levels.
  int offers = 0;
  for (const std::string& line : lines_of(o.out))
    if (line == "(1)  3.0 ,(2) 10.0 ") ++offers;
  EXPECT_EQ(offers, 2);
}

TEST_P(Sessions, ScaledColumnsAreTheStandardColumnsTimesTheirFactor) {
  // One horn of 1 in by 3 in at 10 GHz after three designs: at the standard
  // levels, at 6 dB standing in for half power and at 6 dB standing in for
  // -10 dB.  The substituted level's beamwidths in both planes are the
  // standard ones times sqrt(6 / 3) = 1.41421 and sqrt(6 / 10) = 0.774597;
  // every other field is the same.
  const std::string horn = "0.2,0.2,1\n1,3\n10,10,1\n0,0\n0,0,0\n";
  const Outcome o = run_input("r.txt\n2\n10,30\n3\n1\n" + horn + "10,30\n6\n1\n1\n" + horn +
                              "10,30\n6\n2\n1\n" + horn + "0,0\n");
  ASSERT_EQ(o.status, 0);
  std::vector<std::string> rows;
  const std::vector<std::string> lines = lines_of(o.files.at("r.txt"));
  for (size_t i = 0; i + 6 < lines.size(); ++i)
    if (lines[i].rfind(" Frequency Response, Aperture:", 0) == 0) rows.push_back(lines[i + 6]);
  ASSERT_EQ(rows.size(), 3u);
  struct Case {
    const std::string& row;
    std::vector<int> scaled;  // response-row fields of the substituted level
    double factor;
  };
  const Case cases[] = {{rows[1], {2, 5}, std::sqrt(6.0 / 3)}, {rows[2], {3, 6}, std::sqrt(0.6)}};
  for (const Case& c : cases) {
    for (size_t k = 0; k < std::size(rows::RESPONSE); ++k) {
      const int first = rows::RESPONSE[k].first, last = first + rows::RESPONSE[k].width - 1;
      const bool scaled = std::find(c.scaled.begin(), c.scaled.end(), int(k + 1)) != c.scaled.end();
      if (!scaled) {
        EXPECT_EQ(c.row.substr(first - 1, last - first + 1),
                  rows[0].substr(first - 1, last - first + 1))
            << "field " << k + 1;
        continue;
      }
      // Both fields are rounded to 0.05 degree.
      EXPECT_NEAR(field(c.row, first, last), c.factor * field(rows[0], first, last),
                  0.05 * (1 + c.factor) + 1e-9)
          << "field " << k + 1 << " times " << c.factor;
    }
  }
}

TEST_P(Sessions, DesignedHornGivesBackTheDesignBeamwidth) {
  struct Case {
    const char* design;  // frequency, beamwidth, level, plane, S
    double frequency, beamwidth, S;
    int column;  // response-row field of the designed plane and level
  };
  const Case cases[] = {
      {"10,30\n3\n1\n0.2,0.2,1", 10, 30, 0.2, 2},   // E plane, half power
      {"10,30\n3\n2\n0.2,0.2,1", 10, 30, 0.2, 5},   // H plane, half power
      {"10,30\n10\n1\n0.2,0.2,1", 10, 30, 0.2, 3},  // E plane, -10 dB
      {"8,45\n10\n2\n0.5,0.5,1", 8, 45, 0.5, 6},    // H plane, -10 dB
      {"20,15\n3\n1\n0.05,0.05,1", 20, 15, 0.05, 2},
      {"12,25\n3\n2\n0.8,0.8,1", 12, 25, 0.8, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design);
    const std::string sweep = std::to_string(c.frequency) + "," +
                              std::to_string(c.frequency) + ",1";
    const Outcome o = run_input(std::string("r.txt\n2\n") + c.design + "\n/\n" + sweep +
                                "\n0,0\n0,0,0\n0,0\n");
    ASSERT_EQ(o.status, 0);
    const std::vector<std::string> row = lines_after(o.files.at("r.txt"), DESIGN_HEADING, 2);
    const double a = field(row[1], 13, 20), R = field(row[1], 28, 35);
    const double lambda = 11.80285 / c.frequency;
    EXPECT_NEAR(a * a / (2 * lambda * R), c.S, 0.0005 + 0.0002 * c.S);
    const std::vector<std::string> response =
        lines_after(o.files.at("r.txt"), STANDARD_LEVELS_LINE, 2);
    const rows::Field& f = rows::RESPONSE[c.column - 1];
    EXPECT_NEAR(field(response[1], f.first, f.first + f.width - 1),
                c.beamwidth, 0.1);
  }
}

TEST_P(Sessions, ResponseRowsMatchTheWorkedHorns) {
  // Worked horns read from the universal tables, and one for the gain (a = 3 lambda,
  // R = 45 lambda / 4 at 10 GHz, S = 0.4).  The gain is 20 log10(2 pi a /
  // lambda) less the loss table interpolated at S.  A horn too small for
  // the -10 dB level shows NaN there and in the phase centres built on it.
  struct Case {
    const char* horn;
    const char* frequencies;
    std::string aperture, slant;
    double f, a, R;
    std::vector<Value> quoted;  // values quoted for the horn; NaN where it has none
  };
  const Value NaN6 = exact("   NaN"), NaN7 = exact("    NaN");
  const Value any = exact("");  // the worked value stands alone
  const std::vector<Case> cases = {
      {"2,10", "10,10,1", "   2.000", "  10.000", 10, 2, 10,
       {any, near(17.6, 0.05), near(30.7, 0.05), any, near(21.9, 0.05), near(38.6, 0.05), any,
        near(19.389, 0.005)}},
      {"1,3", "10,10,1", "   1.000", "   3.000", 10, 1, 3,
       {any, near(34.5, 0.05), near(61.6, 0.05), any, near(42.8, 0.05), near(79.1, 0.05), any,
        near(13.487, 0.005)}},
      {"3,8", "12,12,1", "   3.000", "   8.000", 12, 3, 8,
       {any, near(16.0, 0.05), near(36.1, 0.05), any, near(13.3, 0.05), near(32.2, 0.05), any,
        near(20.187, 0.005)}},
      {"1,3", "5,5,1", "   1.000", "   3.000", 5, 1, 3,
       {any, near(65.5, 0.05), NaN6, NaN7, near(80.3, 0.05), NaN6, NaN7, near(7.663, 0.005)}},
      {"0.6,5", "10,10,1", "   0.600", "   5.000", 10, 0.6, 5,
       {any, any, near(106, 0.5), NaN7, any, NaN6, NaN7, near(9.299, 0.005)}},
      {"3.540855,13.27821", "10,10,1", "   3.541", "  13.278", 10, 3.540855, 13.27821,
       {any, any, any, any, any, any, any, near(22.543, 0.005)}},
  };
  std::string input = "r.txt\n2\n10,30\n3\n1\n0.2,0.2,1\n";
  Lines expected = join({BANNER, design_title("  10.000", "  30.00", "  3."), DESIGN_HEAD,
                         {design_row(worked::design_row({10, 30, 3, 1, 1}, 0.2, " 0.200"))}});
  for (const Case& c : cases) {
    input += std::string(c.horn) + "\n" + c.frequencies + "\n";
    const std::string f_text = c.f < 10 ? "  5.0000" : c.f < 11 ? " 10.0000" : " 12.0000";
    std::vector<Value> row = worked::response_row(c.f, f_text, c.a, c.R);
    for (size_t k = 1; k < row.size(); ++k) {
      const Value& q = c.quoted[k];
      if (q.kind == Value::exact && !q.text.empty()) {
        row[k] = q;  // no value
      } else if (q.kind == Value::near) {
        // The quoted value, to the digits it is quoted with, is the worked one.
        EXPECT_NEAR(row[k].value, q.value, q.tolerance)
            << c.horn << " at " << c.f << ", field " << k + 1;
      }
    }
    expected = join({expected, response_title(exact(c.aperture), " in.", exact(c.slant)),
                     STANDARD_HEAD, {response_row(row)}});
  }
  const Outcome o = run_input(input + "0,0\n0,0,0\n0,0\n");
  ASSERT_EQ(o.status, 0);
  expect_report(o.files.at("r.txt"), expected);
}

TEST_P(Sessions, LengthsAreShownInTheChosenUnit) {
  // The same horn and design in centimetres and in inches: every length
  // shown in centimetres is 2.54 times the length in inches; angles, gain
  // and phase deviation are the same.
  const std::string design = "10,30\n3\n1\n0.25,0.25,1\n";
  const Outcome cm = run_input("r.txt\n1\n" + design + "5.08,25.4\n10,10,1\n0,0\n0,0,0\n0,0\n");
  const Outcome in = run_input("r.txt\n2\n" + design + "2,10\n10,10,1\n0,0\n0,0,0\n0,0\n");
  const std::string cm_design = lines_after(cm.files.at("r.txt"), DESIGN_HEADING, 2)[1];
  const std::string in_design = lines_after(in.files.at("r.txt"), DESIGN_HEADING, 2)[1];
  const std::string cm_row = lines_after(cm.files.at("r.txt"), STANDARD_LEVELS_LINE, 2)[1];
  const std::string in_row = lines_after(in.files.at("r.txt"), STANDARD_LEVELS_LINE, 2)[1];
  for (size_t k = 0; k < std::size(rows::DESIGN); ++k) {
    const int first = rows::DESIGN[k].first, last = first + rows::DESIGN[k].width - 1;
    const double factor = (k == 0 || k == 3) ? 1.0 : 2.54;
    EXPECT_NEAR(field(cm_design, first, last), factor * field(in_design, first, last),
                0.002 + 0.00005 * factor * std::fabs(field(in_design, first, last)))
        << "design field " << k + 1;
  }
  for (size_t k = 0; k < std::size(rows::RESPONSE); ++k) {
    const int first = rows::RESPONSE[k].first, last = first + rows::RESPONSE[k].width - 1;
    const double factor = (k == 3 || k == 6) ? 2.54 : 1.0;
    EXPECT_NEAR(field(cm_row, first, last), factor * field(in_row, first, last), 0.0021)
        << "response field " << k + 1;
  }
  EXPECT_NE(cm.files.at("r.txt").find(" Frequency Response, Aperture:   5.080 cm "
                                      "   Slant Radius:  25.400"),
            std::string::npos);
  EXPECT_NE(in.files.at("r.txt").find(" Frequency Response, Aperture:   2.000 in."
                                      "   Slant Radius:  10.000"),
            std::string::npos);
}

QELDOR_FOR_BOTH_BUILDS(Sessions);

}  // namespace
}  // namespace qeldor::session
