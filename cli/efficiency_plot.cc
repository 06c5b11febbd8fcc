#include "cli/efficiency_plot.h"

#include <algorithm>
#include <cmath>

namespace qeldor::cli {

namespace {

constexpr int STEPS = 150;               // f/D steps of the plot
constexpr double MIN_F_OVER_D = 0.25;    // the plot's first f/D: edge angle 90 degrees
constexpr double PAST_BEST = 1.6;        // the plot reaches this many times the best f/D
constexpr double PAST_CHOSEN = 1.25;     // and the chosen one
constexpr double MIN_LAST_F_OVER_D = 1;  // and at least this f/D, in steps of a half

}  // namespace

std::vector<double> efficiency_f_over_d(double chosen, double best) {
  const double end = std::ceil(std::max({MIN_LAST_F_OVER_D, PAST_BEST * best, PAST_CHOSEN * chosen}) * 2) / 2;
  std::vector<double> out;
  for (int i = 0; i <= STEPS; ++i) out.push_back(MIN_F_OVER_D + (end - MIN_F_OVER_D) * i / STEPS);
  return out;
}

Efficiencies efficiencies_of(const pattern::FeedPattern& feed, const std::vector<double>& f_over_d) {
  Efficiencies e{{{"spillover", {}, {}}, {"illumination", {}, {}}, {"phase", {}, {}}, {"polarisation", {}, {}}},
                 {"aperture", {}, {}}};
  for (double x : f_over_d) {
    const pattern::FeedFigures f = pattern::feed_figures(feed, pattern::edge_angle_of(x));
    e.parts[0].value.push_back(f.spillover);
    e.parts[1].value.push_back(f.illumination);
    e.parts[2].value.push_back(f.phase);
    e.parts[3].value.push_back(f.polarisation);
    e.product.value.push_back(f.aperture);
  }
  return e;
}

}  // namespace qeldor::cli
