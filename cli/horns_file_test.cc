/*
 * Checks read_horns through two tables of whole texts. The first lists the horns, in inches, and
 * the number of skipped rows that each text must yield; the second lists the exact message each
 * bad text must be refused with. Both go through read(), which fixes the file's name and the usual
 * limit on horns, and refusal() turns a thrown BadInput into a string to compare. Several
 * oversized texts are built from the MAX_ constants while the messages spell the limits out, so a
 * changed constant needs its messages changed too.
 */
#include "cli/horns_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/horns_rows.h"
#include "aperture/errors.h"

namespace qeldor::pattern {
namespace {

// The report cases divide by this CM and not by a Unit's per_inch, so a wrong factor in the unit
// table cannot cancel itself out.
constexpr double CM = 2.54, MM = 25.4;  // per inch

// What a case expects. As an aggregate it can stop early: {10, 2, 10} leaves feed and wall at 0,
// and the checks then demand that the optional has no value. No real figure is lost by this,
// because the reader refuses a feed or wall of 0.
struct Horn {
  double f, a, r;             // GHz, inches
  double feed = 0, wall = 0;  // inches; 0: none in the file
};

// qeldor's report of a design in centimetres (S = 0 has no slant radius)
// and of a frequency response, as the dialogue writes it.
const std::string REPORT_CM = R"(
     QELDOR
     Code: Pellowraskunde


 Circular TE-11 Mode Horn Designed to Beamwidth

    Frequency (GHz) =   11.000
    Design Beamwidth:   40.00  @: 10. dB

   S    Aperture Radius  Slant Radius     Gain  Phase CTR. E, H

 0.000        4.4070       Infinity      19.36    0.000    0.000
 0.100        4.4245        35.9138      19.27    4.804    0.737

 Frequency Response, Aperture:   3.000 cm    Slant Radius:   7.500

              E Plane      E Plane     H Plane      H Plane
             Beamwidths      Phase    Beamwidths      Phase
 Frequency   3. dB  10. dB  Center    3. dB  10. dB  Center     Gain

   9.0000    32.7    58.9    2.673    40.4    74.5    0.481    13.85
  10.0000    29.7    53.6    3.285    36.6    66.8    0.619    14.66
)";

// The design part alone, which does not say its unit.
const std::string REPORT_DESIGN = R"(
     QELDOR
     Code: Pellowraskunde


 Circular TE-11 Mode Horn Designed to Beamwidth

    Frequency (GHz) =   10.000
    Design Beamwidth:   30.00  @:  3. dB

   S    Aperture Radius  Slant Radius     Gain  Phase CTR. E, H

 0.100        1.1511         5.6130      14.84    0.688    0.108
)";

// The name is passed with its quotes, so messages begin `--horns "h"`. The default of 10000 horns
// equals the row limit; a text of 10001 rows still meets the row limit first, because the row
// readers count a row before handing it on.
HornsFile read(const std::string& text, std::optional<Unit> unit = std::nullopt, long most = 10000) {
  return read_horns(text, "\"h\"", unit, most);
}

