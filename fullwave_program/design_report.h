// The written answers of `qeldor-fullwave design`: each row's horns (the
// table model's, the aperture model's exact one, the full-wave one), its
// iterations and its last full check beside both models, as a text table or
// as rows of named columns for the shared CSV and JSON writer (the check's
// columns under the check's names, so that a designed horn can be checked
// again as it stands; a JSON document adds each row's iterations and runs).
// Lengths in the user's unit.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "cli/length_unit.h"
#include "cli/record.h"
#include "fullwave/design.h"

namespace qeldor::fullwave {

// The target in words: "a full beamwidth of 30 degrees at 3 dB in the E plane".
std::string target_text(const Target& t);

void write_design_table(std::ostream& out, const DesignRequest& rq, const std::vector<DesignedRow>& rows,
                        const pattern::Unit& unit);
std::vector<pattern::Record> design_records(const DesignRequest& rq, const std::vector<DesignedRow>& rows,
                                            const pattern::Unit& unit);
// The rows in `format`; `request` is the run's options.
void write_design(std::ostream& out, pattern::Format format, const std::string& command_line,
                  const nlohmann::ordered_json& request,
                  const DesignRequest& rq, const std::vector<DesignedRow>& rows, const pattern::Unit& unit);

}  // namespace qeldor::fullwave
