// The written answers of `qeldor-fullwave design`: each row's horns (the
// table model's, the aperture model's exact one, the full-wave one), its
// iterations and its last full check beside both models, as a text table,
// CSV (a line a row) or one JSON document; the rows' pattern cuts as CSV.
// Lengths in the user's unit.
#pragma once

#include <ostream>
#include <vector>

#include "fullwave/design.h"

namespace qeldor::fullwave {

void write_design_table(std::ostream& out, const DesignRequest& rq, const std::vector<DesignedRow>& rows);
void write_design_csv(std::ostream& out, const DesignRequest& rq, const std::vector<DesignedRow>& rows);
void write_design_json(std::ostream& out, const DesignRequest& rq, const std::vector<DesignedRow>& rows);
// The cut of each row's last full check, led by the row's S or length.
void write_design_cuts_csv(std::ostream& out, const DesignRequest& rq, const std::vector<DesignedRow>& rows);

}  // namespace qeldor::fullwave
