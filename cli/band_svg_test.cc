#include "cli/band_svg.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/svg_test_support.h"

namespace qeldor::cli {
namespace {

// Two panels of known values: a beamwidth falling as 300 / f with a
// full-wave error of 0.5 degree, its aperture-model twin missing at 10 GHz,
// and |S11| as -20 - f.
BandPlot example() {
  BandPlot plot;
  plot.title = "Band";
  plot.freq_ghz = {8, 9, 10, 11, 12};
  BandSeries full_wave{Model::full_wave, Trace::e_plane, {}, {}}, aperture{Model::aperture, Trace::h_plane, {}, {}};
  BandSeries s11{Model::full_wave, Trace::whole, {}, {}};
  for (double f : plot.freq_ghz) {
    full_wave.value.push_back(300 / f);
    full_wave.error.push_back(0.5);
    aperture.value.push_back(f == 10 ? std::nullopt : std::optional<double>(320 / f));
    s11.value.push_back(-20 - f);
  }
  plot.panels = {{"Beamwidth at 3 dB (degrees)", {full_wave, aperture}}, {"|S11| (dB)", {s11}}};
  plot.notes = {"a note"};
  return plot;
}

// Every marker, read back through its panel's tick labels, sits at its
// frequency and value, the value axis rising up the page; each error bar spans the value plus and minus its
// error; a missing value has no marker and breaks the line.
TEST(BandSvg, PointsSitAtTheirValuesWithTheirErrorBars) {
  const BandPlot plot = example();
  std::ostringstream out;
  write_band_svg(out, plot);
  const std::optional<std::vector<Element>> svg = parse_svg(out.str());
  ASSERT_TRUE(svg) << "not well-formed XML";
  const std::vector<Element>& all = *svg;

  std::vector<int> panels;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].has("class", "panel")) panels.push_back(static_cast<int>(i));
  }
  ASSERT_EQ(panels.size(), plot.panels.size());
  for (std::size_t k = 0; k < panels.size(); ++k) {
    const TickScale f = tick_scale(all, "x-tick", "x", panels[k]), v = tick_scale(all, "y-tick", "y", panels[k]);
    EXPECT_TRUE(all[static_cast<std::size_t>(panels[k])].has("data-title", plot.panels[k].title));
    // Larger values stand higher on the page (page y runs down), larger frequencies to the right.
    EXPECT_LT(v.slope, 0) << plot.panels[k].title;
    EXPECT_GT(f.slope, 0) << plot.panels[k].title;
    for (std::size_t s = 0; s < plot.panels[k].series.size(); ++s) {
      const BandSeries& series = plot.panels[k].series[s];
      int group = -1;
      for (std::size_t i = 0, seen = 0; i < all.size(); ++i) {
        if (all[i].has("class", "series") && inside(all, static_cast<int>(i), panels[k]) && seen++ == s) {
          group = static_cast<int>(i);
        }
      }
      ASSERT_GE(group, 0);
      std::vector<Point> markers, bars;
      int lines = 0;
      for (std::size_t i = 0; i < all.size(); ++i) {
        if (!inside(all, static_cast<int>(i), group)) continue;
        if (all[i].has("class", "point")) {
          markers.push_back(all[i].name == "circle" ? Point{all[i].number("cx"), all[i].number("cy")}
                                                    : Point{all[i].number("x") + all[i].number("width") / 2,
                                                            all[i].number("y") + all[i].number("height") / 2});
        }
        if (all[i].has("class", "error-bar")) {
          std::istringstream d(all[i].attributes.at("d"));  // "M x0 top H x1 M x top V bottom ..."
          std::string word;
          double x0, top, x1, x, top2, bottom;
          d >> word >> x0 >> top >> word >> x1 >> word >> x >> top2 >> word >> bottom;
          bars.push_back({v.value(top), v.value(bottom)});
        }
        lines += all[i].name == "polyline";
      }
      std::size_t m = 0;
      for (std::size_t i = 0; i < plot.freq_ghz.size(); ++i) {
        if (!series.value[i]) continue;
        ASSERT_LT(m, markers.size());
        EXPECT_NEAR(f.value(markers[m].x), plot.freq_ghz[i], 0.01);
        EXPECT_NEAR(v.value(markers[m].y), *series.value[i], 0.01 * std::abs(*series.value[i]));
        if (!series.error.empty()) {
          ASSERT_LT(m, bars.size());
          EXPECT_NEAR(bars[m].x, *series.value[i] + 0.5, 0.02);
          EXPECT_NEAR(bars[m].y, *series.value[i] - 0.5, 0.02);
        }
        ++m;
      }
      EXPECT_EQ(m, markers.size());
      EXPECT_EQ(lines, s == 1 && k == 0 ? 2 : 1);  // the aperture model's line broken at 10 GHz
    }
  }
}

}  // namespace
}  // namespace qeldor::cli
