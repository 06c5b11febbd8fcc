/*
 * Checks the conversion of tolerances to inches, the choice between the common and the own option,
 * and the start of each refusal's message. The horn is given in millimetres turned to inches, so
 * the expected limits can be worked by hand from its wall.
 */
#include "cli/tolerance_options.h"

#include <gtest/gtest.h>

#include "aperture/errors.h"

namespace qeldor::pattern {
namespace {

const Unit MM{"mm", 25.4};

// The 20 GHz feed of 7.5471 mm aperture radius, 18.9992 mm slant radius,
// 5.020 mm feed pipe and 1.499 mm wall: the wall is the smallest, a
// quarter of it 0.37475 mm.
std::array<std::optional<double>, DIMENSIONS> feed_horn() {
  return {7.5471 / 25.4, 18.9992 / 25.4, 5.020 / 25.4, 1.499 / 25.4};
}

TEST(ToleranceOptions, OneToleranceForEveryDimensionOrEachItsOwn) {
  ToleranceOptions o;
  o.all = 0.05;
  // The own value must win over the common 0.05 for the slant radius and leave the other
  // dimensions alone.
  o.of[static_cast<std::size_t>(Dimension::slant)] = 0.2;
  const Tolerances t = tolerances_of(o, MM, feed_horn());
  EXPECT_DOUBLE_EQ(*t[Dimension::aperture], 0.05 / 25.4);
  EXPECT_DOUBLE_EQ(*t[Dimension::slant], 0.2 / 25.4);
  EXPECT_DOUBLE_EQ(*t[Dimension::wall], 0.05 / 25.4);
  // Without --tolerance only the dimensions given are toleranced.
  ToleranceOptions one;
  one.of[static_cast<std::size_t>(Dimension::feed)] = 0.01;
  const Tolerances u = tolerances_of(one, MM, feed_horn());
  EXPECT_FALSE(u[Dimension::aperture]);
  EXPECT_TRUE(u[Dimension::feed]);
  EXPECT_FALSE(tolerances_of({}, MM, feed_horn()).any());
}

TEST(ToleranceOptions, BadValuesAreRefusedNamingTheOptionTyped) {
  struct Case {
    const char* why;
    ToleranceOptions options;
    bool reflector;
    const char* message;  // the start of the one line
  };
  // Sets the common tolerance and one dimension's own; with nullopt as own, the dimension named
  // has no effect.
  auto with = [](std::optional<double> all, Dimension d, std::optional<double> own) {
    ToleranceOptions o;
    o.all = all;
    o.of[static_cast<std::size_t>(d)] = own;
    return o;
  };
  ToleranceOptions keep_alone;
  keep_alone.keep = 0.5;
  // Has a tolerance, so that bands_of gets past its first check and refuses the missing reflector.
  ToleranceOptions taper_without_dish = with(0.01, Dimension::wall, std::nullopt);
  taper_without_dish.keep_taper = 0.5;
  ToleranceOptions zero_keep = with(0.01, Dimension::wall, std::nullopt);
  // An optional holding 0 still counts as given, so the zero reaches the check of the band's
  // value.
  zero_keep.keep = 0;
  // The own 0.4 mm for the aperture is far below a quarter of its 7.5471 mm, yet refused, since
  // the wall sets the bound for every dimension.
  const Case cases[] = {
      {"zero", with(0, Dimension::wall, std::nullopt), false, "--tolerance: must be above 0"},
      {"negative own", with(std::nullopt, Dimension::slant, -0.1), false, "--tolerance-slant: must be above 0"},
      {"above a quarter of the wall", with(0.38, Dimension::wall, std::nullopt), false,
       "--tolerance: 0.38 mm is above a quarter of the horn's smallest dimension, the wall of 1.4990 mm: at most "
       "0.37475 mm"},
      {"own above a quarter", with(0.01, Dimension::aperture, 0.4), false, "--tolerance-aperture: 0.4 mm is above"},
      {"keep without a tolerance", keep_alone, false, "--keep: give it with --tolerance"},
      {"keep-taper without a dish", taper_without_dish, false, "--keep-taper: give it with --f-over-d"},
      {"keep of zero", zero_keep, false, "--keep: must be above 0"},
  };
  // Either call may throw. The cases about bands carry tolerances that tolerances_of accepts, or
  // none, so that bands_of is reached.
  for (const Case& c : cases) {
    try {
      tolerances_of(c.options, MM, feed_horn());
      bands_of(c.options, c.reflector);
      ADD_FAILURE() << c.why << ": accepted";
    } catch (const BadInput& e) {
      // rfind from position 0 can match only at the start, so this tests a prefix and leaves the
      // rest of the message free.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.why << ": " << e.what();
    }
  }
  // At a quarter exactly it is accepted; the aperture model's horn has no
  // wall to bound it.
  EXPECT_NO_THROW(tolerances_of(with(0.37475, Dimension::wall, std::nullopt), MM, feed_horn()));
  // Without feed and wall the aperture radius is the smallest, and a quarter of 7.5471 mm is about
  // 1.887 mm, so 1 mm passes.
  EXPECT_NO_THROW(tolerances_of(with(1.0, Dimension::wall, std::nullopt), MM,
                                {7.5471 / 25.4, 18.9992 / 25.4, std::nullopt, std::nullopt}));
}

}  // namespace
}  // namespace qeldor::pattern
