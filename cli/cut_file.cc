/*
 * Turns the cut options into a checked grid of angles, samples a horn's far field on it and writes
 * the samples as text. Control runs from cut_grid and check_cut_size through far_field_of and, if
 * the phase origin is to move, referred_behind, to write_cut_file. A field holds just the E- and
 * H-plane values from 0 to 180 degrees; the writer makes the phi dependence and the theta < 0 half
 * from them. Field and grid must therefore share one theta_step.
 */
#include "cli/cut_file.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

#include "aperture/text.h"
#include "cli/decimal.h"
#include "cli/one_line.h"
#include "cli/sweep.h"
#include "aperture/errors.h"

namespace qeldor::cli {

namespace {

using pattern::say;

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;
constexpr double HALF_TURN = 180;      // degrees: theta runs from -180 to 180
constexpr double FULL_TURN = 360;      // degrees: the largest phi
constexpr std::size_t MAX_CUTS = 361;  // 0:360:1
constexpr double DIVIDES = 1e-9;       // of a step: the span a whole number of steps within rounding
constexpr int ICUT_POLAR = 1;          // a cut at constant phi
constexpr int NCOMP = 2;               // two field components a line
constexpr int FIELD_DIGITS = 9;        // decimals of a field value's mantissa

bool whole_steps(double span, double step) {
  const double n = span / step;
  return std::abs(n - std::round(n)) <= DIVIDES * std::max(1.0, n);
}

std::vector<double> phi_of(const std::string& text) {
  std::vector<double> phi;
  if (text.find(':') != std::string::npos) {
    phi = pattern::parse_sweep(text, "--cut-phi");
    const std::size_t first = text.find(':'), second = text.find(':', first + 1);
    // Both dereferences rest on parse_sweep having thrown for text that is not START:STOP:STEP, so
    // it has to run first.
    const double stop = *decimal_number(text.substr(first + 1, second - first - 1));
    const double step = *decimal_number(text.substr(second + 1));
    if (!whole_steps(stop - phi.front(), step)) {
      throw BadInput("--cut-phi: the step of " + echoed(text) + " does not divide its span");
    }
  } else {
    std::size_t at = 0;
    while (true) {
      const std::size_t comma = text.find(',', at);
      const std::string one = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
      const std::optional<double> x = decimal_number(one);
      if (!x) throw BadInput("--cut-phi: " + echoed(one) + " is not a number (give P1,P2,... or START:STOP:STEP)");
      phi.push_back(*x);
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
  }
  if (phi.size() > MAX_CUTS) throw BadInput(say("--cut-phi: at most %zu cuts", MAX_CUTS));
  for (double p : phi) {
    // The negated range also refuses a NaN, which fails both comparisons.
    if (!(p >= 0 && p <= FULL_TURN)) throw BadInput(say("--cut-phi: %g degrees is outside 0 to 360 degrees", p));
  }
  return phi;
}

// A real of the header line, always with a decimal point.
std::string real(double x) {
  std::string s = say("%.10g", x);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

// cos and sin of phi, exact at the principal planes.
std::pair<double, double> cos_sin(double phi) {
  // std::cos(90 * DEG) is about 6e-17 and would leave a trace of cross-polar field in a principal
  // plane, so multiples of 90 are looked up. For 270, q = 3 gives cos 0 and sin C[2] = -1; 360
  // wraps to q = 0. phi must not be negative, or q would index before the table.
  const double quarter = phi / 90;
  if (quarter == std::round(quarter)) {
    constexpr double C[] = {1, 0, -1, 0};
    const int q = static_cast<int>(std::lround(quarter)) % 4;
    return {C[q], C[(q + 3) % 4]};
  }
  return {std::cos(phi * DEG), std::sin(phi * DEG)};
}

// A line of the four field values (no negative zero).
void write_values(std::ostream& out, std::complex<double> e1, std::complex<double> e2) {
  auto v = [](double x) { return x == 0 ? 0.0 : x; };
  char line[128];
  std::snprintf(line, sizeof line, "% .*E % .*E % .*E % .*E\n", FIELD_DIGITS, v(e1.real()), FIELD_DIGITS,
                v(e1.imag()), FIELD_DIGITS, v(e2.real()), FIELD_DIGITS, v(e2.imag()));
  out << line;
}

// A far field given at theta (radians) as (A, B), sampled every theta_step
// degrees and multiplied by `scale`.
template <typename FieldAtTheta>
FeedFarField sample_far_field(const FieldAtTheta& field, double theta_step, double scale) {
  FeedFarField f;
  f.theta_step = theta_step;
  const long n = std::lround(HALF_TURN / theta_step);
  for (long i = 0; i <= n; ++i) {
    // Angles come from the index, not a running sum, so rounding does not build up, and the last
    // is PI itself. A step of 0.5 gives n = 360 and 361 samples.
    const auto [a, b] = field(i == n ? PI : static_cast<double>(i) * theta_step * DEG);
    f.e_plane.push_back(scale * a);
    f.h_plane.push_back(scale * b);
  }
  return f;
}

}  // namespace

CutGrid cut_grid(const Options& o) {
  CutGrid g;
  if (o.cut.empty()) {
    const char* given = !o.cut_phi.empty()          ? "--cut-phi"
                        : o.cut_theta_step          ? "--cut-theta-step"
                        : !o.cut_components.empty() ? "--cut-components"
                        : !o.cut_origin.empty()     ? "--cut-origin"
                                                    : nullptr;
    if (given) throw BadInput(std::string(given) + ": give it with --cut FILE");
    return g;
  }
  if (!o.cut_phi.empty()) g.phi = phi_of(o.cut_phi);
  if (o.cut_theta_step) {
    g.theta_step = *o.cut_theta_step;
    if (!(g.theta_step > 0 && g.theta_step <= HALF_TURN) || !whole_steps(HALF_TURN, g.theta_step)) {
      throw BadInput(say("--cut-theta-step: %g degrees does not divide 180 degrees", g.theta_step));
    }
  }
  if (o.cut_components == "theta-phi") g.components = CutComponents::theta_phi;
  if (o.cut_origin == "aperture") g.origin = CutOrigin::aperture;
  return g;
}

void check_cut_size(const CutGrid& grid, std::size_t blocks) {
  // Counted in double, so a huge product cannot wrap round. The default grid has 361 lines a cut,
  // so its 3 cuts make 1083 for one frequency; text and header lines are not counted.
  const double per_cut = std::round(2 * HALF_TURN / grid.theta_step) + 1;
  const double lines = per_cut * static_cast<double>(grid.phi.size()) * static_cast<double>(blocks);
  if (lines > MAX_CUT_LINES) {
    throw BadInput(say(
        "--cut: %zu frequenc%s of %zu cuts at --cut-theta-step %g make %.3g lines, above the "
        "limit of %.3g; a coarser step or fewer cuts",
        blocks, blocks == 1 ? "y" : "ies", grid.phi.size(), grid.theta_step, lines, MAX_CUT_LINES));
  }
}

FeedFarField far_field_of(const pattern::PatternAnalysis& pattern, double theta_step) {
  using pattern::Plane;
  const pattern::ApertureField& field = pattern.field();
  // |E|^2 = 4 pi U / P, and the directivity is 4 pi U_max / P.
  const double peak = std::max(std::norm(field.at(pattern.peak_angle(Plane::e) * DEG).e),
                               std::norm(field.at(pattern.peak_angle(Plane::h) * DEG).h));
  // The root is taken because the scale multiplies amplitudes, not powers: a directivity of 10 and
  // a peak of 2.5 give a scale of 2.
  const double scale = std::sqrt(pattern.directivity() / peak);
  return sample_far_field(
      [&field](double theta) {
        const pattern::PlaneFields f = field.at(theta);
        return std::pair{f.e, f.h};
      },
      theta_step, scale);
}

FeedFarField referred_behind(FeedFarField f, double behind) {
  // A source at the new origin, d behind the old one, has the far-field
  // phase -2 pi d cos(theta) about the old one.
  for (std::size_t i = 0; i < f.e_plane.size(); ++i) {
    // The opposite of that phase, so it cancels it and leaves magnitudes alone. With behind = 0.25
    // the turn is +90 degrees on the axis, 0 at theta = 90 and -90 at 180.
    const std::complex<double> turn = std::polar(1.0, 2 * PI * behind * std::cos(i * f.theta_step * DEG));
    f.e_plane[i] *= turn;
    f.h_plane[i] *= turn;
  }
  return f;
}

void write_cut_file(std::ostream& out, const CutGrid& grid, const std::vector<CutBlock>& blocks) {
  const bool co_cross = grid.components == CutComponents::co_cross;
  const long n = std::lround(HALF_TURN / grid.theta_step);
  for (const CutBlock& b : blocks) {
    const std::size_t samples = static_cast<std::size_t>(n) + 1;
    // Checked before the loops below read samples 0 to n. A mismatch throws after the earlier
    // blocks have gone to out.
    if (b.field.e_plane.size() != samples || b.field.h_plane.size() != samples) {
      throw std::logic_error("a far field not sampled on the cut's grid");
    }
    for (double phi : grid.phi) {
      const auto [c, s] = cos_sin(phi);
      out << b.text << "; phi = " << say("%g", phi) << " deg; "
          << (co_cross ? "co- and cross-polar (Ludwig 3, reference x)" : "E_theta and E_phi") << '\n';
      out << real(-HALF_TURN) << ' ' << real(grid.theta_step) << ' ' << 2 * n + 1 << ' ' << real(phi) << ' '
          << (co_cross ? 3 : 1) << ' ' << ICUT_POLAR << ' ' << NCOMP << '\n';
      for (long i = -n; i <= n; ++i) {
        // Past the axis cos phi and sin phi change sign and so do the unit vectors, so one sample
        // at |theta| serves both halves.
        const std::size_t k = static_cast<std::size_t>(std::abs(i));
        const std::complex<double> a = b.field.e_plane[k], h = b.field.h_plane[k];
        // At phi = 45 the pair is (A + B) / 2 and (A - B) / 2. At 0 and 90 the exact zeros from
        // cos_sin make the cross-polar value exactly zero.
        const std::complex<double> e1 = co_cross ? a * c * c + h * s * s : a * c;
        const std::complex<double> e2 = co_cross ? (a - h) * s * c : -h * s;
        write_values(out, e1, e2);
      }
    }
  }
}

}  // namespace qeldor::cli
