/*
 * Checks the cut writer by reading its text back and comparing the numbers with results reached
 * another way. Four cases sample a PatternAnalysis with far_field_of, pass it through written and
 * read_cuts, and hold the cuts against the pattern cut's columns, the total radiated power, the
 * rotation between component pairs or a fitted phase centre. The other two give options to
 * cut_grid and look at the grid or the refusal, with the size limit tried at its edge.
 */
#include "cli/cut_file.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "aperture/horn_geometry.h"
#include "cli/cut_file_test_support.h"
#include "cli/pattern_cut.h"
#include "aperture/errors.h"

namespace qeldor::cli {
namespace {

using testing_files::Cut;
using testing_files::read_cuts;
using cplx = std::complex<double>;
constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;

// Writes one block, so reading the text back gives one cut for each phi of the grid, in order. The
// field must have been sampled at grid.theta_step, or write_cut_file throws.
std::string written(const CutGrid& grid, const FeedFarField& field) {
  std::ostringstream out;
  write_cut_file(out, grid, {{"test horn", field}});
  return out.str();
}

// A power of zero has a logarithm of minus infinity, which the floor replaces with a finite level
// that can be compared.
double db(double power, double peak) { return std::max(10 * std::log10(power / peak), pattern::LEVEL_FLOOR_DB); }
// Brings a phase difference to within half a turn of zero, so that 359 counts as -1.
double wrapped(double deg) { return deg - 360 * std::round(deg / 360); }

struct HornCase {
  double a_over_lambda, s;
};
const HornCase HORNS[] = {{0.8, 0.05}, {1.5, 0.25}, {3.0, 0.45}};

// The cuts at 0, 45 and 90 degrees against the pattern cut's columns of the
// same horn: phi = 0 the E plane and phi = 90 the H plane (levels from each
// plane's peak, phases), phi = 45 the 45-degree plane's co- and cross-polar
// levels; no cross-polar field in the principal planes; the theta < 0 half
// the mirror of the other; the largest |E|^2 the directivity.
TEST(CutFile, PrincipalAndDiagonalCutsAreThePatternCutsColumns) {
  for (const HornCase& h : HORNS) {
    const pattern::PatternAnalysis pattern(h.a_over_lambda, h.s);
    CutGrid grid;
    grid.theta_step = 0.5;
    const std::vector<Cut> cuts = read_cuts(written(grid, far_field_of(pattern, grid.theta_step)));
    ASSERT_EQ(cuts.size(), 3u);
    std::vector<double> angles;
    for (int i = 0; i <= 360; ++i) angles.push_back(i * 0.5);
    const std::vector<pattern::CutSample> columns = pattern::pattern_cut(pattern, angles);
    double peak[3] = {0, 0, 0}, largest = 0;
    for (std::size_t c = 0; c < 3; ++c) {
      EXPECT_EQ(cuts[c].phi, 45.0 * c);
      EXPECT_EQ(cuts[c].v_ini, -180);
      EXPECT_EQ(cuts[c].v_inc, 0.5);
      EXPECT_EQ(cuts[c].v_num, 721);
      EXPECT_EQ(cuts[c].icomp, 3);
      EXPECT_EQ(cuts[c].icut, 1);
      EXPECT_EQ(cuts[c].ncomp, 2);
      for (const cplx& e : cuts[c].e1) peak[c] = std::max(peak[c], std::norm(e));
      largest = std::max(largest, peak[c]);
    }
    // The file's nine decimals change an amplitude by at most 5 parts in 1e10 and its square by
    // about 1 in 1e9, inside the 1e-8 allowed. The peak must also fall on a sampled angle.
    EXPECT_NEAR(largest / pattern.directivity(), 1, 1e-8) << h.a_over_lambda;
    for (std::size_t i = 0; i < angles.size(); ++i) {
      // Sample 360 is the axis; i = 20 pairs samples 380 and 340, at +10 and -10 degrees.
      const std::size_t at = 360 + i, mirror = 360 - i;
      const pattern::CutSample& col = columns[i];
      EXPECT_NEAR(cuts[0].theta(at), angles[i], 1e-12);
      EXPECT_NEAR(db(std::norm(cuts[0].e1[at]), peak[0]), col.e_level, 1e-6) << angles[i];
      EXPECT_NEAR(db(std::norm(cuts[2].e1[at]), peak[2]), col.h_level, 1e-6) << angles[i];
      // Near a null tiny errors swing the phase, so it is compared only where the level is above
      // -100 dB.
      if (col.e_level > -100) {
        EXPECT_NEAR(wrapped(std::arg(cuts[0].e1[at]) / DEG - col.e_phase), 0, 1e-6) << angles[i];
      }
      if (col.h_level > -100) {
        EXPECT_NEAR(wrapped(std::arg(cuts[2].e1[at]) / DEG - col.h_phase), 0, 1e-6) << angles[i];
      }
      EXPECT_NEAR(db(std::norm(cuts[1].e1[at]), peak[1]), col.co_level, 1e-6) << angles[i];
      EXPECT_NEAR(db(std::norm(cuts[1].e2[at]), peak[1]), col.cross_level, 1e-6) << angles[i];
      for (std::size_t c = 0; c < 3; ++c) {
        // Equality is exact because the writer prints one stored sample for both halves.
        EXPECT_EQ(cuts[c].e1[mirror], cuts[c].e1[at]);
        EXPECT_EQ(cuts[c].e2[mirror], cuts[c].e2[at]);
      }
      EXPECT_EQ(cuts[0].e2[at], 0.0);
      EXPECT_EQ(cuts[2].e2[at], 0.0);
    }
  }
}

// |E|^2 is the directivity: its integral over the sphere, from cuts every
// 15 degrees of phi (each cut both half-planes phi and phi + 180), is 4 pi,
// in either pair of components.
TEST(CutFile, PowerOverTheSphereIsFourPi) {
  for (const HornCase& h : HORNS) {
    for (CutComponents components : {CutComponents::co_cross, CutComponents::theta_phi}) {
      const pattern::PatternAnalysis pattern(h.a_over_lambda, h.s);
      CutGrid grid;
      grid.theta_step = 0.25;
      grid.components = components;
      grid.phi.clear();
      // Stops at 165, as a cut at 180 would cover the plane of phi = 0 again. |E|^2 goes as |A|^2
      // cos^2 phi + |B|^2 sin^2 phi, and 12 evenly spaced cuts average that exactly.
      for (int p = 0; p < 180; p += 15) grid.phi.push_back(p);
      const double total = testing_files::power_over_sphere(read_cuts(written(grid, far_field_of(pattern, 0.25))));
      EXPECT_NEAR(total / (4 * PI), 1, 1e-6) << h.a_over_lambda;
    }
  }
}

// The two pairs of components are one field: at any phi and on both sides
// of the axis, co = E_theta cos phi - E_phi sin phi and cross = E_theta sin
// phi + E_phi cos phi (Ludwig's third definition, reference x); at phi = 0
// E_theta is the E-plane field and E_phi nothing.
TEST(CutFile, ThetaPhiComponentsAreTheCoAndCrossPolarFieldsByLudwigsDefinition) {
  const pattern::PatternAnalysis pattern(1.5, 0.3);
  CutGrid grid;
  grid.theta_step = 2;
  // 0 must stay first, since the last loop reads cut 0. 120 and 250 bring in negative cosines and
  // a negative sine, which show a sign slip that 30 and 45 could hide.
  grid.phi = {0, 30, 45, 120, 250};
  const FeedFarField field = far_field_of(pattern, grid.theta_step);
  const std::vector<Cut> co = read_cuts(written(grid, field));
  grid.components = CutComponents::theta_phi;
  const std::vector<Cut> polar = read_cuts(written(grid, field));
  ASSERT_EQ(co.size(), polar.size());
  for (std::size_t c = 0; c < co.size(); ++c) {
    EXPECT_EQ(polar[c].icomp, 1);
    const double p = polar[c].phi * DEG;
    for (std::size_t i = 0; i < co[c].e1.size(); ++i) {
      const cplx et = polar[c].e1[i], ep = polar[c].e2[i];
      // Scaled by the peak amplitude, the root of the directivity, so that samples near a null are
      // not held to a relative error.
      const double tol = 1e-9 * std::sqrt(pattern.directivity());
      EXPECT_LT(std::abs(co[c].e1[i] - (et * std::cos(p) - ep * std::sin(p))), tol) << polar[c].phi;
      EXPECT_LT(std::abs(co[c].e2[i] - (et * std::sin(p) + ep * std::cos(p))), tol) << polar[c].phi;
    }
  }
  for (std::size_t i = 0; i < polar[0].e1.size(); ++i) {
    // With cos = 1 and sin = 0 both forms reduce to A, so the printed numbers agree exactly.
    EXPECT_EQ(polar[0].e1[i], co[0].e1[i]);
    EXPECT_EQ(polar[0].e2[i], 0.0);
  }
}

// Referred to a plane's fitted phase centre, that plane's phase stays
// within the fit's residual of its value on the axis over the fit's range;
// referred to the aperture it does not.
TEST(CutFile, PhaseReferredToThePhaseCentreIsFlatOverTheBeam) {
  for (const HornCase& h : HORNS) {
    const pattern::PatternAnalysis pattern(h.a_over_lambda, h.s);
    CutGrid grid;
    grid.theta_step = 0.5;
    grid.phi = {0, 90};
    const FeedFarField at_aperture = far_field_of(pattern, grid.theta_step);
    for (pattern::Plane plane : {pattern::Plane::e, pattern::Plane::h}) {
      // The index follows grid.phi: cut 0 is the E plane and cut 1, at 90 degrees, the H plane,
      // where the co-polar value is B alone.
      const std::size_t c = plane == pattern::Plane::e ? 0 : 1;
      const double fit_angle = *pattern.half_angle(plane, 10);
      const pattern::PhaseCentreFit fit = pattern.fit_phase_centre(plane, fit_angle);
      const Cut flat = read_cuts(written(grid, referred_behind(at_aperture, fit.distance)))[c];
      const Cut raw = read_cuts(written(grid, at_aperture))[c];
      double spread = 0, raw_spread = 0;
      for (std::size_t i = 360; flat.theta(i) <= fit_angle; ++i) {
        // Dividing by the axis sample takes out its phase, leaving the change away from the axis.
        spread = std::max(spread, std::abs(wrapped(std::arg(flat.e1[i] / flat.e1[360]) / DEG)));
        raw_spread = std::max(raw_spread, std::abs(wrapped(std::arg(raw.e1[i] / raw.e1[360]) / DEG)));
      }
      // The residuals on the axis and at the angle may have opposite signs, so their difference
      // can reach twice max_residual.
      EXPECT_LE(spread, 2 * fit.max_residual + 1e-6) << h.a_over_lambda;
      // Moving the origin by d wavelengths changes the phase relative to the axis by 360 d (1 -
      // cos theta) degrees: d = 0.1 gives 4.8 degrees at theta = 30. A smaller d may not separate
      // the two spreads enough for this bound.
      if (fit.distance > 0.1) {
        EXPECT_GT(raw_spread, 4 * spread + 1) << h.a_over_lambda;
      }
    }
  }
}

TEST(CutFile, GridOfTheOptions) {
  Options o;
  o.cut = "x.cut";
  const CutGrid defaults = cut_grid(o);
  EXPECT_EQ(defaults.phi, (std::vector<double>{0, 45, 90}));
  EXPECT_EQ(defaults.theta_step, 1);
  EXPECT_EQ(defaults.components, CutComponents::co_cross);
  EXPECT_EQ(defaults.origin, CutOrigin::phase_centre);
  o.cut_components = "theta-phi";
  o.cut_origin = "aperture";
  o.cut_theta_step = 0.25;
  EXPECT_EQ(cut_grid(o).components, CutComponents::theta_phi);
  EXPECT_EQ(cut_grid(o).origin, CutOrigin::aperture);
  EXPECT_EQ(cut_grid(o).theta_step, 0.25);
  struct Case {
    std::string phi;
    std::vector<double> expected;
  } cases[] = {{"0:180:15", {0, 15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180}},
               {"30", {30}},
               {"0,90,270.5", {0, 90, 270.5}},
               {"0:0.3:0.1", {0, 0.1, 0.2, 0.3}},
               {"0:360:120", {0, 120, 240, 360}}};
  // Values are compared exactly, so 0:0.3:0.1 has to end on 0.3 itself, not on the
  // 0.30000000000000004 that adding 0.1 three times gives.
  for (const Case& c : cases) {
    o.cut_phi = c.phi;
    EXPECT_EQ(cut_grid(o).phi, c.expected) << c.phi;
  }
}

TEST(CutFile, BadOptionsAreRefusedNamingTheOption) {
  struct Case {
    std::string cut, phi;
    std::optional<double> theta_step;
    std::string says;
  } cases[] = {
      {"f", "0:90:40", {}, "--cut-phi: the step of \"0:90:40\" does not divide its span"},
      {"f", "0:400:10", {}, "--cut-phi: 370 degrees is outside 0 to 360 degrees"},
      {"f", "-10,0", {}, "--cut-phi: -10 degrees is outside"},
      {"f", "0,,90", {}, "--cut-phi: \"\" is not a number"},
      {"f", "0:90", {}, "--cut-phi: \"0:90\" is neither a number nor START:STOP:STEP"},
      {"f", "0:359:0.5", {}, "--cut-phi: at most 361 cuts"},
      {"f", "", 0.7, "--cut-theta-step: 0.7 degrees does not divide 180 degrees"},
      {"f", "", 50, "--cut-theta-step: 50 degrees does not divide 180 degrees"},
      {"", "0:90:45", {}, "--cut-phi: give it with --cut FILE"},
      {"", "", 1, "--cut-theta-step: give it with --cut FILE"},
  };
  // An empty cut stands for --cut not given. 0:359:0.5 makes 719 cuts, in range and evenly
  // divided, so it gets as far as the count limit.
  for (const Case& c : cases) {
    Options o;
    o.cut = c.cut;
    o.cut_phi = c.phi;
    o.cut_theta_step = c.theta_step;
    try {
      cut_grid(o);
      ADD_FAILURE() << c.says;
    } catch (const BadInput& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  CutGrid fine;
  fine.theta_step = 0.01;
  fine.phi = {0, 90};
  // A step of 0.01 gives 36001 lines a cut, so two cuts at 27 frequencies make 1944054 lines,
  // under the limit of 2e6, and at 28 they make 2016056.
  EXPECT_NO_THROW(check_cut_size(fine, 27));
  EXPECT_THROW(check_cut_size(fine, 28), BadInput);
}

}  // namespace
}  // namespace qeldor::cli
