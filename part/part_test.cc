#include "part/part.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "numeric/physics.h"

namespace qeldor::part {
namespace {

constexpr double PI = std::numbers::pi;
constexpr double MM = 1 / MM_PER_INCH;

// The 20 GHz feed: a = 7.5471 mm, R = 18.9992 mm, pipe radius 5.020 mm,
// wall 1.499 mm, whose cone is 5.84 mm long; a pipe of 20 mm and a flange
// of 30 mm by 3 mm.
Dimensions feed_20ghz() { return {7.5471 * MM, 18.9992 * MM, 5.020 * MM, 1.499 * MM, 20 * MM, 30 * MM, 3 * MM}; }

TEST(Part, TheConeRunsFromThePipeToTheRimWithItsWallNormalToIt) {
  const Part p = part_of(feed_20ghz());
  // sin alpha = a / R; the cone (a - b) / tan alpha; the wall t / cos alpha
  // radially; the apex R cos alpha behind the aperture plane.
  const double alpha = std::asin(7.5471 / 18.9992);
  EXPECT_NEAR(alpha * 180 / PI, 23.4053, 1e-4);
  EXPECT_NEAR(p.half_flare, alpha, 1e-12);
  EXPECT_NEAR(p.cone_length / MM, 5.84, 0.005);
  EXPECT_NEAR(p.aperture_z / MM, 25.84, 0.005);
  EXPECT_NEAR(p.outer_rim_radius / MM, 7.5471 + 1.499 / std::cos(alpha), 1e-9);
  EXPECT_NEAR((p.aperture_z - p.apex_z) / MM, std::sqrt(18.9992 * 18.9992 - 7.5471 * 7.5471), 1e-9);
  // The bore's cone passes through the apex and the throat's corner.
  const double slope = (7.5471 - 5.020) * MM / p.cone_length;
  EXPECT_NEAR(5.020 * MM - slope * (p.throat_z - p.apex_z), 0, 1e-12);
}

TEST(Part, SectionIsTheBoreAndTheWallAndTheFlange) {
  const Part p = part_of(feed_20ghz());
  const double t = 1.499 * MM, b = 5.020 * MM, a = 7.5471 * MM, tc = p.radial_wall;
  const std::vector<ZR> expected = {{0, b},
                                    {p.throat_z, b},
                                    {p.aperture_z, a},
                                    {p.aperture_z, a + tc},
                                    {p.throat_z, b + tc},
                                    {p.throat_z, b + t},
                                    {3 * MM, b + t},
                                    {3 * MM, 15 * MM},
                                    {0, 15 * MM}};
  const std::vector<ZR> s = section(p);
  ASSERT_EQ(s.size(), expected.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    EXPECT_NEAR(s[i].z, expected[i].z, 1e-12) << i;
    EXPECT_NEAR(s[i].r, expected[i].r, 1e-12) << i;
  }
}

TEST(Part, VolumeIsThatOfItsCylindersAndFrustums) {
  // The metal as cylinders and frustums: the pipe's tube, the flange's
  // ring, and the cone's outer frustum less its bore.
  auto frustum = [](double h, double r1, double r2) { return PI * h * (r1 * r1 + r1 * r2 + r2 * r2) / 3; };
  for (const bool flange : {false, true}) {
    Dimensions d = feed_20ghz();
    if (!flange) d.flange_diameter = d.flange_thickness = 0;
    const Part p = part_of(d);
    const double b = d.b, t = d.wall, tc = p.radial_wall;
    double expected = PI * d.pipe_length * ((b + t) * (b + t) - b * b) +
                      frustum(p.cone_length, b + tc, d.a + tc) - frustum(p.cone_length, b, d.a);
    if (flange) expected += PI * d.flange_thickness * (std::pow(d.flange_diameter / 2, 2) - std::pow(b + t, 2));
    EXPECT_NEAR(volume(p) / expected, 1, 1e-13) << flange;
  }
}

TEST(Part, GuideWavelengthOfTheTe11Mode) {
  // At sqrt(2) times the cut-off frequency the guide wavelength is sqrt(2)
  // free-space wavelengths; far above cut-off it tends to one.
  const double b = 0.5, f_cut = TE11_CHI * C_INCH_GHZ / (2 * PI * b);
  struct Case {
    double f_over_cut, expected_over_lambda, tolerance;
  };
  for (const Case c : {Case{std::sqrt(2.0), std::sqrt(2.0), 1e-12}, Case{2, 2 / std::sqrt(3.0), 1e-12},
                       Case{1e4, 1, 1e-8}}) {
    const double f = c.f_over_cut * f_cut;
    EXPECT_NEAR(guide_wavelength(b, f) / (C_INCH_GHZ / f), c.expected_over_lambda, c.tolerance) << c.f_over_cut;
  }
}

TEST(Part, DimensionProblems) {
  struct Case {
    double pipe_length, flange_diameter, flange_thickness;
    const char* expected;  // the start of the reason; empty: a part
  };
  // Pipe outside diameter 2 (5.020 + 1.499) = 13.038 mm.
  const Case cases[] = {
      {20, 0, 0, ""},
      {20, 13.1, 3, ""},
      {0, 0, 0, "--pipe-length: must be above 0"},
      {-1, 0, 0, "--pipe-length: must be above 0"},
      {20, 13.0, 3, "--flange-diameter: must exceed the pipe's outside diameter, 13.04 mm"},
      {20, 30, 0, "--flange-thickness: must be above 0 and less than the pipe's length, 20 mm"},
      {20, 30, 20, "--flange-thickness: must be above 0 and less than the pipe's length, 20 mm"},
  };
  for (const Case& c : cases) {
    Dimensions d = feed_20ghz();
    d.pipe_length = c.pipe_length * MM;
    d.flange_diameter = c.flange_diameter * MM;
    d.flange_thickness = c.flange_thickness * MM;
    EXPECT_EQ(dimension_problem(d, MM_PER_INCH, "mm"), c.expected) << c.pipe_length << " " << c.flange_diameter;
  }
}

}  // namespace
}  // namespace qeldor::part
