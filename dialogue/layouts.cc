/*
 * Turns the dialogue's prompts, notices, titles and table rows into Layout values. Texts that
 * never change are constants, and texts with numbers in them are functions that format their
 * arguments into fixed-width fields. The records carry their own carriage control: Io::to_console
 * drops one leading blank from a record, while Io::to_report keeps it. Headings and rows are built
 * separately, so their widths must be changed together.
 */
#include "dialogue/layouts.h"

#include <initializer_list>
#include <span>

#include "dialogue/fixed_point.h"

namespace qeldor {

namespace {

// Room for a table row: each row is built field by field in one string.
constexpr std::size_t ROW_LENGTH = 80;

// n must not be negative: it would convert to a huge length and throw.
std::string blanks(int n) { return std::string(n, ' '); }

std::string fixed(real x, int w, int d) {
  std::string field;
  append_fixed(field, x, w, d);
  return field;
}

// Marks the last record as a prompt end, so the cursor stays after it; the records before it still
// get line ends.
Layout prompt(std::vector<std::string> records) {
  return Layout{std::move(records), true};
}

// One field of a table row: the blanks before it, then fixed w.d.
struct RowField {
  int blanks;
  int w;
  int d;
};

// A table row, built field by field in one string.
Layout table_row(std::span<const RowField> fields,
                 std::initializer_list<real> values) {
  std::string record;
  record.reserve(ROW_LENGTH);
  const real* value = values.begin();
  for (const RowField& field : fields) {
    record.append(field.blanks, ' ');
    // value advances once per field with no check, so values needs at least one entry per field;
    // extra entries are ignored.
    append_fixed(record, *value++, field.w, field.d);
  }
  return Layout{{std::move(record)}};
}

}  // namespace

// These constants are built by dynamic initialisation, so a static initialiser in another file
// must not count on them.
const Layout GREETING{{" Conical TE-11 Mode Horn Designed to Beamwidth"}};
const Layout PROMPT_FILE = prompt({" Enter output file "});
const Layout PROMPT_UNITS = prompt({" Enter units: 1 cm, 2 inches "});
const Layout PROMPT_FREQ_BW =
    prompt({" Enter Frequency (GHz), Beamwidth (0 terminates) "});
const Layout PROMPT_LEVEL = prompt({" Enter Pattern Level (dB) at Beamwdith "});

Layout PROMPT_LEVEL_CHOICE(real level1, real level2) {
  return prompt({" Enter Beamwidth Level to Derive Given Level",
                 " (1)" + fixed(level1, 5, 1) + " ,(2)" + fixed(level2, 5, 1) +
                     " "});
}

const Layout PROMPT_PLANE =
    prompt({" Enter Design (1) E Plane, (2) H Plane, (3) Average "});
const Layout PROMPT_PHASE_SWEEP =
    prompt({" Enter Max Aperture Phase Deviation (Cycles: 0 TO 1)",
            blanks(10) + " Start,Stop,Step (0 terminates) "});
const Layout PROMPT_APERTURE =
    prompt({" Frequency Response",
            " Enter Aperture, Slant Radius (0 terminates) "});
const Layout PROMPT_FREQ_SWEEP =
    prompt({" Enter Frequency (GHz)  Start,Stop,Step "});

const Layout REPORT_BANNER{{"", blanks(4) + " QELDOR"}};
const Layout REPORT_CODE_LINE{{"     Code: Pellowraskunde"}};

Layout DESIGN_TITLE(real frequency, real beamwidth, real level) {
  return Layout{{"", "", " Circular TE-11 Mode Horn Designed to Beamwidth", "",
                 blanks(3) + " Frequency (GHz) = " + fixed(frequency, 8, 3),
                 blanks(3) + " Design Beamwidth: " + fixed(beamwidth, 7, 2) +
                     blanks(1) + " @:" + fixed(level, 4, 0) + " dB"}};
}

Layout RESPONSE_TITLE(real aperture, const std::string& label, real slant) {
  std::string label_field = label;
  // The label fills exactly four characters: "cm" gets two blanks after it and a longer label is
  // cut, so the slant radius keeps its column.
  label_field.resize(4, ' ');
  return Layout{{"", " Frequency Response, Aperture:" + fixed(aperture, 8, 3) +
                         label_field + blanks(2) + " Slant Radius:" +
                         fixed(slant, 8, 3)}};
}

const Layout DESIGN_HEAD{{"",
                          blanks(2) + " S" + blanks(3) + " Aperture Radius" +
                              blanks(1) + " Slant Radius" + blanks(4) +
                              " Gain  Phase CTR. E, H",
                          ""}};

Layout DESIGN_ROW(real S, real aperture, real slant, real gain, real centre_e,
                  real centre_h) {
  // Summing blanks and widths gives the columns where the fields end: 6, 20, 35, 46, 55 and 64.
  // Gain ends at 46, as its heading in DESIGN_HEAD does.
  static constexpr RowField FIELDS[] = {{0, 6, 3}, {6, 8, 4}, {7, 8, 4},
                                        {4, 7, 2}, {2, 7, 3}, {2, 7, 3}};
  return table_row(FIELDS, {S, aperture, slant, gain, centre_e, centre_h});
}

// The first two levels belong to the E plane and the last two to the H plane. Each takes 8
// characters, 5 for the number and 3 for " dB", so the Center headings end at columns 34 and 59
// and Gain at 68, matching RESPONSE_ROW.
Layout RESPONSE_HEAD(const real (&levels)[4]) {
  std::string level_line = " Frequency";
  for (int k = 0; k < 2; ++k) level_line += fixed(levels[k], 5, 0) + " dB";
  level_line += "  Center" + blanks(1);
  for (int k = 2; k < 4; ++k) level_line += fixed(levels[k], 5, 0) + " dB";
  level_line += "  Center" + blanks(4) + " Gain";
  return Layout{{"",
                 blanks(13) + " E Plane" + blanks(5) + " E Plane" + blanks(4) +
                     " H Plane" + blanks(5) + " H Plane",
                 blanks(12) + " Beamwidths" + blanks(5) + " Phase" +
                     blanks(3) + " Beamwidths" + blanks(5) + " Phase",
                 level_line, ""}};
}

Layout RESPONSE_ROW(real frequency, real e_level1, real e_level2,
                    real centre_e, real h_level1, real h_level2,
                    real centre_h, real gain) {
  static constexpr RowField FIELDS[] = {{1, 8, 4}, {2, 6, 1}, {2, 6, 1},
                                        {2, 7, 3}, {2, 6, 1}, {2, 6, 1},
                                        {2, 7, 3}, {2, 7, 2}};
  return table_row(FIELDS, {frequency, e_level1, e_level2, centre_e, h_level1,
                            h_level2, centre_h, gain});
}

const Layout NOTICE_UNITS{{" Units must be 1 (cm), 2 (inches) or 0 (stop)"}};
const Layout NOTICE_LEVEL_CHOICE{{" Level choice must be 1 or 2"}};
const Layout NOTICE_LEVEL{{" Pattern level must be above 0 dB"}};
const Layout NOTICE_ROWS{{" Too many rows in that sweep"}};
// This record starts without a blank, so to_console shows it whole and it still begins at the left
// edge like the notices.
const Layout STOP_LINE{{"Stop - Program terminated."}};

}  // namespace qeldor
