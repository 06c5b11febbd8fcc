#include "dish/secondary_pattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aperture/gauss_rule.h"

namespace qeldor::dish {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;
constexpr int RULE_POINTS = 8;
constexpr int MIN_PANELS = 4;
constexpr double PANELS_PER_LOBE = 2;  // panels of the rule within one lobe of the feed's field
// The largest change of the Bessel functions' argument over one panel at
// the span's edge, radians: a third of their period, where the 8-point rule
// is exact to about 1e-10.
constexpr double ARGUMENT_PER_PANEL = 2;
// Below this argument J2 comes from its series, above it from J0 and J1.
constexpr double J2_SERIES_BELOW = 0.1;

// The Bessel functions of orders 0 and 2 from the C library's J0 and J1,
// which are accurate to a few units of the last place and far faster than
// std::cyl_bessel_j.
void bessel02(double x, double& j0, double& j2) {
  j0 = ::j0(x);
  if (x < J2_SERIES_BELOW) {
    const double q = x * x;
    j2 = q / 8 * (1 - q / 12 * (1 - q / 32));
  } else {
    j2 = 2 * ::j1(x) / x - j0;
  }
}

int panels_over(double width, double scale) {
  return std::max(MIN_PANELS, static_cast<int>(std::ceil(width / scale)));
}

double power_of(const pattern::FeedField& f) { return std::norm((f.e + f.h) / 2.0) + std::norm(f.cross); }

// The feed's power over [a, b] of theta', the rule's panels no wider than
// half a lobe.
double power_between(const pattern::FeedPattern& feed, double a, double b) {
  if (b <= a) return 0;
  const pattern::GaussRule rule =
      pattern::composite(pattern::gauss_legendre(RULE_POINTS), a, b, panels_over(b - a, feed.lobe / PANELS_PER_LOBE));
  double sum = 0;
  for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
    sum += rule.weights[i] * std::sin(rule.nodes[i]) * power_of(feed.field(rule.nodes[i]));
  }
  return sum;
}

}  // namespace

SecondaryPattern::SecondaryPattern(const pattern::FeedPattern& feed, const Reflector& reflector, double focus) {
  const double fe = equivalent_focal_length(reflector);
  const double edge = feed_edge_angle(reflector) * DEG;
  const double rim = reflector.diameter / 2;
  const double blocked = std::min(rim, blockage_diameter(reflector) / 2);
  beam_unit_ = 1 / reflector.diameter;
  const double span = std::min(PI / 2, MAX_BEAM_UNITS * beam_unit_);
  const double max_argument = 2 * PI * std::sin(span) * rim;

  // The aperture's radius, on the rule's nodes: the feed's angle there, the
  // amplitude factor A = cos^2(theta' / 2) / F (also d theta' / d rho), the
  // phase of the feed moved to its best axial position.
  struct Sample {
    double rho, weight, amplitude, sine;
    std::complex<double> co, cross;
  };
  auto samples = [&](double a, double b) {
    std::vector<Sample> out;
    if (b <= a) return out;
    const int panels = std::max(panels_over(b - a, fe * feed.lobe / PANELS_PER_LOBE),
                                panels_over(max_argument * (b - a) / rim, ARGUMENT_PER_PANEL));
    const pattern::GaussRule rule = pattern::composite(pattern::gauss_legendre(RULE_POINTS), a, b, panels);
    for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
      const double rho = rule.nodes[i];
      const double theta = 2 * std::atan(rho / (2 * fe));
      const pattern::FeedField f = feed.field(theta);
      const std::complex<double> moved = std::polar(1.0, -2 * PI * focus * (1 - std::cos(theta)));
      const double c = std::cos(theta / 2);
      out.push_back({rho, rule.weights[i], c * c / fe, std::sin(theta), (f.e + f.h) / 2.0 * moved, f.cross * moved});
    }
    return out;
  };
  const std::vector<Sample> centre = samples(0, blocked), open = samples(blocked, rim);

  double intercepted = 0;
  std::complex<double> centre_sum = 0, open_sum = 0;
  for (const auto* part : {&centre, &open}) {
    for (const Sample& s : *part) {
      intercepted += s.weight * s.amplitude * s.sine * (std::norm(s.co) + std::norm(s.cross));
      (part == &centre ? centre_sum : open_sum) += s.weight * s.amplitude * s.rho * s.co;
    }
  }
  const double spill = power_between(feed, edge, PI / 2);
  const double behind = power_between(feed, std::max(edge, PI / 2), PI);
  const double total = intercepted + spill + behind;
  power_ = {intercepted / total, spill / total, behind / total};
  const double whole = std::norm(centre_sum + open_sum);
  blockage_ = whole > 0 ? std::norm(open_sum) / whole : 0;

  const double scale = std::sqrt(8 * PI * PI / total);
  for (const Sample& s : open) {
    const double w = scale * s.weight * s.amplitude * s.rho;
    nodes_.push_back({s.rho, w * s.co, w * s.cross});
  }
}

SecondaryField SecondaryPattern::at(double theta) const {
  const double u = 2 * PI * std::sin(theta);
  std::complex<double> i0 = 0, i2 = 0;
  for (const Node& n : nodes_) {
    double j0 = 0, j2 = 0;
    bessel02(u * n.rho, j0, j2);
    i0 += n.co * j0;
    i2 += n.cross * j2;
  }
  const double huygens = (1 + std::cos(theta)) / 2;
  return {huygens * (i0 - i2), huygens * (i0 + i2), huygens * i0, -huygens * i2};
}

}  // namespace qeldor::dish
