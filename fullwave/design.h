// The full-wave design of a horn: for one shape (a phase deviation S, or a
// cone length from throat to aperture) the horn whose full-wave pattern
// meets a target, a beamwidth at a level or a taper at an edge angle.
//
// The loop is output space mapping on the aperture model.  It starts from
// the aperture model's exact horn; each full-wave check of the horn tried
// gives the difference between the full-wave value and the aperture model's
// of that horn, and the next horn is the one on which the corrected aperture
// model meets the target: full-wave = the value of the last horn plus r
// times the aperture model's change from it, r = 1 at first and then the
// ratio of the full-wave to the aperture model's change over the last two
// checks (a secant on the difference).  The difference changes slowly from
// horn to horn (it is the feed, rim and wall that the aperture integral
// leaves out), so one correction lands close and every check's information
// is used; the aperture model supplies the shape of the response, free of
// the full-wave runs' scatter, which a plain secant on the aperture radius
// would divide by.  Each step changes the aperture radius by at most a
// quarter, so that a correction as large as the aperture model's own error
// where it fails cannot throw the next horn far off.
//
// Early checks run the two coarsest resolutions alone while they miss by
// more than COARSE_MISS; the rest are full checks (every resolution and
// shift).  A coarse check within TOLERANCE keeps its horn for the full
// check, which takes the coarse runs again as they stand.  The loop stops at
// a full check within TOLERANCE of the target, or at the second full check
// in a row within its own error estimate where that is wider (the first is
// corrected: its value is still the best the check knows; closer than the
// error the check cannot tell), or after the stated number of iterations,
// the last of them always a full one.
//
// A row is a value (RowDesign) that says the check it needs next and takes
// that check's result; design_horns hands the runs of every row's checks to
// one pool of processes, longest first, and a row whose check has ended
// queues its next at once.
// A target that the aperture model (corrected) reaches with no buildable
// horn of the shape is a "no horn" row, with the nearest it comes.  Where
// the smallest buildable horn is the nearest, it is first checked in full
// (the aperture model is least right there): "no horn" only if that check
// misses the target by more than its error, the row ended on it if it
// misses within its error, and the loop designing on between it and the
// larger horns if it reaches the target.  The largest, at the aperture
// limit, is left to the aperture model, which is close there and whose
// check would take hours.
// Lengths in inches.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "aperture/design_targets.h"
#include "dish/dish_figures.h"
#include "fullwave/horn_check.h"
#include "numeric/physics.h"

