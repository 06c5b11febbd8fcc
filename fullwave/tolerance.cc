#include "fullwave/tolerance.h"

#include <cmath>
#include <map>

#include <meep.hpp>

#include "aperture/text.h"
#include "fullwave/design.h"
#include "fullwave/processes.h"
#include "fullwave/run_codec.h"
#include "numeric/physics.h"

namespace qeldor::fullwave {

namespace {

using pattern::say;

std::size_t index(Dimension d) { return static_cast<std::size_t>(d); }

}  // namespace

double dimension_of(const MetalHorn& g, Dimension d) {
  switch (d) {
    case Dimension::aperture: return g.a;
    case Dimension::slant: return g.slant;
    case Dimension::feed: return g.b;
    case Dimension::wall: return g.wall;
  }
  return 0;
}

MetalHorn moved_horn(const MetalHorn& g, Dimension d, double delta) {
  MetalHorn m = g;
  switch (d) {
    case Dimension::aperture: m.a += delta; break;
    case Dimension::slant: m.slant += delta; break;
    case Dimension::feed: m.b += delta; break;
    case Dimension::wall: m.wall += delta; break;
  }
  return m;
}

std::vector<MovedCheck> tolerance_checks(const CheckRequest& nominal, const Tolerances& t) {
  std::vector<MovedCheck> out = {{std::nullopt, 0, nominal}};
  for (Dimension d : pattern::ALL_DIMENSIONS) {
    if (!t[d]) continue;
    for (int sign : {-1, 1}) {
      MovedCheck m{d, sign, nominal};
      m.request.geometry = moved_horn(nominal.geometry, d, sign * *t[d]);
      m.request.cut_step.reset();  // only the nominal horn's far field goes to the cut file
      out.push_back(m);
    }
  }
  return out;
}

namespace {

// The checks' plans, each run's place in the unique runs of all of them.
struct PooledPlans {
  std::vector<CheckPlan> plans;
  std::vector<std::vector<std::size_t>> task_of;           // per plan, per run
  std::vector<std::pair<std::size_t, std::size_t>> tasks;  // per unique run: its first plan and run
};

PooledPlans pool_plans(const std::vector<CheckRequest>& requests) {
  PooledPlans p;
  std::map<RunStore::Key, std::size_t> seen;
  for (const CheckRequest& rq : requests) {
    CheckRequest quiet = rq;
    quiet.progress = nullptr;
    p.plans.push_back(plan_check(quiet));
    const CheckPlan& plan = p.plans.back();
    std::vector<std::size_t> tasks;
    for (std::size_t i = 0; i < plan.runs.size(); ++i) {
      const auto [it, fresh] = seen.try_emplace(RunStore::key_of(plan, i), p.tasks.size());
      if (fresh) p.tasks.push_back({p.plans.size() - 1, i});
      tasks.push_back(it->second);
    }
    p.task_of.push_back(tasks);
  }
  return p;
}

}  // namespace

CheckEstimate estimate_checks(const std::vector<CheckRequest>& requests) {
  const PooledPlans p = pool_plans(requests);
  CheckEstimate e;
  e.runs = static_cast<long>(p.tasks.size());
  for (const auto& [plan, run] : p.tasks) {
    const GridLayout& l = p.plans[plan].runs[run].second;
    e.seconds += estimated_seconds(l);
    e.bytes = std::max(e.bytes, estimated_bytes(l));
    e.largest_cells = std::max(e.largest_cells, l.cells());
  }
  return e;
}

std::vector<CheckResult> check_horns_fullwave(const std::vector<CheckRequest>& requests, int jobs,
                                              std::ostream* progress, long* shared) {
  PooledPlans p = pool_plans(requests);
  std::ostream* say_to = meep::am_master() ? progress : nullptr;
  long runs = 0;
  for (const CheckPlan& plan : p.plans) runs += static_cast<long>(plan.runs.size());
  if (shared) *shared = runs - static_cast<long>(p.tasks.size());
  if (say_to) {
    *say_to << say("fullwave: %zu checks, %ld runs of which %zu to run (the others shared)\n", requests.size(), runs,
                   p.tasks.size());
  }
  for (CheckPlan& plan : p.plans) plan.request.progress = progress;
  const RunSeconds seconds = [&](std::size_t i, int processes) {
    return estimated_seconds(p.plans[p.tasks[i].first].runs[p.tasks[i].second].second, processes);
  };
  auto task = [&](std::size_t i) {
    // On the processes that run it: one forked, or its group of MPI processes.
    GridLayout& l = p.plans[p.tasks[i].first].runs[p.tasks[i].second].second;
    l.scene.expected_seconds = estimated_seconds(l, meep::count_processors());
    Writer w;
    write_run(w, run_planned(p.plans[p.tasks[i].first], p.tasks[i].second));
    return w.bytes();
  };
  std::vector<std::string> answers;
  try {
    answers = run_side_by_side(p.tasks.size(), seconds, std::max(1, jobs), task, say_to);
  } catch (const TaskFailed& e) {
    throw RunFailed(run_name(p.plans[p.tasks[e.task].first], p.tasks[e.task].second) + ": " + e.what());
  }
  std::vector<CheckResult> out;
  for (std::size_t k = 0; k < p.plans.size(); ++k) {
    const CheckPlan& plan = p.plans[k];
    std::vector<HornRun> runs_of_check;
    for (std::size_t i = 0; i < plan.runs.size(); ++i) {
      Reader r(answers[p.task_of[k][i]]);
      runs_of_check.push_back(read_run(r, plan.request.geometry, plan.request.freqs_ghz, plan.runs[i].first));
    }
    out.push_back(finish_check(plan, std::move(runs_of_check)));
  }
  return out;
}

std::optional<Estimate> figure_estimate(const pattern::ToleranceFigure& f, const FreqCheck& c) {
  if (!f.figure) return c.beamwidth[f.plane].at(f.level);
  return c.figures[*f.figure];
}

namespace {

// One run's value of a figure, as its check combines it (lengths in inches).
std::optional<double> run_value(const pattern::ToleranceFigure& f, const WaveResult& w) {
  using pattern::Figure;
  if (!f.figure) return w.beamwidth[f.plane].at(f.level);
  const double lambda = C_INCH_GHZ / w.f_ghz;
  const std::optional<double>& s11 = w.figures[Figure::s11];
  switch (*f.figure) {
    case Figure::mismatch_factor:
      if (!s11) return std::nullopt;
      return 1 - std::pow(10, *s11 / 10);
    case Figure::aperture_efficiency_with_mismatch:
      if (!s11 || !w.figures[Figure::aperture_efficiency]) return std::nullopt;
      return *w.figures[Figure::aperture_efficiency] * (1 - std::pow(10, *s11 / 10));
    default: break;
  }
  const std::optional<double>& x = w.figures[*f.figure];
  if (!x) return std::nullopt;
  return pattern::quantity(*f.figure).unit == pattern::QuantityUnit::length ? *x * lambda : *x;
}

// The error of a figure's difference between the two moved checks from
// their runs in pairs (the same resolution and shift): the pairs'
// differences combined as the check combines the figure (a line to zero
// cell size, or the mean for |S11| and the mismatch factor), so that what
// the two checks share (most of the extrapolation's pull and of the scatter
// with where the grid falls) leaves the difference.  Empty where the runs
// do not pair or a run lacks the figure.
std::optional<double> paired_error(const pattern::ToleranceFigure& f, const CheckResult& minus, const CheckResult& plus,
                                   std::size_t k) {
  if (minus.runs.size() != plus.runs.size() || minus.runs.size() < 2) return std::nullopt;
  // |S11| and the mismatch factor are means of the runs' reflections; the
  // product with the aperture efficiency follows the efficiency's line.
  const bool mean = f.figure && (*f.figure == pattern::Figure::s11 || *f.figure == pattern::Figure::mismatch_factor);
  std::vector<double> h, d;
  for (std::size_t i = 0; i < minus.runs.size(); ++i) {
    const HornRun &a = minus.runs[i], &b = plus.runs[i];
    if (a.layout.shift != b.layout.shift) return std::nullopt;
    const std::optional<double> x = run_value(f, a.freqs[k]), y = run_value(f, b.freqs[k]);
    if (!x || !y) return std::nullopt;
    h.push_back(mean ? 1 : 0.5 * (a.layout.scene.cell + b.layout.scene.cell));
    d.push_back(*y - *x);
  }
  return extrapolate(h, d).error;
}

// The sensitivity to one dimension of one figure from its two moved checks,
// over the step between the horns as the grid models them.
void sensitivity_of(pattern::ToleranceRow& r, Dimension d, const CheckResult& minus, const CheckResult& plus,
                    std::size_t k) {
  const std::size_t i = index(d);
  const double step = dimension_of(plus.request.geometry, d) - dimension_of(minus.request.geometry, d);
  if (!(step > 0)) {
    r.sensitivity.missing[i] = say("not resolved: the grid models the same %s at - and + the tolerance",
                                   pattern::dimension_words(d));
    return;
  }
  const std::optional<Estimate> lo = figure_estimate(r.figure, minus.freqs[k]);
  const std::optional<Estimate> hi = figure_estimate(r.figure, plus.freqs[k]);
  if (!lo || !hi) {
    r.sensitivity.missing[i] = say("the horn with its %s moved by %s the tolerance lacks the figure",
                                   pattern::dimension_words(d), lo ? "+" : "-");
    return;
  }
  const double s = (hi->value - lo->value) / step;
  r.sensitivity.of[i] = s;
  std::optional<double> error = paired_error(r.figure, minus, plus, k);
  if (!error && lo->error && hi->error) error = std::hypot(*lo->error, *hi->error);
  if (error) {
    r.error[i] = *error / step;
    r.unresolved[i] = std::abs(s) <= *r.error[i];
  }
}

}  // namespace

FullwaveTolerances fullwave_tolerances(const Tolerances& t, const std::vector<MovedCheck>& checks,
                                       const std::vector<CheckResult>& results, const KeepBands& bands) {
  FullwaveTolerances out;
  out.tolerances = t;
  out.bands = bands;
  const CheckResult& nominal = results.front();
  const CheckRequest& rq = nominal.request;
  for (std::size_t k = 0; k < nominal.freqs.size(); ++k) {
    FreqTolerances ft;
    ft.f_ghz = nominal.freqs[k].f_ghz;
    const bool feed = nominal.freqs[k].figures[pattern::Figure::aperture_efficiency].has_value();
    const bool dish = nominal.freqs[k].figures[pattern::Figure::dish_gain].has_value();
    for (const pattern::ToleranceFigure& f : pattern::tolerance_figures(rq.levels, pattern::FULLWAVE, feed, dish)) {
      pattern::ToleranceRow r;
      r.figure = f;
      if (const std::optional<Estimate> e = figure_estimate(f, nominal.freqs[k])) {
        r.value = e->value;
        r.value_error = e->error;
      } else if (f.figure) {
        continue;  // a figure the check has not (G/T without a receiver) has no row
      } else {
        r.missing = "the full-wave pattern lacks the figure in a run";
      }
      for (std::size_t c = 1; c + 1 < checks.size(); c += 2) {
        const Dimension d = *checks[c].dimension;
        sensitivity_of(r, d, results[c], results[c + 1], k);
      }
      r.budget = pattern::budget(r.sensitivity, out.tolerances, bands.of(f.kind));
      double worst_error = 0;
      bool errors = true;
      for (Dimension d : pattern::ALL_DIMENSIONS) {
        if (!r.sensitivity.of[index(d)]) continue;
        if (!r.error[index(d)]) errors = false;
        worst_error += r.error[index(d)].value_or(0) * *out.tolerances[d];
      }
      if (errors) r.worst_error = worst_error;
      ft.rows.push_back(r);
    }
    out.freqs.push_back(ft);
  }
  return out;
}

}  // namespace qeldor::fullwave
