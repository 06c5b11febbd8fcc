// One full-wave run of a horn at one resolution and what it gives at each
// frequency of the band: beamwidths at the levels, fitted phase centres,
// directivity, |S11| and VSWR, the 45-degree plane's cross-polar peak, the
// energy balance, the pattern cut, with an edge angle the feed figures of
// the paraboloid it stands for, and with a cut step the complex far field
// sampled for the cut file.
#pragma once

#include <complex>
#include <optional>
#include <ostream>
#include <vector>

#include "aperture/feed_efficiency.h"
#include "dish/dish_figures.h"
#include "aperture/quantities.h"
#include "fullwave/far_pattern.h"
#include "fullwave/horn_layout.h"

namespace qeldor::fullwave {

struct WaveResult {
  double f_ghz = 0;
  std::vector<std::optional<double>> beamwidth[2];  // per level, E and H, full degrees
  // The full-wave figures of aperture/quantities.h that a run gives (the
  // phase centres and the focus in wavelengths behind the aperture); the feed
  // figures with an edge angle.
  pattern::FigureValues figures;
  double incident = 0, accepted = 0, surface = 0;  // powers (order m = 1)
  double feed_fit_residual = 0;
  std::vector<CutPoint> cut;
  std::complex<double> s11 = 0;  // TE11 reflection at the throat, exp(+j omega t), wave-impedance normalised
  // With a cut step: the far field at 0, far_step, ..., 180 degrees, scaled
  // so that |A|^2 cos^2 phi + |B|^2 sin^2 phi is the directivity, its phase
  // referred to the aperture's centre.
  double far_step = 0;
  std::vector<FarField> far;
};

struct HornRun {
  GridLayout layout;
  std::vector<WaveResult> freqs;
  double seconds = 0;           // wall time of the FDTD run
  double time = 0;              // simulated time reached, inches of light travel
  long steps = 0;
  bool converged = false;
  double last_change = 0;       // relative change of the monitors at the last check
};

// The far-field grid step for an aperture of a_over_lambda wavelengths, degrees.
double pattern_step(double a_over_lambda);

// What one run of a scene with a feed and a closed surface gives at each
// frequency.  k per frequency from the scene; levels in dB; S11 referred to
// z_ref; with cut_step (degrees, dividing 180) the far field sampled.
std::vector<WaveResult> analyse_run(const Scene& scene, const RunResult& run, const std::vector<double>& levels,
                                    double step_deg, double z_ref, std::optional<double> cut_step = std::nullopt);

// The far field of a run's closed surface at one frequency as a feed, for
// an aperture of a_over_lambda wavelengths.
pattern::FeedPattern surface_feed(const std::vector<SurfaceSample>& surface, double k, double a_over_lambda);

// One run of the horn g on its layout; progress lines of the run, if any, to
// progress; with an edge angle (degrees) the feed figures of that paraboloid
// at each frequency; with a cut step (degrees) the far field sampled.
HornRun run_horn(const MetalHorn& g, const GridLayout& layout, const std::vector<double>& levels,
                 std::ostream* progress = nullptr, std::optional<double> edge_angle = std::nullopt,
                 const dish::DishRequest* dish = nullptr,
                 std::optional<double> cut_step = std::nullopt);

}  // namespace qeldor::fullwave