// Each length converted from its own column's unit; the feed radius and
// wall carried where a row has them; a row without its aperture or slant
// radius skipped; every form of either program and both of qeldor's.
TEST(HornsFile, EachLengthInItsOwnUnit) {
  struct Case {
    std::string text;
    // Stands for --unit. Some cases give one that must lose: "mm" against a unit column of cm and
    // in, and "in" against a report whose response title says cm.
    std::optional<Unit> unit;
    std::vector<Horn> horns;
    // Rows without an aperture or slant radius. In the CSV case with 3, these are the rows for 11,
    // 12 and 13 GHz: one lacks the slant, one the aperture and one both.
    std::size_t skipped;
  } cases[] = {
      {"frequency_ghz,aperture_radius_cm,slant_radius_mm,feed_radius_cm,wall_mm\n10,5.08,254,1.27,2.54\n",
       {},
       {{10, 2, 10, 0.5, 0.1}},
       0},
      {"aperture_radius_mm,frequency_ghz,slant_radius_in,feed_radius_in\n50.8,10,10,0.5\n", {}, {{10, 2, 10, 0.5}}, 0},
      {"frequency,aperture,slant,feed_radius,wall,unit\n10,5.08,25.4,1.27,0.254,cm\n12,2,10,,,in\n",
       find_unit("mm"),
       {{10, 2, 10, 0.5, 0.1}, {12, 2, 10}},
       0},
      {"frequency_ghz,aperture_radius,slant_radius\n10,50.8,254\n", find_unit("mm"), {{10, 2, 10}}, 0},
      {"frequency_ghz,aperture_radius_in,slant_radius_in\n10,2,10\n11,2,\n12,,10\n13,,\n", {}, {{10, 2, 10}}, 3},
      {R"({"program": "qeldor-fullwave", "command": "x", "request": {"levels": [3, 10]},
"rows": [
{"frequency_ghz": 10, "aperture_radius_mm": 50.8, "slant_radius_mm": 254, "wall_mm": 2.54, "flags": [{"code": "x"}],
 "reasons": {"x": "y"}},
{"frequency_ghz": 11, "aperture_radius_mm": null, "slant_radius_mm": null}
], "flags": [], "runs": [{"steps": 3}]}
)",
       {},
       {{10, 2, 10, 0, 0.1}},
       1},
      {"{\"frequency_ghz\": 10, \"aperture_radius_in\": 2, \"slant_radius_in\": 10, \"feed_radius_in\": 0.5}\n"
       "{\"frequency_ghz\": \"12\", \"aperture_radius_in\": 2, \"slant_radius_in\": 10, \"feed_radius_in\": 0.5}\n",
       {},
       {{10, 2, 10, 0.5}, {12, 2, 10, 0.5}},
       0},
      {"{\"frequency_ghz\": 10, \"aperture_radius_in\": 2, \"slant_radius_in\": 10}", {}, {{10, 2, 10}}, 0},
      {"[{\"frequency_ghz\": 10, \"aperture_radius_in\": 2, \"slant_radius_in\": 10}]", {}, {{10, 2, 10}}, 0},
      {REPORT_CM, find_unit("in"), {{11, 4.4245 / CM, 35.9138 / CM}, {9, 3 / CM, 7.5 / CM}, {10, 3 / CM, 7.5 / CM}}, 1},
      {REPORT_DESIGN, find_unit("in"), {{10, 1.1511, 5.6130}}, 0},
  };
  for (const Case& c : cases) {
    const HornsFile got = read(c.text, c.unit);
    // Fatal on a mismatch, because the loop below indexes got.horns by the expected count.
    ASSERT_EQ(got.horns.size(), c.horns.size()) << c.text;
    EXPECT_EQ(got.skipped.size(), c.skipped) << c.text;
    for (std::size_t i = 0; i < c.horns.size(); ++i) {
      const HornLine& h = got.horns[i];
      const Horn& e = c.horns[i];
      // EXPECT_DOUBLE_EQ allows a few units in the last place, which the divisions into inches may
      // need: 5.08 / 2.54 need not come out as exactly 2.
      EXPECT_DOUBLE_EQ(h.f, e.f) << c.text;
      EXPECT_DOUBLE_EQ(h.a, e.a) << c.text;
      EXPECT_DOUBLE_EQ(h.r, e.r) << c.text;
      // Presence is checked apart from the value. With value_or(0) alone, a feed wrongly stored as
      // 0 would look the same as none.
      EXPECT_EQ(h.feed.has_value(), e.feed > 0) << c.text;
      EXPECT_DOUBLE_EQ(h.feed.value_or(0), e.feed) << c.text;
      EXPECT_EQ(h.wall.has_value(), e.wall > 0) << c.text;
      EXPECT_DOUBLE_EQ(h.wall.value_or(0), e.wall) << c.text;
    }
  }
  EXPECT_EQ(read(REPORT_CM, find_unit("in")).skipped.front(),
            "--horns \"h\", line 13: no value in aperture_radius_cm or slant_radius_cm (its reasons say why: no "
            "horn, or an infinite slant radius), skipped");
  EXPECT_DOUBLE_EQ(MM, 10 * CM);
}

// Gives the message of the BadInput thrown, or "accepted", which matches no expected message, so a
// text that gets through fails its case. An exception of another type is not caught here and fails
// the test.
std::string refusal(const std::string& text, std::optional<Unit> unit = std::nullopt, long most = 10000) {
  try {
    read(text, unit, most);
  } catch (const BadInput& e) {
    return e.what();
  }
  return "accepted";
}

// Repeats `row` n times as it stands; the caller supplies the newline or comma that separates the
// copies.
std::string rows_of(std::size_t n, const std::string& row) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += row;
  return text;
}

