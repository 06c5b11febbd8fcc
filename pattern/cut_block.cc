/*
 * Builds a horn's far field at the requested theta step, then shifts its phase origin if the grid
 * asks, and words the label from the same choice so that data and text agree.
 */
#include "pattern/cut_block.h"

#include "aperture/text.h"
#include "cli/record.h"

namespace qeldor::pattern {

cli::CutBlock cut_block(const HornCheck& check, const cli::CutGrid& grid, const Unit& unit, BesselTables& tables) {
  const HornGeometry& g = check.geometry;
  cli::CutBlock b;
  b.field = cli::far_field_of(horn_pattern(g, check.phase, &tables), grid.theta_step);
  std::string origin = "origin the aperture centre";
  if (grid.origin == cli::CutOrigin::phase_centre) {
    // The fitted distances are in wavelengths: planes at 0.30 and 0.50 give one origin 0.40 behind
    // the aperture, and only the label converts it to a length.
    const double behind = (check.planes[0].fit.distance + check.planes[1].fit.distance) / 2;
    b.field = cli::referred_behind(b.field, behind);
    origin = say("origin the phase centre, %.4f %s behind the aperture", behind * g.lambda * unit.per_inch,
                 unit.name.c_str());
  }
  b.text = say(
      "qeldor-pattern %s, %.6g GHz, aperture radius %.6g %s, slant radius %.6g %s; aperture model, %s "
      "phase; |E|^2 the directivity (%.2f dBi); exp(+jwt); %s",
      version(), g.f, g.a * unit.per_inch, unit.name.c_str(), g.r * unit.per_inch, unit.name.c_str(),
      check.phase == PhaseModel::spherical ? "spherical" : "quadratic", check.directivity_dbi,
      origin.c_str());
  return b;
}

}  // namespace qeldor::pattern
