/*
 * Moves each horn by its tolerances, refuses moves that cannot be checked, and turns the results
 * into tables. horn_tolerances prepares a request and a list of checks for each horn, with
 * moved_problem judging the moved ones before anything runs. run_tolerance_checks later runs one
 * such list and relies on the nominal check being its first entry. Both writers get their table
 * for a frequency from table_of, so text and columns show the same rows.
 */
#include "fullwave_program/tolerances.h"

#include <algorithm>

#include "aperture/text.h"
#include "cli/tolerance_table.h"
#include "aperture/errors.h"
#include "fullwave/horn_layout.h"

namespace qeldor::fullwave {

namespace {

using pattern::say;

const char* const METHOD =
    "the central difference of the checks of the horns moved by - and + its tolerance, ± the error of that "
    "difference from their runs in pairs.";

// Why the check cannot run a moved horn; empty when it can.
std::string moved_problem(const CheckRequest& rq) {
  const MetalHorn& g = rq.geometry;
  // Written as a negated comparison so that a NaN is refused too. The shape is tested before the
  // feed and the grid are worked out from it.
  if (!(g.slant > g.a)) return "the slant radius is not above the aperture radius";
  if (!(g.b < g.a)) return "the feed pipe is not narrower than the aperture";
  // The first and last frequencies stand for the whole band, so the list must not be empty and has
  // to be in order.
  const std::string feed = feed_problem(g.b, rq.freqs_ghz.front(), rq.freqs_ghz.back());
  if (!feed.empty()) return "the feed pipe: " + feed;
  // Each resolution makes a grid of its own, and a single one above the limit refuses the horn.
  for (double r : rq.resolutions) {
    const GridLayout l = horn_layout(g, rq.freqs_ghz, r);
    if (l.cells() > MAX_CELLS) {
      return say("%g cells per wavelength needs %.3g cells; the limit is %ld", r, static_cast<double>(l.cells()),
                 MAX_CELLS);
    }
  }
  return "";
}

}  // namespace

ToleranceRequest tolerance_request(const pattern::ToleranceOptions& options, const MetalHorn& g,
                                   const pattern::Unit& unit, bool reflector) {
  ToleranceRequest rq;
  rq.options = options;
  // The dimensions are given by position: aperture, slant, feed radius, wall. Swapping two would
  // still compile but bound the wrong ones.
  rq.tolerances = pattern::tolerances_of(options, unit, {g.a, g.slant, g.b, g.wall});
  rq.bands = pattern::bands_of(options, reflector);
  return rq;
}

std::vector<MovedCheck> checked_moves(const CheckRequest& nominal, const ToleranceRequest& request,
                                      const pattern::Unit& unit) {
  const std::vector<MovedCheck> checks = tolerance_checks(nominal, request.tolerances);
  for (const MovedCheck& m : checks) {
    // The entry without a dimension is the nominal horn, which is not judged here.
    if (!m.dimension) continue;
    const std::string problem = moved_problem(m.request);
    if (problem.empty()) continue;
    // The first problem ends the whole list. The tolerance is held in inches and multiplied back
    // for the message, so 0.01 in is shown as 0.254 in mm.
    throw BadInput(say("%s: the horn with its %s %s %s %s cannot be checked: %s",
                       pattern::tolerance_option(request.options, *m.dimension).c_str(),
                       pattern::dimension_words(*m.dimension), m.sign < 0 ? "less" : "more",
                       pattern::fixed(*request.tolerances[*m.dimension] * unit.per_inch,
                                      pattern::LENGTH_DIGITS, "")
                           .c_str(),
                       unit.name.c_str(), problem.c_str()));
  }
  return checks;
}

std::vector<HornTolerances> horn_tolerances(const pattern::ToleranceOptions& options,
                                            const std::vector<CheckRequest>& requests, const pattern::Unit& unit,
                                            int jobs) {
  std::vector<HornTolerances> out;
  for (const CheckRequest& rq : requests) {
    const bool reflector = rq.edge_angle.has_value();
    if (!options.given()) {
      // The result is dropped; the call is made for its check of the options. As the options are
      // the same for each horn, the returned list has either one entry per request or none.
      pattern::bands_of(options, reflector);
      continue;
    }
    HornTolerances h;
    h.request = tolerance_request(options, rq.geometry, unit, reflector);
    h.checks = checked_moves(rq, h.request, unit);
    std::vector<CheckRequest> checks;
    for (const MovedCheck& m : h.checks) checks.push_back(m.request);
    // No more processes than runs: 8 jobs for 5 runs become 5.
    h.request.jobs = static_cast<int>(std::min<long>(jobs, estimate_checks(checks).runs));
    out.push_back(std::move(h));
  }
  return out;
}

std::vector<CheckRequest> checks_made(const std::vector<CheckRequest>& requests,
                                      const std::vector<HornTolerances>& tolerances) {
  // An empty list means no tolerance was asked for. Otherwise the nominal checks are already among
  // each horn's checks, and adding `requests` as well would count them twice.
  if (tolerances.empty()) return requests;
  std::vector<CheckRequest> out;
  for (const HornTolerances& h : tolerances) {
    for (const MovedCheck& m : h.checks) out.push_back(m.request);
  }
  return out;
}

ToleranceCheck run_tolerance_checks(const std::vector<MovedCheck>& checks, const ToleranceRequest& request) {
  std::vector<CheckRequest> requests;
  for (const MovedCheck& m : checks) requests.push_back(m.request);
  // Needs a non-empty list with the nominal check in front; its progress setting serves the whole
  // pool.
  const CheckRequest& nominal = checks.front().request;
  ToleranceCheck out;
  std::vector<CheckResult> results = check_horns_fullwave(requests, request.jobs, nominal.progress, &out.shared_runs);
  // The table has to be built before the next line moves the nominal result out of `results`.
  out.table = fullwave_tolerances(request.tolerances, checks, results, request.bands);
  out.check = std::move(results.front());
  return out;
}

namespace {

// Tolerances and bands are the same for every k; only the rows belong to the k-th frequency.
pattern::ToleranceTable table_of(const ToleranceCheck& c, std::size_t k) {
  pattern::ToleranceTable t;
  t.model = "fullwave";
  t.method = METHOD;
  t.tolerances = c.table.tolerances;
  t.bands = c.table.bands;
  t.rows = c.table.freqs[k].rows;
  return t;
}

}  // namespace

void write_tolerance_tables(std::ostream& out, const ToleranceCheck& c, const pattern::Unit& unit) {
  for (std::size_t k = 0; k < c.table.freqs.size(); ++k) {
    out << "\nTolerances at " << say("%.4f", c.table.freqs[k].f_ghz) << " GHz, full-wave:\n";
    pattern::write_tolerance_table(out, table_of(c, k), unit);
  }
}

void add_tolerance_columns(std::vector<pattern::Record>& rows, const ToleranceCheck& c, const pattern::Unit& unit) {
  // Rows and frequencies are paired by position, so both must be in the same order; the loop stops
  // at the shorter of the two.
  for (std::size_t k = 0; k < rows.size() && k < c.table.freqs.size(); ++k) {
    pattern::add_tolerance_columns(rows[k], table_of(c, k), unit);
  }
}

}  // namespace qeldor::fullwave
