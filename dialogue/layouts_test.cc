/*
 * Pins the exact text of the dialogue's layouts, character by character, so that a shifted column
 * or a changed field width fails a test. One-line layouts are compared whole through tables of
 * cases; layouts of several records, and those with fields, go through expect_columns, which
 * checks the record count, then each record's length, then the listed column ranges. Most tests
 * also check prompt_end, which is true for the prompts, whose last record ends in a blank, and
 * false for titles, headings and notices.
 */
#include "dialogue/layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qeldor {
namespace {

// One entry of a column table: line (1-based), first and last column
// (1-based, inclusive) and the characters expected there.
struct Column {
  int line;
  int first;
  int last;
  std::string text;
};

// Checks the number of lines, each line's length and every column entry.
void expect_columns(const Layout& layout, const std::vector<int>& lengths,
                    const std::vector<Column>& columns) {
  // Guards the indexing below. A fatal assertion in a helper returns from the helper alone, so the
  // calling test goes on to its later checks.
  ASSERT_EQ(layout.records.size(), lengths.size());
  for (size_t i = 0; i < lengths.size(); ++i)
    EXPECT_EQ(layout.records[i].size(), size_t(lengths[i]))
        << "line " << i + 1 << ": [" << layout.records[i] << "]";
  // Columns that no entry names are not compared; they are covered only by the length check above.
  for (const Column& c : columns) {
    // The line number is not checked here, so an entry must name a record that `lengths` counts.
    const std::string& line = layout.records[c.line - 1];
    // Checks the table entry itself: columns 23 to 30 need 30 - 23 + 1 = 8 characters, as in "
    // 10.000".
    ASSERT_EQ(c.text.size(), size_t(c.last - c.first + 1)) << c.text;
    // substr would silently shorten a range that runs past the end of the record, and throw for
    // one that starts beyond it.
    ASSERT_LE(size_t(c.last), line.size()) << "line " << c.line;
    EXPECT_EQ(line.substr(c.first - 1, c.last - c.first + 1), c.text)
        << "line " << c.line << " columns " << c.first << "-" << c.last;
  }
}

TEST(Layouts, OneLinePromptsAndGreeting) {
  struct Case {
    const Layout& layout;
    std::string text;
    bool prompt_end;
  };
  const Case cases[] = {
      {GREETING, " Conical TE-11 Mode Horn Designed to Beamwidth", false},
      {PROMPT_FILE, " Enter output file ", true},
      {PROMPT_UNITS, " Enter units: 1 cm, 2 inches ", true},
      {PROMPT_FREQ_BW, " Enter Frequency (GHz), Beamwidth (0 terminates) ", true},
      {PROMPT_LEVEL, " Enter Pattern Level (dB) at Beamwdith ", true},
      {PROMPT_PLANE, " Enter Design (1) E Plane, (2) H Plane, (3) Average ", true},
      {PROMPT_FREQ_SWEEP, " Enter Frequency (GHz)  Start,Stop,Step ", true},
      {REPORT_CODE_LINE, "     Code: Pellowraskunde", false},
  };
  for (const Case& c : cases) {
    // Fatal, because records[0] is read next and must exist.
    ASSERT_EQ(c.layout.records.size(), 1u) << c.text;
    EXPECT_EQ(c.layout.records[0], c.text);
    EXPECT_EQ(c.layout.prompt_end, c.prompt_end) << c.text;
  }
  EXPECT_EQ(GREETING.records[0].size(), 46u);
  EXPECT_EQ(PROMPT_FILE.records[0].size(), 19u);
}

TEST(Layouts, TwoLinePrompts) {
  // The second record is indented by ten blanks, and its text of 32 characters then ends at column
  // 42.
  expect_columns(PROMPT_PHASE_SWEEP, {52, 42},
                 {{1, 1, 52, " Enter Max Aperture Phase Deviation (Cycles: 0 TO 1)"},
                  {2, 1, 10, "          "},
                  {2, 11, 42, " Start,Stop,Step (0 terminates) "}});
  EXPECT_TRUE(PROMPT_PHASE_SWEEP.prompt_end);
  expect_columns(PROMPT_APERTURE, {19, 45},
                 {{1, 1, 19, " Frequency Response"},
                  {2, 1, 45, " Enter Aperture, Slant Radius (0 terminates) "}});
  EXPECT_TRUE(PROMPT_APERTURE.prompt_end);
}

TEST(Layouts, LevelChoiceOffersTheStandardLevels) {
  // Both levels have a width of 5 with one decimal, so 3.0 takes two leading blanks and 10.0 takes
  // one; the trailing blank brings the record to 4 + 5 + 5 + 5 + 1 = 20.
  const Layout layout = PROMPT_LEVEL_CHOICE(3.0f, 10.0f);
  expect_columns(layout, {44, 20},
                 {{1, 1, 44, " Enter Beamwidth Level to Derive Given Level"},
                  {2, 1, 4, " (1)"},
                  {2, 5, 9, "  3.0"},
                  {2, 10, 14, " ,(2)"},
                  {2, 15, 19, " 10.0"},
                  {2, 20, 20, " "}});
  EXPECT_TRUE(layout.prompt_end);
}

TEST(Layouts, BannerAndDesignTitle) {
  // A length of 0 stands for an empty record, which puts a blank line above the name.
  expect_columns(REPORT_BANNER, {0, 11}, {{2, 1, 4, "    "}, {2, 5, 11, " QELDOR"}});
  EXPECT_FALSE(REPORT_BANNER.prompt_end);

  // The three values differ in editing: 10 has width 8 and three decimals, 30 has width 7 and two,
  // and 6 has width 4 and none, which still leaves the decimal point, "  6.".
  const Layout title = DESIGN_TITLE(10.0f, 30.0f, 6.0f);
  expect_columns(title, {0, 0, 47, 0, 30, 40},
                 {{3, 1, 47, " Circular TE-11 Mode Horn Designed to Beamwidth"},
                  {5, 1, 3, "   "},
                  {5, 4, 22, " Frequency (GHz) = "},
                  {5, 23, 30, "  10.000"},
                  {6, 1, 3, "   "},
                  {6, 4, 22, " Design Beamwidth: "},
                  {6, 23, 29, "  30.00"},
                  {6, 30, 30, " "},
                  {6, 31, 33, " @:"},
                  {6, 34, 37, "  6."},
                  {6, 38, 40, " dB"}});
  EXPECT_FALSE(title.prompt_end);
}

TEST(Layouts, DesignHeadAndRowColumns) {
  // The entries join without gaps from column 1 to 63, so the whole heading is fixed, between two
  // empty records.
  expect_columns(DESIGN_HEAD, {0, 63, 0},
                 {{2, 1, 2, "  "},
                  {2, 3, 4, " S"},
                  {2, 5, 7, "   "},
                  {2, 8, 23, " Aperture Radius"},
                  {2, 24, 24, " "},
                  {2, 25, 37, " Slant Radius"},
                  {2, 38, 41, "    "},
                  {2, 42, 63, " Gain  Phase CTR. E, H"}});

  // A negative distance fills its whole 7.3 field.
  expect_columns(DESIGN_ROW(0.2f, 1.25f, 3.5f, 17.25f, -10.5f, 0.75f), {64},
                 {{1, 1, 6, " 0.200"},
                  {1, 7, 12, "      "},
                  {1, 13, 20, "  1.2500"},
                  {1, 21, 27, "       "},
                  {1, 28, 35, "  3.5000"},
                  {1, 36, 39, "    "},
                  {1, 40, 46, "  17.25"},
                  {1, 47, 48, "  "},
                  {1, 49, 55, "-10.500"},
                  {1, 56, 57, "  "},
                  {1, 58, 64, "  0.750"}});
  // The S field is the first column: no leading blank at 10 or more, and a
  // slant radius of 1000 does not fit its 8.4 field.
  expect_columns(DESIGN_ROW(12.5f, 0.5f, 1000.0f, 0.0f, 0.0f, 0.0f), {64},
                 {{1, 1, 6, "12.500"},
                  {1, 13, 20, "  0.5000"},
                  {1, 28, 35, "********"},
                  {1, 40, 46, "   0.00"}});
}

TEST(Layouts, ResponseTitle) {
  // The label must bring its own blanks to fill columns 39 to 42; a shorter or longer one would
  // shift the slant radius.
  const Layout title = RESPONSE_TITLE(5.0f, " cm ", 12.7f);
  expect_columns(title, {0, 66},
                 {{2, 1, 30, " Frequency Response, Aperture:"},
                  {2, 31, 38, "   5.000"},
                  {2, 39, 42, " cm "},
                  {2, 43, 44, "  "},
                  {2, 45, 58, " Slant Radius:"},
                  {2, 59, 66, "  12.700"}});
  // substr counts from 0, so offset 38 is column 39, where the label starts.
  EXPECT_EQ(RESPONSE_TITLE(2.0f, " in.", 10.0f).records[1].substr(38, 4), " in.");
}

TEST(Layouts, ResponseHeadShowsTheWorkingLevels) {
  const std::vector<Column> fixed_text = {
      {2, 1, 13, std::string(13, ' ')},
      {2, 14, 21, " E Plane"},
      {2, 22, 26, "     "},
      {2, 27, 34, " E Plane"},
      {2, 35, 38, "    "},
      {2, 39, 46, " H Plane"},
      {2, 47, 51, "     "},
      {2, 52, 59, " H Plane"},
      {3, 1, 12, std::string(12, ' ')},
      {3, 13, 23, " Beamwidths"},
      {3, 24, 28, "     "},
      {3, 29, 34, " Phase"},
      {3, 35, 37, "   "},
      {3, 38, 48, " Beamwidths"},
      {3, 49, 53, "     "},
      {3, 54, 59, " Phase"},
      {4, 1, 10, " Frequency"},
      {4, 16, 18, " dB"},
      {4, 24, 26, " dB"},
      {4, 27, 34, "  Center"},
      {4, 35, 35, " "},
      {4, 41, 43, " dB"},
      {4, 49, 51, " dB"},
      {4, 52, 59, "  Center"},
      {4, 60, 63, "    "},
      {4, 64, 68, " Gain"},
  };
  struct Case {
    // Kept as an array of exactly four, since RESPONSE_HEAD takes a reference to such an array and
    // a pointer or a vector would not bind.
    real levels[4];
    std::string l1, l2, l3, l4;
  };
  const Case cases[] = {
      {{3, 10, 3, 10}, "   3.", "  10.", "   3.", "  10."},
      {{3, 6, 3, 6}, "   3.", "   6.", "   3.", "   6."},
      {{12, 10, 12, 10}, "  12.", "  10.", "  12.", "  10."},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case; adding to a shared list would leave the levels of earlier cases
    // in the comparison.
    std::vector<Column> columns = fixed_text;
    columns.push_back({4, 11, 15, c.l1});
    columns.push_back({4, 19, 23, c.l2});
    columns.push_back({4, 36, 40, c.l3});
    columns.push_back({4, 44, 48, c.l4});
    const Layout head = RESPONSE_HEAD(c.levels);
    expect_columns(head, {0, 59, 59, 68, 0}, columns);
    EXPECT_FALSE(head.prompt_end);
  }
}

TEST(Layouts, ResponseRowColumns) {
  // The 68 columns equal the length of the heading's last text line, which keeps the gain under
  // its title. The value -0.5 shows that a negative fraction keeps its zero before the point, "
  // -0.500".
  expect_columns(
      RESPONSE_ROW(10.0f, 17.6f, 30.7f, 1.25f, 21.9f, 38.6f, -0.5f, 22.5f), {68},
      {{1, 1, 1, " "},
       {1, 2, 9, " 10.0000"},
       {1, 10, 11, "  "},
       {1, 12, 17, "  17.6"},
       {1, 18, 19, "  "},
       {1, 20, 25, "  30.7"},
       {1, 26, 27, "  "},
       {1, 28, 34, "  1.250"},
       {1, 35, 36, "  "},
       {1, 37, 42, "  21.9"},
       {1, 43, 44, "  "},
       {1, 45, 50, "  38.6"},
       {1, 51, 52, "  "},
       {1, 53, 59, " -0.500"},
       {1, 60, 61, "  "},
       {1, 62, 68, "  22.50"}});
}

TEST(Layouts, NoticesAndStopLine) {
  struct Case {
    const Layout& layout;
    std::string text;
  };
  // The notices start with a blank, but the stop line starts at once with its "S"; a blank added
  // there would fail the comparison.
  const Case cases[] = {
      {NOTICE_UNITS, " Units must be 1 (cm), 2 (inches) or 0 (stop)"},
      {NOTICE_LEVEL_CHOICE, " Level choice must be 1 or 2"},
      {NOTICE_LEVEL, " Pattern level must be above 0 dB"},
      {NOTICE_ROWS, " Too many rows in that sweep"},
      {STOP_LINE, "Stop - Program terminated."},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.layout.records.size(), 1u);
    EXPECT_EQ(c.layout.records[0], c.text);
    EXPECT_FALSE(c.layout.prompt_end);
  }
}

}  // namespace
}  // namespace qeldor
