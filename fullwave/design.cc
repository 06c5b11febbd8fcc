#include "fullwave/design.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <utility>
#include <meep.hpp>
#include <numbers>

#include "aperture/errors.h"
#include "aperture/text.h"
#include "fullwave/requests.h"
#include "fullwave/model_adapter.h"
#include "fullwave/processes.h"
#include "fullwave/run_codec.h"
#include "fullwave/te11_mode.h"
#include "part/part.h"

namespace qeldor::fullwave {

namespace {

using pattern::say;

constexpr double PI = std::numbers::pi;
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double BRACKET_FACTOR = 1.25;  // growth of the aperture while bracketing
constexpr int SOLVE_STEPS = 100;
constexpr double SOLVED = 1e-6;            // degrees or dB: the corrected model's miss at its root
constexpr double RELATIVE_WIDTH = 1e-12;   // of the aperture bracket
constexpr double BUILDABLE_MARGIN = 1e-6;  // relative: the smallest aperture just above its bound
// The full-wave value's response to a change of horn as a multiple of the
// aperture model's is taken from two checks whose model values differ by at
// least MIN_MODEL_STEP (closer ones differ by their scatter alone), and held
// between MIN_RATIO and MAX_RATIO (outside, it is that scatter speaking).
constexpr double MIN_MODEL_STEP = 0.05;
constexpr double MIN_RATIO = 0.5, MAX_RATIO = 3;
// The most the aperture radius changes from one iteration to the next, as a factor.
constexpr double MAX_STEP = 1.25;
// The widest paraboloid's edge angle seen from its focus, degrees.
constexpr double MAX_FEED_EDGE_ANGLE = 90;

const char* plane_name(TargetPlane p) {
  switch (p) {
    case TargetPlane::e:
      return "E plane";
    case TargetPlane::h:
      return "H plane";
    case TargetPlane::average:
      return "average of the E and H planes";
  }
  return "";
}

MetalHorn horn_of(const DesignRequest& rq, const Shape& shape, double a) {
  MetalHorn g;
  g.a = a;
  g.b = rq.feed_radius;
  g.wall = rq.wall;
  g.slant = slant_of(shape, a, g.b, C_INCH_GHZ / rq.f_ghz);
  return g;
}

// The smallest aperture radius of the shape and what bounds it.
std::pair<double, const char*> smallest_aperture(const DesignRequest& rq, const Shape& shape) {
  const double lambda = C_INCH_GHZ / rq.f_ghz;
  std::pair<double, const char*> out = {rq.feed_radius, "just above the feed radius"};
  const double cut_off = TE11_CHI / (2 * PI) * lambda;
  if (cut_off > out.first) out = {cut_off, "the TE11 cut-off radius"};
  if (!shape.by_length && 2 * shape.s * lambda > out.first) out = {2 * shape.s * lambda, "R just above a"};
  out.first *= 1 + BUILDABLE_MARGIN;
  return out;
}

struct Solve {
  std::optional<double> a;
  std::string why;
  // Without a horn: the smallest buildable aperture radius, where the target
  // lies beyond the smallest horn.
  std::optional<double> smallest;
};

// The aperture radius on which the aperture model plus `correction` meets
// the goal, bracketed outwards from `start` and closed in by regula falsi
// with the Illinois weighting.
Solve solve_aperture(const DesignRequest& rq, const Shape& shape, double correction, double start) {
  const Target& t = rq.target;
  const double lambda = C_INCH_GHZ / rq.f_ghz;
  const auto [smallest, bound] = smallest_aperture(rq, shape);
  const double largest = rq.a_max * lambda;
  const std::string model = correction == 0 ? std::string("aperture model")
                                            : say("aperture model corrected by the full-wave difference of %+.2f %s",
                                                  correction, t.row().unit);
  if (smallest >= largest) {
    return {std::nullopt,
            say("no horn: %s has no aperture within the limit of %g wavelengths", shape.name.c_str(), rq.a_max),
            std::nullopt};
  }
  // Positive where the aperture is too small: the beam too wide, the taper too little.
  const double sign = t.row().sign;
  auto value = [&](double a) { return aperture_value(t, rq.f_ghz, horn_of(rq, shape, a)) + correction; };
  auto g = [&](double a) { return sign * (value(a) - t.goal); };
  double lo = std::clamp(start, smallest, largest), hi = lo;
  double g_lo = g(lo), g_hi = g_lo;
  while ((g_lo > 0) == (g_hi > 0)) {
    if (g_hi > 0) {
      if (hi >= largest) {
        const std::string v = std::isfinite(value(hi)) ? say("%.2f %s", value(hi), t.row().unit) : "too wide to tell";
        return {std::nullopt,
                t.row().source == TargetSource::beamwidth_at_level
                    ? say("no horn: the narrowest beam of %s within the aperture limit of %g wavelengths is %s at %g "
                          "dB in the %s (%s)",
                          shape.name.c_str(), rq.a_max, v.c_str(), t.level, plane_name(t.plane), model.c_str())
                    : say("no horn: the most taper at %g degrees of %s within the aperture limit of %g wavelengths "
                          "is %s in the %s (%s)",
                          t.edge_angle, shape.name.c_str(), rq.a_max, v.c_str(), plane_name(t.plane), model.c_str()),
                std::nullopt};
      }
      lo = hi, g_lo = g_hi;
      hi = std::min(hi * BRACKET_FACTOR, largest);
      g_hi = g(hi);
    } else {
      if (lo <= smallest) {
        return {
            std::nullopt,
            t.row().source == TargetSource::beamwidth_at_level
                ? say("no horn: the widest beam of %s that can be built, at a = %.4f wavelengths (%s), is %.2f "
                      "degrees at %g dB in the %s (%s)",
                      shape.name.c_str(), lo / lambda, bound, value(lo), t.level, plane_name(t.plane), model.c_str())
                : say("no horn: the least taper at %g degrees of %s that can be built, at a = %.4f wavelengths "
                      "(%s), is %.2f dB in the %s (%s)",
                      t.edge_angle, shape.name.c_str(), lo / lambda, bound, value(lo), plane_name(t.plane),
                      model.c_str()),
            lo};
      }
      hi = lo, g_hi = g_lo;
      lo = std::max(lo / BRACKET_FACTOR, smallest);
      g_lo = g(lo);
    }
  }
  double root = hi, g_root = g_hi;
  int side = 0;
  for (int i = 0; i < SOLVE_STEPS; ++i) {
    if (std::abs(g_root) < SOLVED || hi - lo < RELATIVE_WIDTH * hi) break;
    root = std::isfinite(g_lo) ? (lo * g_hi - hi * g_lo) / (g_hi - g_lo) : 0.5 * (lo + hi);
    if (!(root > lo && root < hi)) root = 0.5 * (lo + hi);
    g_root = g(root);
    if (g_root > 0) {
      lo = root, g_lo = g_root;
      if (side == -1) g_hi /= 2;
      side = -1;
    } else {
      hi = root, g_hi = g_root;
      if (side == 1 && std::isfinite(g_lo)) g_lo /= 2;
      side = 1;
    }
  }
  return {root, "", std::nullopt};
}

// Whether `it` was a full check (the request's resolutions and shifts) that
// missed the target by more than its tolerance but within its error estimate.
bool missed_within_error(const DesignRequest& rq, const Iteration& it) {
  const double miss = std::abs(it.value.value - rq.target.goal);
  return it.resolutions == rq.resolutions && it.shifts == rq.shifts && it.value.error &&
         miss > rq.target.row().tolerance && miss <= *it.value.error;
}

std::string estimate_text(const Estimate& e) {
  return plus_minus(e, 2) + (e.error && e.error_unjudged ? " (unjudged: two resolutions)" : "");
}

void say_iteration(const DesignRequest& rq, const Shape& shape, std::size_t n, const Iteration& it) {
  if (!rq.progress || !meep::am_master()) return;
  *rq.progress << say(
      "fullwave design %s, iteration %zu (%s cells/wavelength%s): a = %.4f %s, R = %.4f %s: %s %s, aperture "
      "model %.2f, %+.2f from the target, %.1f s (its runs %.1f s)\n",
      shape.name.c_str(), n, pattern::joined(it.resolutions, ",").c_str(),
      it.shifts > 1 ? say(", %d shifts", it.shifts).c_str() : "",
      it.horn.a * rq.per_inch, rq.unit_name.c_str(), it.horn.slant * rq.per_inch, rq.unit_name.c_str(),
      estimate_text(it.value).c_str(), rq.target.row().unit, it.aperture, it.value.value - rq.target.goal,
      it.seconds, it.run_seconds);
  rq.progress->flush();
}

}  // namespace

double slant_of(const Shape& shape, double a, double b, double lambda) {
  if (!shape.by_length) return a * a / (2 * lambda * shape.s);
  return a * std::hypot(shape.length, a - b) / (a - b);
}

namespace {

// The cone of the part (part/part.h).
part::Part cone_of(const MetalHorn& g) { return part::part_of({g.a, g.slant, g.b, g.wall, 0, 0, 0}); }

}  // namespace

double half_flare_deg(const MetalHorn& g) { return cone_of(g).half_flare * 180 / PI; }

double cone_length(const MetalHorn& g) { return cone_of(g).cone_length; }

namespace {

// One run's plane (0 E, 1 H) as a design target reads it: its beamwidths at
// the check's levels, its cut's level interpolated at any angle.
pattern::PlanePattern run_plane(const CheckRequest& check, const WaveResult& w, int p) {
  auto beamwidth = [&check, &w, p](double level) -> std::optional<double> {
    const auto l = static_cast<std::size_t>(std::find(check.levels.begin(), check.levels.end(), level) -
                                            check.levels.begin());
    return l < w.beamwidth[p].size() ? w.beamwidth[p][l] : std::nullopt;
  };
  // The cut's level, interpolated linearly between its angles.
  auto taper = [&w, p](double angle) -> std::optional<double> {
    const std::vector<CutPoint>& cut = w.cut;
    for (std::size_t i = 1; i < cut.size(); ++i) {
      if (cut[i].angle < angle) continue;
      const double x = (angle - cut[i - 1].angle) / (cut[i].angle - cut[i - 1].angle);
      const double l0 = p == 0 ? cut[i - 1].e_db : cut[i - 1].h_db, l1 = p == 0 ? cut[i].e_db : cut[i].h_db;
      return -(l0 + x * (l1 - l0));
    }
    return std::nullopt;
  };
  return {beamwidth, taper};
}

}  // namespace

double plane_value(const Target& t, const CheckRequest& check, const WaveResult& w, int p) {
  const std::optional<double> v = t.row().value(run_plane(check, w, p), t.where());
  if (!v) throw RunFailed(say(t.row().missing, p == 0 ? "E" : "H", t.where()));
  return *v;
}

Estimate measured(const Target& t, const CheckRequest& check, const std::vector<HornRun>& runs, int plane) {
  std::vector<double> h, x;
  for (const HornRun& r : runs) {
    const WaveResult& w = r.freqs.front();
    h.push_back(r.layout.scene.cell);
    if (plane >= 0) {
      x.push_back(plane_value(t, check, w, plane));
    } else {
      x.push_back(*pattern::in_design_plane(t.plane, plane_value(t, check, w, 0), plane_value(t, check, w, 1)));
    }
  }
  return extrapolate(h, x);
}

double aperture_value(const Target& t, double f_ghz, const MetalHorn& g) {
  const std::array<pattern::PlanePattern, 2> planes = aperture_planes(f_ghz, g.a, g.slant);
  return pattern::target_value(t.row(), t.plane, planes.data(), t.where()).value_or(INF);
}

namespace {

std::optional<std::pair<double, double>> table_horn(const DesignRequest& rq, const Shape& shape) {
  const Target& t = rq.target;
  if (shape.by_length || !t.row().table_model) return std::nullopt;
  return table_design(rq.f_ghz, t.goal, t.level, static_cast<int>(t.plane), shape.s);
}

// The aperture model's exact horn, searched from the table model's horn.
Solve first_horn(const DesignRequest& rq, const Shape& shape) {
  double start = C_INCH_GHZ / rq.f_ghz;
  if (const auto t = table_horn(rq, shape); t && std::isfinite(t->first) && t->first > 0) start = t->first;
  return solve_aperture(rq, shape, 0, start);
}

}  // namespace

std::optional<MetalHorn> start_horn(const DesignRequest& rq, const Shape& shape) {
  const Solve s = first_horn(rq, shape);
  if (!s.a && !s.smallest) return std::nullopt;
  return horn_of(rq, shape, s.a ? *s.a : *s.smallest);
}

RowDesign::RowDesign(const DesignRequest& rq, const Shape& shape) : rq_(rq) {
  row_.shape = shape;
  row_.table_horn = table_horn(rq, shape);
  std::vector<double> full = rq.resolutions;
  std::sort(full.begin(), full.end());
  coarse_.assign(full.begin(), full.begin() + std::min<std::ptrdiff_t>(2, std::ssize(full)));
  go_full_ = coarse_ == full && rq.shifts == 1;
  const Solve first = first_horn(rq, shape);
  if (!first.a) {
    if (first.smallest) {
      check_smallest(*first.smallest, first.why);
    } else {
      end(DesignStatus::no_horn, first.why);
    }
    return;
  }
  row_.start = horn_of(rq, shape, *first.a);
  ask(*first.a);
}

// The model says no horn reaches the target, the smallest one being too
// large: the aperture model is least right for the smallest horns, so that
// horn is checked in full before the row says so.
void RowDesign::check_smallest(double a, const std::string& why) {
  smallest_why_ = why;
  smallest_checked_ = true;
  go_full_ = true;
  ask(a);
}

void RowDesign::end(DesignStatus status, std::string message) {
  row_.status = status;
  row_.message = std::move(message);
  next_.reset();
}

void RowDesign::fail(const std::string& why) {
  // The smallest horn's check failing leaves the model's "no horn" unchecked: said so, not as a "no horn".
  const std::string unchecked = smallest_why_ ? " (the check of the smallest horn that can be built, where " +
                                                    *smallest_why_ + ")"
                                              : "";
  end(DesignStatus::failed,
      say("failed at iteration %zu%s: %s", row_.iterations.size() + 1, unchecked.c_str(), why.c_str()));
}

// The check of the horn of aperture radius a: full, or the coarse pair.
void RowDesign::ask(double a) {
  const Target& t = rq_.target;
  go_full_ = go_full_ || std::ssize(row_.iterations) + 1 == rq_.max_iterations;
  CheckRequest c;
  c.geometry = horn_of(rq_, row_.shape, a);
  c.freqs_ghz = {rq_.f_ghz};
  c.resolutions = go_full_ ? rq_.resolutions : coarse_;
  c.shifts = go_full_ ? rq_.shifts : 1;
  c.levels = rq_.levels;
  // An edge taper is a reflector's: the checks give its feed figures too,
  // as they do for the paraboloid given beside a beamwidth target.
  if (t.row().source == TargetSource::level_at_angle && t.edge_angle <= MAX_FEED_EDGE_ANGLE) {
    c.edge_angle = t.edge_angle;
  }
  if (rq_.reflector_edge_angle) c.edge_angle = rq_.reflector_edge_angle;
  c.dish = rq_.dish;
  c.jobs = rq_.jobs;
  for (double res : c.resolutions) {
    const std::string problem = grid_problem(c.geometry, c.freqs_ghz, res);
    if (!problem.empty()) {
      fail("the horn tried: " + problem);
      return;
    }
  }
  next_ = std::move(c);
}

void RowDesign::take(CheckResult check, double seconds, double run_seconds) {
  const Target& t = rq_.target;
  const int n = static_cast<int>(row_.iterations.size()) + 1;
  Iteration it;
  it.horn = next_->geometry;
  it.resolutions = next_->resolutions;
  it.shifts = next_->shifts;
  it.seconds = seconds;
  it.run_seconds = run_seconds;
  try {
    it.value = measured(t, check.request, check.runs);
    it.aperture = aperture_value(t, rq_.f_ghz, check.request.geometry);
  } catch (const std::exception& e) {
    fail(e.what());
    return;
  }
  if (go_full_) row_.check = std::move(check);
  row_.iterations.push_back(it);
  say_iteration(rq_, row_.shape, row_.iterations.size(), it);
  const double miss = it.value.value - t.goal;
  const double tolerance = t.row().tolerance;
  // A miss within an error estimate wider than the tolerance is as close
  // as the check can tell once the loop has corrected such a miss: the
  // first is corrected still (the estimate is the best the check knows), a
  // second ends the row, since further horns would follow the scatter.
  const bool loose = it.value.error && *it.value.error > tolerance;
  const std::size_t k = row_.iterations.size();
  const bool corrected = (k >= 2 && missed_within_error(rq_, row_.iterations[k - 2])) || n >= rq_.max_iterations;
  if (go_full_ && (std::abs(miss) <= tolerance || (loose && std::abs(miss) <= *it.value.error && corrected))) {
    const bool tight = it.value.error && *it.value.error <= tolerance;
    end(tight ? DesignStatus::met : DesignStatus::met_loosely,
        tight ? say("met in %d iteration%s", n, n > 1 ? "s" : "")
              : say("%s in %d iteration%s (%+.2f %s), but the check's error estimate is %s: finer "
                    "--resolution or more --shifts",
                    std::abs(miss) <= tolerance ? say("within %g %s", tolerance, t.row().unit).c_str()
                                                : "within the check's error",
                    n, n > 1 ? "s" : "", miss, t.row().unit,
                    it.value.error ? say("%.2f %s, above %g", *it.value.error, t.row().unit, tolerance).c_str()
                                   : "missing (one run)"));
    return;
  }
  if (n >= rq_.max_iterations) {
    end(DesignStatus::bound, say("not met in %d iteration%s: %s %s, %.2f %s from the target", n, n > 1 ? "s" : "",
                                 estimate_text(it.value).c_str(), t.row().unit, std::abs(miss), t.row().unit));
    return;
  }
  if (smallest_why_) {
    // The smallest horn's own check: "no horn" only if it falls short of
    // the target by more than its error.
    const std::string why = *std::exchange(smallest_why_, std::nullopt);
    const std::string value = say("%s %s%s", plus_minus(it.value, 2).c_str(), t.row().unit,
                                  it.value.error_unjudged ? " (unjudged: two resolutions)" : "");
    if (t.row().sign * miss < 0) {
      if (!it.value.error || std::abs(miss) > *it.value.error) {
        end(DesignStatus::no_horn, say("%s; checked full-wave it is %s, %+.2f %s from the target, beyond its error",
                                       why.c_str(), value.c_str(), miss, t.row().unit));
      } else {
        end(DesignStatus::met_loosely,
            say("the smallest horn that can be built, checked full-wave, is %s, %+.2f %s from the target and within "
                "its error: as close as %s comes (the aperture model said %s)",
                value.c_str(), miss, t.row().unit, row_.shape.name.c_str(), why.c_str()));
      }
      return;
    }
  }
  const double a = it.horn.a;
  // The full-wave value's response to the horn, as a multiple of the
  // aperture model's, from the last two checks of the same kind.
  if (row_.iterations.size() >= 2) {
    const Iteration& before = row_.iterations[row_.iterations.size() - 2];
    const double model_step = it.aperture - before.aperture;
    if (before.resolutions == it.resolutions && before.shifts == it.shifts && std::abs(model_step) >= MIN_MODEL_STEP) {
      ratio_ = std::clamp((it.value.value - before.value.value) / model_step, MIN_RATIO, MAX_RATIO);
    }
  }
  if (!go_full_ && std::abs(miss) <= tolerance) {
    // A coarse check already on the target: a horn moved by its miss would
    // follow no more than the coarse pair's difference from the full check,
    // which is what the full check of this horn measures; and that check
    // takes this one's runs again, so only its finer runs cost time.
    go_full_ = true;
    ask(a);
    return;
  }
  go_full_ = go_full_ || std::abs(miss) <= COARSE_MISS;
  // The corrected model: full-wave = this value + ratio x (the aperture
  // model's change from this horn); the next horn is where it meets the goal.
  const double aperture_goal = it.aperture + (t.goal - it.value.value) / ratio_;
  const Solve next = solve_aperture(rq_, row_.shape, t.goal - aperture_goal, a);
  if (!next.a) {
    if (next.smallest && !smallest_checked_) {
      check_smallest(*next.smallest, next.why);
    } else {
      end(DesignStatus::no_horn, next.why);
    }
    return;
  }
  // A correction as large as the aperture model's own error where that
  // model fails (small horns, large S) would throw the next horn far off;
  // each step is held within MAX_STEP of the horn checked.
  ask(std::clamp(*next.a, a / MAX_STEP, a * MAX_STEP));
}

RunStore::Key RunStore::key_of(const CheckPlan& plan, std::size_t i) {
  const MetalHorn& g = plan.request.geometry;
  return {g.a, g.slant, g.b, g.wall, plan.request.freqs_ghz, plan.runs.at(i).first, plan.runs.at(i).second.shift};
}

const std::string* RunStore::find(const CheckPlan& plan, std::size_t i) const {
  const auto r = runs_.find(key_of(plan, i));
  return r == runs_.end() ? nullptr : &r->second;
}

void RunStore::keep(const CheckPlan& plan, std::size_t i, std::string bytes) {
  runs_[key_of(plan, i)] = std::move(bytes);
}

DesignedRow design_horn(const DesignRequest& rq, const Shape& shape) { return design_horns(rq, {shape}).front(); }

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A row's check under way: its runs as they come back.
struct CheckUnderWay {
  CheckPlan plan;
  std::vector<std::optional<HornRun>> runs;
  std::size_t left = 0;
  std::vector<std::size_t> tasks;  // of its runs in the pool
  Clock::time_point queued;
  double run_seconds = 0;
};

}  // namespace

