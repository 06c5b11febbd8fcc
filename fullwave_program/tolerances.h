// The tolerance table of qeldor-fullwave: each horn's checks moved by - and
// + each tolerance (fullwave/tolerance.h), checked before any work like the
// horn itself, run together in one pool, and written beside the check as a
// table a frequency and as the columns of each frequency's row.
#pragma once

#include <ostream>
#include <vector>

#include "cli/length_unit.h"
#include "cli/record.h"
#include "cli/tolerance_options.h"
#include "fullwave/tolerance.h"

namespace qeldor::fullwave {

struct ToleranceRequest {
  pattern::ToleranceOptions options;  // as typed, for the messages
  Tolerances tolerances;
  KeepBands bands;
  int jobs = 1;  // processes for the runs of all the checks
};

// The tolerances of a horn: its four dimensions bound them (tolerance_options.h).
ToleranceRequest tolerance_request(const pattern::ToleranceOptions& options, const MetalHorn& horn,
                                   const pattern::Unit& unit, bool reflector);

// The nominal check and its moved ones; a moved horn that the check cannot
// run (a feed pipe as wide as the aperture, a slant radius not above it, a
// feed that does not carry the band alone, a grid above MAX_CELLS) is a
// BadInput naming the tolerance option.
std::vector<MovedCheck> checked_moves(const CheckRequest& nominal, const ToleranceRequest& request,
                                      const pattern::Unit& unit);

// Each horn's tolerance request and checks (checked_moves), in the order of
// `requests`, their runs `jobs` at a time (at most the runs to run); empty
// without a tolerance option (--keep alone is refused).
struct HornTolerances {
  ToleranceRequest request;
  std::vector<MovedCheck> checks;
};
std::vector<HornTolerances> horn_tolerances(const pattern::ToleranceOptions& options,
                                            const std::vector<CheckRequest>& requests, const pattern::Unit& unit,
                                            int jobs);

// The checks a run makes: `requests`, or every horn's tolerance checks.
std::vector<CheckRequest> checks_made(const std::vector<CheckRequest>& requests,
                                      const std::vector<HornTolerances>& tolerances);

// A horn's check and its tolerance table.
struct ToleranceCheck {
  CheckResult check;  // the nominal horn's
  FullwaveTolerances table;
  long shared_runs = 0;
};

// `checks` from checked_moves.
ToleranceCheck run_tolerance_checks(const std::vector<MovedCheck>& checks, const ToleranceRequest& request);

// One table a frequency, after the check's own table.
void write_tolerance_tables(std::ostream& out, const ToleranceCheck& c, const pattern::Unit& unit);

// Each frequency's row (check_records) with the columns of its table.
void add_tolerance_columns(std::vector<pattern::Record>& rows, const ToleranceCheck& c, const pattern::Unit& unit);

}  // namespace qeldor::fullwave
