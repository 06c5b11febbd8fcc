// The horns of `--horns FILE`, for both checking programs: the rows either
// program writes (CSV, a JSON document or JSON Lines, cli/horns_rows.h),
// read by column name with the other columns ignored, a small CSV of
// qeldor's horns, or qeldor's report file itself (cli/qeldor_report.h).
// A horn is its frequency ("frequency_ghz", or "frequency"), aperture
// radius and slant radius: the columns "aperture_radius_UNIT" and
// "slant_radius_UNIT" (UNIT in, cm or mm), or "aperture_radius" and
// "slant_radius" ("aperture", "slant") with the unit in a column "unit" or,
// failing that, the run's --unit when one was given.  Its feed radius
// ("feed_radius_UNIT", "feed_radius") and wall ("wall_UNIT", "wall") are
// read where the file has them.  Each length is converted from its own
// column's unit.  Two columns that give one figure are refused.  A row
// whose aperture or slant radius is empty or null (a design row without a
// horn, or of S = 0) is skipped and said in `skipped`.  Bad text throws
// BadInput naming the file and line, with the values it echoes escaped
// and cut short (cli/one_line.h); numbers are decimal only (cli/decimal.h);
// a file of more than `max_horns` horns is refused at the first horn too
// many.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/length_unit.h"

namespace qeldor::pattern {

struct HornLine {
  double f = 0, a = 0, r = 0;  // GHz and inches
  std::optional<double> feed;  // inches
  std::optional<double> wall;  // inches
  std::string where;           // "line 3" of the file, or "row 3" of a JSON document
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
