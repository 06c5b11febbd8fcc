// The horns of qeldor's report file, as `--horns` reads it: each design row
// (at the frequency of its design's title) and each row of a frequency
// response (the horn of its title at the row's frequency), in the report's
// unit.  The report says its unit only in the title of a frequency
// response ("in." or "cm"); a report without one takes `unit` (the run's
// --unit), and is refused when there is none.  The rows are handed on as
// rows of the columns frequency_ghz, aperture_radius_UNIT and
// slant_radius_UNIT (cli/horns_rows.h), a field the report could not
// print (an infinite slant radius, a field of asterisks) empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/horns_rows.h"
#include "cli/length_unit.h"

namespace qeldor::pattern {

// Whether `text` starts as qeldor's report does (its banner, or the title
// of a design or of a frequency response).
bool is_qeldor_report(std::string_view text);

void report_rows(std::string_view text, const std::string& file, const std::optional<Unit>& unit,
                 const RowSink& sink);

}  // namespace qeldor::pattern
