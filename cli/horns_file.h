// The horns of `--horns FILE`, for both checking programs: the CSV or JSON
// rows that either program writes (a JSON document with its "rows", JSON
// Lines, or CSV with a header line), read by column name with the other
// columns ignored, or a small CSV of qeldor's horns.  A horn is its
// frequency ("frequency_ghz"), aperture radius and slant radius: the
// columns "aperture_radius_UNIT" and "slant_radius_UNIT" (UNIT in, cm or
// mm), or "aperture_radius" and "slant_radius" with the unit in a column
// "unit" or, failing that, the run's --unit when one was given.  A
// "feed_radius_UNIT" (or "feed_radius") column is read when there is one.
// A row whose horn columns are empty or null (a design row without a horn)
// is skipped and said in `skipped`.  Bad text throws BadInput naming the
// file and line, with the values it echoes escaped and cut short
// (cli/one_line.h); numbers are decimal only (cli/decimal.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/length_unit.h"

namespace qeldor::pattern {

struct HornLine {
  double f = 0, a = 0, r = 0;  // GHz and inches
  std::optional<double> feed;  // inches
  int line = 0;                // in the file, from 1 (in a JSON document: the row, from 1)
};

struct HornsFile {
  std::vector<HornLine> horns;
  std::vector<std::string> skipped;  // one line each: where and why
};

// `text` as cli/text_file.h reads it; `file` names it in messages; `unit` is
// the run's --unit when one was given.
HornsFile read_horns(const std::string& text, const std::string& file, const std::optional<Unit>& unit,
                     long max_horns);

}  // namespace qeldor::pattern
