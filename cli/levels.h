// The pattern levels of a run, in dB below the beam peak, as both checking
// programs take them: at most MAX_LEVELS, none twice (each above 0 and at
// most MAX_LEVEL_DB, the range of its row in cli/option_table.cc, which the
// parse holds it to).  Refused with BadInput naming the option and the
// level as typed.
#pragma once

#include <string>
#include <vector>

namespace qeldor::cli {

// A horn's pattern shows nothing useful below -60 dB, where its side lobes
// and nulls lie; ten levels give every beamwidth a table could want.
inline constexpr double MAX_LEVEL_DB = 60;
inline constexpr int MAX_LEVELS = 10;

void check_levels(const std::vector<double>& levels, const std::string& option);

}  // namespace qeldor::cli