namespace qeldor::fullwave {

using pattern::TargetKind, pattern::TargetSource;
using TargetPlane = pattern::DesignPlane;

struct Target {
  TargetKind kind = TargetKind::beamwidth;
  TargetPlane plane = TargetPlane::e;
  double goal = 0;        // the value aimed at: full degrees of beamwidth, dB of taper
  double level = 0;       // a beamwidth's: dB below the peak
  double edge_angle = 0;  // a taper's: degrees off the axis
  // Its row of aperture/design_targets: unit, tolerance, where its value comes from.
  const pattern::TargetRow& row() const { return pattern::target_row(kind); }
  // Where it is measured: the level, or the edge angle.
  double where() const { return row().source == TargetSource::beamwidth_at_level ? level : edge_angle; }
};

// Early checks are coarse while they miss the goal by more than this.
inline constexpr double COARSE_MISS = 1.0;

struct Shape {
  bool by_length = false;
  double s = 0;       // cycles, > 0
  double length = 0;  // throat to aperture, inches
  std::string name;   // "S = 0.2", "a cone 3.000 in long"
};

struct DesignRequest {
  double f_ghz = 0;
  Target target;
  std::optional<double> reflector_edge_angle;  // degrees: the paraboloid of the checks' feed figures
  std::optional<dish::DishRequest> dish;          // the dish of the checks' dish figures
  double feed_radius = 0, wall = 0;
  std::vector<double> resolutions;  // of the full checks
  int shifts = 1;                   // of the full checks
  std::vector<double> levels;       // the checks' beamwidth levels (a beamwidth target's among them)
  int max_iterations = 6;
  double a_max = 0;                  // the largest aperture radius, wavelengths
  int jobs = 1;                      // processes for the runs
  std::ostream* progress = nullptr;  // each iteration, if any
  std::string unit_name = "in";      // the progress lines' length unit
  double per_inch = 1;               // and its lengths in one inch
};

struct Iteration {
  MetalHorn horn;
  std::vector<double> resolutions;
  int shifts = 1;
  Estimate value;           // full-wave value of the target's quantity
  double aperture = 0;      // the aperture model's value for the same horn
  double seconds = 0;       // wall time of the check, from its first run queued to its last run's end
  double run_seconds = 0;   // the times of the runs it ran, summed (runs taken again cost none)
};

enum class DesignStatus {
  met,          // within TOLERANCE, error too
  met_loosely,  // within TOLERANCE or the error, but the error is not within TOLERANCE (or there is none)
  bound,        // the iterations ran out
  no_horn,      // no buildable horn of the shape reaches the target
  failed,       // a check could not be done
};

struct DesignedRow {
  Shape shape;
  DesignStatus status = DesignStatus::failed;
  std::string message;                                  // what the status says, in words
  std::optional<MetalHorn> start;                       // the aperture model's exact horn
  std::optional<std::pair<double, double>> table_horn;  // qeldor's a and R (beamwidth target of an S)
  std::vector<Iteration> iterations;
  std::optional<CheckResult> check;  // the last full check
};

// The slant radius of the horn of aperture radius a of the shape, feed
// radius b, wavelength lambda.
double slant_of(const Shape& shape, double a, double b, double lambda);

// The cone from the feed radius to the aperture: half-flare angle (degrees)
// and axial length from the throat to the aperture.
double half_flare_deg(const MetalHorn& g);
double cone_length(const MetalHorn& g);

// The target's quantity in one plane (0 E, 1 H) of one run's frequency
// `k`: the full beamwidth at the target level, or the taper at the edge angle.
double plane_value(const Target& t, const CheckRequest& check, const WaveResult& w, int plane);
// Of a check's runs, extrapolated to zero cell size: plane 0 or 1, or the
// target's plane (-1; the average is the mean of the two planes).
Estimate measured(const Target& t, const CheckRequest& check, const std::vector<HornRun>& runs, int plane = -1);

// The aperture model's value of the target's quantity for a horn; infinite
// for a beam that does not reach the level within 90 degrees.
double aperture_value(const Target& t, double f_ghz, const MetalHorn& g);

// The horn the loop starts from: the aperture model's exact horn of the
// shape, or the smallest buildable one that it checks when that is too
// large already; empty when there is neither.
std::optional<MetalHorn> start_horn(const DesignRequest& request, const Shape& shape);

// One row of a design: the check it needs next, the result of that check
// taken, and so on until the row has ended.  It keeps the loop's state; the
// caller runs the checks.
class RowDesign {
 public:
  // Solves the start horn; a row with none has ended at once ("no horn").
  RowDesign(const DesignRequest& request, const Shape& shape);
  // Empty once the row has ended.
  const std::optional<CheckRequest>& next_check() const { return next_; }
  // The result of next_check(): `seconds` its wall time, `run_seconds` the
  // times of the runs it ran.
  void take(CheckResult check, double seconds, double run_seconds);
  // next_check() could not be done.
  void fail(const std::string& why);
  const DesignedRow& row() const { return row_; }

 private:
  void ask(double a);
  void check_smallest(double a, const std::string& why);
  void end(DesignStatus status, std::string message);
  DesignRequest rq_;
  DesignedRow row_;
  std::optional<CheckRequest> next_;
  std::vector<double> coarse_;  // the coarsest resolutions, of the coarse checks
  bool go_full_ = false;
  double ratio_ = 1;  // the full-wave value's response to the horn over the aperture model's
  // The model's "no horn" while the smallest buildable horn's check is out;
  // that horn is checked once a row.
  std::optional<std::string> smallest_why_;
  bool smallest_checked_ = false;
};

// The runs of a design, kept as bytes (run_codec) so that a check that
// needs a run again takes it as it stands: a run is found by what makes it
// the run it is, its horn with the modelled wall, band, resolution and shift.
class RunStore {
 public:
  const std::string* find(const CheckPlan& plan, std::size_t run) const;
  void keep(const CheckPlan& plan, std::size_t run, std::string bytes);

  // What makes a run the run it is; two runs of equal keys are one run.
  using Key = std::tuple<double, double, double, double, std::vector<double>, double, double>;
  static Key key_of(const CheckPlan& plan, std::size_t run);

 private:
  std::map<Key, std::string> runs_;
};

DesignedRow design_horn(const DesignRequest& request, const Shape& shape);

// Every row, the runs of all the rows' checks in one pool of request.jobs
// processes (fullwave/processes), longest first; the numbers do not depend
// on request.jobs.  Each run done is kept for the design, and a check that
// needs it again takes it as it stands.  The design's use of the pool goes
// to request.progress at the end.
std::vector<DesignedRow> design_horns(const DesignRequest& request, const std::vector<Shape>& shapes);

}  // namespace qeldor::fullwave
