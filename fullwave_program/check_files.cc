/*
 * Prepares a finished check for two file formats: cut_blocks turns the far field of each frequency
 * into a titled block that the caller writes, and write_reflection sends S11 over the band to a
 * stream under a comment header. Both take their description of the horn from horn_text, so the
 * two files state the geometry alike. Lengths and phase centres stay in inches and are multiplied
 * by per_inch only where they are printed.
 */
#include "fullwave_program/check_files.h"

#include <algorithm>

#include "aperture/text.h"
#include "cli/one_line.h"
#include "cli/record.h"
#include "fullwave_program/touchstone.h"
#include "numeric/physics.h"

namespace qeldor::fullwave {

namespace {

using pattern::say;

std::string horn_text(const CheckResult& c, const pattern::Unit& u) {
  const MetalHorn& g = c.request.geometry;
  const char* U = u.name.c_str();
  return say("aperture radius %.6g %s, slant radius %.6g %s, feed pipe radius %.6g %s, wall %.4g %s", g.a * u.per_inch,
             U, g.slant * u.per_inch, U, g.b * u.per_inch, U, g.wall * u.per_inch, U);
}

// The total is the number of runs in the result, while the product in brackets comes from the
// request: 3 resolutions and 2 shifts read "6 runs (3 resolutions x 2 shifts)".
std::string runs_text(const CheckResult& c) {
  const std::size_t n = c.runs.size();
  return say("%zu run%s (%zu resolution%s x %d shift%s)", n, n == 1 ? "" : "s", c.request.resolutions.size(),
             c.request.resolutions.size() == 1 ? "" : "s", c.request.shifts, c.request.shifts == 1 ? "" : "s");
}

}  // namespace

std::vector<cli::CutBlock> cut_blocks(const CheckResult& c, const cli::CutGrid& grid, const pattern::Unit& u) {
  // The resolutions may stand in any order, but there must be at least one, since the iterator is
  // dereferenced.
  const double finest = *std::max_element(c.request.resolutions.begin(), c.request.resolutions.end());
  std::vector<cli::CutBlock> blocks;
  for (const FreqCheck& f : c.freqs) {
    cli::CutBlock b;
    b.field.theta_step = f.far_step;
    for (const FarField& x : f.far) {
      b.field.e_plane.push_back(x.a);
      b.field.h_plane.push_back(x.b);
    }
    using pattern::Figure;
    std::string origin = "origin the aperture centre";
    const auto& e = f.figures[Figure::phase_centre_e];
    const auto& h = f.figures[Figure::phase_centre_h];
    // When either plane lacks a phase centre the field stays referred to the aperture centre, and
    // `origin` still says so.
    if (grid.origin == cli::CutOrigin::phase_centre && e && h) {
      const double behind = (e->value + h->value) / 2;
      // The shift is passed in wavelengths: phase centres of 0.1 and 0.3 in give 0.2 in, at 10 GHz
      // 0.2 * 10 / 11.80285 = 0.169.
      b.field = cli::referred_behind(b.field, behind * f.f_ghz / C_INCH_GHZ);
      origin = say("origin the phase centre, %.4f %s behind the aperture", behind * u.per_inch, u.name.c_str());
    }
    // Without an extrapolated directivity the far field's own value is printed in both places.
    const auto& directivity = f.figures[Figure::directivity];
    b.text = say(
        "qeldor-fullwave %s, %.6g GHz, %s; the full-wave run at %g cells per wavelength at the highest "
        "frequency; |E|^2 its directivity (%.2f dBi, the check's extrapolated %.2f dBi); exp(+jwt); %s",
        pattern::version(), f.f_ghz, horn_text(c, u).c_str(), finest, f.far_directivity_dbi,
        directivity ? directivity->value : f.far_directivity_dbi, origin.c_str());
    blocks.push_back(std::move(b));
  }
  return blocks;
}

void write_reflection(std::ostream& out, const CheckResult& c, const pattern::Unit& u, const std::string& command) {
  double spread = 0;
  std::vector<ReflectionPoint> points;
  for (const FreqCheck& f : c.freqs) {
    points.push_back({f.f_ghz, f.s11});
    spread = std::max(spread, f.s11_phase_spread);
  }
  // The radius is printed in the user's unit, so k in the printed formula has to be taken per that
  // same unit.
  const double b = c.request.geometry.b * u.per_inch;
  write_touchstone(
      out,
      {say("qeldor-fullwave %s: the TE11 reflection coefficient S11 of a conical horn, full-wave",
           pattern::version()),
       "horn: " + horn_text(c, u),
       "command: " + command,
       "S11 of the TE11 mode of the feed pipe, normalised to the mode's own wave impedance Z_TE = eta k / beta at "
       "each frequency: R 1 on the option line stands for that normalisation, not for 1 ohm",
       say("reference plane: the throat, where the pipe meets the cone; a length l of pipe before it turns S11 by "
           "exp(-2j beta l), beta = sqrt(k^2 - (1.8412 / b)^2), b = %.6g %s",
           b, u.name.c_str()),
       "time convention exp(+j omega t)",
       say("|S11| is the mean over %s, as the |S11| column gives it; its phase that of the mean of the runs' "
           "complex S11, from which each run's phase lies at most %.2f degrees",
           runs_text(c).c_str(), spread)},
      points);
}

}  // namespace qeldor::fullwave