// Each bound refused at the line that passes it, before the line after it
// is looked at (the bad line that follows is never the one named); a
// figure given by two columns refused; a parse error with its reason and
// place.
TEST(HornsFile, RefusedWhereALimitIsPassed) {
  const std::string header = "frequency_ghz,aperture_radius_in,slant_radius_in\n";
  const std::string horn = "10,2,10\n", bad = "x,y\n";
  const std::string json_horn = "{\"frequency_ghz\": 10, \"aperture_radius_in\": 2, \"slant_radius_in\": 10}";
  std::string wide;
  // Writes MAX_COLUMNS + 1 names, each with a comma after it. The comma after name number
  // MAX_COLUMNS would open one field too many, and the reader refuses there.
  for (std::size_t i = 0; i <= MAX_COLUMNS; ++i) wide += "c" + std::to_string(i) + ",";
  struct Case {
    std::string text;
    long most;
    std::string says;
  } cases[] = {
      {"frequency_ghz,aperture_radius_in,slant_radius_in,frequency_ghz\n10,2,10,20\n", 10000,
       "--horns \"h\", line 1: the column \"frequency_ghz\" is named twice, as columns 1 and 4"},
      {"frequency_ghz,aperture_radius_in,slant_radius_in,slant_radius_cm\n10,2,10,25.4\n", 10000,
       "--horns \"h\": the columns \"slant_radius_in\" and \"slant_radius_cm\" both give the slant_radius: keep one"},
      {header + horn + "10,2\n" + horn, 10000,
       "--horns \"h\", line 3: 2 fields where the header (line 1) names 3 columns"},
      {header + "10,2,10,4\n", 10000, "--horns \"h\", line 2: 4 fields where the header (line 1) names 3 columns"},
      {header + "10,\"2,10\n", 10000, "--horns \"h\", line 2: a quote is opened and not closed"},
      {wide + "\n" + horn, 10000, "--horns \"h\", line 1: more than 1000 fields"},
      {std::string(MAX_NAME_BYTES + 1, 'n') + "\n" + horn, 10000,
       "--horns \"h\", line 1: field 1 is longer than the limit of 256 bytes"},
      {header + "10,2," + std::string(MAX_FIELD_BYTES + 1, '1') + "\n", 10000,
       "--horns \"h\", line 2: field 3 is longer than the limit of 65536 bytes"},
      {header + rows_of(MAX_ROWS, "10,,\n") + horn + bad, 10000, "--horns \"h\", line 10002: more than 10000 rows"},
      {header + horn + horn + horn + bad, 2, "--horns \"h\", line 4: more than 2 horns in one run"},
      {rows_of(MAX_ROWS + 1, json_horn + "\n") + "{", 10000, "--horns \"h\", line 10001: more than 10000 rows"},
      {"{\"rows\": [" + rows_of(MAX_ROWS, json_horn + ",") + json_horn + ", x", 10000,
       "--horns \"h\", row 10001: more than 10000 rows"},
      {"[" + rows_of(3, json_horn + ",") + json_horn + ", x", 3, "--horns \"h\", row 4: more than 3 horns in one run"},
      {"{\"rows\": [{\"frequency_ghz\": " + std::string(80000, '[') + "\n", 10000,
       "--horns \"h\", row 1: nested deeper than the limit of 64"},
      {json_horn + "\n" + "{\"note\": " + std::string(80000, '[') + "\n", 10000,
       "--horns \"h\", line 2: nested deeper than the limit of 64"},
      {"{\"note\": " + std::string(80000, '[') + std::string(80000, ']') + "}\n" + json_horn + "\n", 10000,
       "--horns \"h\", line 1: nested deeper than the limit of 64"},
      {"{\"frequency_ghz\": 10, \"frequency_ghz\": 11, \"aperture_radius_in\": 2, \"slant_radius_in\": 10}", 10000,
       "--horns \"h\": the name \"frequency_ghz\" is given twice"},
      {"{\"rows\": [{\"frequency_ghz\": 10,, \"aperture_radius_in\": 2}]}", 10000,
       "--horns \"h\": not JSON: line 1, column 32: syntax error while parsing object key - unexpected ','; "
       "expected string literal"},
      {"{\"rows\": [\n{\"frequency_ghz\": tru}]}", 10000,
       "--horns \"h\": not JSON: line 2, column 22: syntax error while parsing value - invalid literal; last read: "
       "\"\"frequency_ghz\": tru}\""},
      {json_horn + "\n{\"frequency_ghz\": 1O}\n", 10000,
       "--horns \"h\", line 2: not JSON: column 20: syntax error while parsing object - invalid literal; last read: "
       "\"1O\"; expected '}'"},
      {"[1, 2]", 10000, "--horns \"h\": a JSON file of horns holds rows of objects"},
      {json_horn + "\n[1]\n", 10000, "--horns \"h\", line 2: not a JSON object"},
      {REPORT_DESIGN, 10000,
       "--horns \"h\": qeldor's report says its unit only in the title of a frequency response, and this one has "
       "none: give --unit (in or cm)"},
      {REPORT_CM + "  11.0000    27.1    49.3    3.911    33.4    60.7    0.778\n", 10000,
       "--horns \"h\", line 24: \"11.0000    27.1    49.3    3.911    33.4    60.7    0.778\" is not a line of "
       "qeldor's report"},
  };
  for (const Case& c : cases) {
    // No unit is passed, since the design report must be refused for lacking one. The text is cut
    // to 200 bytes in a failure's output because some cases run to 160000 bytes and more.
    EXPECT_EQ(refusal(c.text, std::nullopt, c.most), c.says) << c.text.substr(0, 200);
  }
}

}  // namespace
}  // namespace qeldor::pattern