std::vector<DesignedRow> design_horns(const DesignRequest& rq, const std::vector<Shape>& shapes) {
  const Clock::time_point begun = Clock::now();
  std::vector<RowDesign> rows;
  for (const Shape& s : shapes) rows.emplace_back(rq, s);
  ProcessPool pool(std::max(1, rq.jobs), meep::am_master() ? rq.progress : nullptr);
  std::vector<std::optional<CheckUnderWay>> under_way(rows.size());
  RunStore done;
  std::map<std::size_t, std::pair<std::size_t, std::size_t>> issued;  // task: its row and run
  std::size_t tasks = 0;
  double run_seconds = 0;
  auto read = [](const CheckPlan& plan, std::size_t i, const std::string& bytes) {
    Reader r(bytes);
    return read_run(r, plan.request.geometry, plan.request.freqs_ghz, plan.runs[i].first);
  };
  // The row's check ended: the row takes it and says its next.
  auto finish = [&](std::size_t row) {
    CheckUnderWay& c = *under_way[row];
    std::vector<HornRun> runs;
    for (std::optional<HornRun>& r : c.runs) runs.push_back(std::move(*r));
    try {
      rows[row].take(finish_check(c.plan, std::move(runs)), since(c.queued), c.run_seconds);
    } catch (const std::exception& e) {
      rows[row].fail(e.what());
    }
    under_way[row].reset();
  };
  // The row's next check into the pool, the runs done before taken as they stand.
  auto queue = [&](std::size_t row) {
    while (rows[row].next_check() && !under_way[row]) {
      CheckUnderWay c;
      try {
        c.plan = plan_check(*rows[row].next_check());
      } catch (const std::exception& e) {
        rows[row].fail(e.what());
        break;
      }
      c.runs.resize(c.plan.runs.size());
      c.queued = Clock::now();
      for (std::size_t i = 0; i < c.plan.runs.size(); ++i) {
        if (const std::string* d = done.find(c.plan, i)) {
          c.runs[i] = read(c.plan, i, *d);
          continue;
        }
        ++c.left;
        GridLayout& layout = c.plan.runs[i].second;
        layout.scene.expected_seconds = estimated_seconds(layout);
        issued[tasks] = {row, i};
        c.tasks.push_back(tasks);
        pool.add(
            tasks++, [layout](int processes) { return estimated_seconds(layout, processes); }, [plan = c.plan, i] {
          Writer w;
          write_run(w, run_planned(plan, i));
          return w.bytes(); });
      }
      under_way[row] = std::move(c);
      if (under_way[row]->left == 0) finish(row);
    }
  };
  for (std::size_t r = 0; r < rows.size(); ++r) queue(r);
  while (pool.busy()) {
    const ProcessPool::Answer a = pool.next();
    const auto [row, i] = issued.at(a.id);
    issued.erase(a.id);
    // The answer of a check that has already failed is not wanted.
    if (!under_way[row]) continue;
    CheckUnderWay& c = *under_way[row];
    if (!a.failure.empty()) {
      // The row's check has failed: its other runs end at once.
      for (std::size_t t : c.tasks) {
        if (t != a.id && issued.erase(t)) pool.cancel(t);
      }
      rows[row].fail(run_name(c.plan, i) + ": " + a.failure);
      under_way[row].reset();
      continue;
    }
    HornRun run = read(c.plan, i, a.bytes);
    done.keep(c.plan, i, a.bytes);
    c.run_seconds += run.seconds;
    run_seconds += run.seconds;
    c.runs[i] = std::move(run);
    if (--c.left == 0) {
      finish(row);
      queue(row);
    }
  }
  if (rq.progress && meep::am_master()) {
    const double wall = since(begun);
    const int jobs = pool.processes();
    const char* side = meep::count_processors() > 1 ? (jobs > 1 ? "groups of MPI processes" : "group of MPI processes")
                                                    : (jobs > 1 ? "processes" : "process");
    *rq.progress << say("fullwave design: %zu runs, %.1f s of runs on %d %s in %.1f s (%.0f %% busy)\n", tasks,
                        run_seconds, jobs, side, wall, wall > 0 ? 100 * run_seconds / (jobs * wall) : 0.0);
  }
  std::vector<DesignedRow> out;
  for (const RowDesign& r : rows) out.push_back(r.row());
  return out;
}

}  // namespace qeldor::fullwave
