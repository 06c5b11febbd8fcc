/*
 * Turns the part options of a run into files that describe one solid horn. pipe_of converts the
 * feed pipe and flange to inches and refuses dimensions that cannot be made; part_files_of adds
 * the aperture and slant radius, builds the part and settles seam and mesh tolerance.
 * write_part_files then renders each file from that one result, so drawing, outline, flat pattern
 * and mesh agree.
 */
#include "cli/part_files.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "cli/drawing_svg.h"
#include "cli/dxf_file.h"
#include "cli/flat_pattern_svg.h"
#include "cli/stl_file.h"
#include "aperture/text.h"
#include "aperture/errors.h"
#include "numeric/physics.h"
#include "part/mesh.h"

namespace qeldor::cli {

namespace {

constexpr double SEAM_WALLS = 3;                   // the default seam allowance, in walls
constexpr double DEFAULT_STL_TOLERANCE_MM = 0.01;  // the mesh's chord error
constexpr double CUT_OFF_MARGIN = 1.02;            // the default pipe needs TE11 this far above its cut-off
// The largest part the files are made for, its length and its diameter: a
// float of the STL then still holds a coordinate to a hundredth of a
// millimetre.
constexpr double MAX_PART_MM = 10'000;

}  // namespace

bool wants_part(const Options& o) {
  return !o.drawing_svg.empty() || !o.drawing_dxf.empty() || !o.flat_pattern_svg.empty() || !o.stl.empty();
}

std::vector<OutputFile> part_outputs(const Options& o) {
  return {{"--drawing-svg", o.drawing_svg},
          {"--drawing-dxf", o.drawing_dxf},
          {"--flat-pattern-svg", o.flat_pattern_svg},
          {"--stl", o.stl}};
}

void check_part_options(const Options& o) {
  const std::string files = ": give it with --drawing-svg, --drawing-dxf, --flat-pattern-svg or --stl";
  // --flange-thickness needs no line here: alone it is refused below for want of
  // --flange-diameter, and together with that option the diameter is refused first.
  if (!wants_part(o)) {
    if (o.pipe_length) throw BadInput("--pipe-length" + files);
    if (o.flange_diameter) throw BadInput("--flange-diameter" + files);
  }
  if (o.flange_thickness && !o.flange_diameter) throw BadInput("--flange-thickness: give it with --flange-diameter");
  if (o.seam && o.flat_pattern_svg.empty()) throw BadInput("--seam: give it with --flat-pattern-svg");
  if (o.stl_tolerance && o.stl.empty()) throw BadInput("--stl-tolerance: give it with --stl");
}

part::Dimensions pipe_of(const Options& o, const pattern::Unit& unit, double b, double wall, double f_low_ghz) {
  part::Dimensions d{0, 0, b, wall, 0, 0, 0};
  if (o.pipe_length) {
    d.pipe_length = *o.pipe_length / unit.per_inch;
  } else {
    // The cut-off falls as the pipe widens: b = 0.5 in gives about 6.92 GHz, so f_low_ghz must
    // exceed about 7.06 GHz. Towards cut-off the guide wavelength grows without bound, and so
    // would the default pipe. The negated test also refuses NaN.
    const double cut_off = TE11_CHI * C_INCH_GHZ / (2 * std::numbers::pi * b);
    if (!(f_low_ghz > CUT_OFF_MARGIN * cut_off)) {
      throw BadInput(pattern::say(
          "--pipe-length: the default is a guide wavelength, but TE11 is cut off in the "
          "pipe below %.4g GHz (2 %% margin); give the length",
          CUT_OFF_MARGIN * cut_off));
    }
    d.pipe_length = part::guide_wavelength(b, f_low_ghz);
  }
  // Without a flange both its fields stay 0, so the rim alone sets the width in part_files_of.
  if (o.flange_diameter) {
    d.flange_diameter = *o.flange_diameter / unit.per_inch;
    d.flange_thickness = part::default_flange_thickness(wall);
    if (o.flange_thickness) d.flange_thickness = *o.flange_thickness / unit.per_inch;
  }
  const std::string problem = part::dimension_problem(d, unit.per_inch, unit.name);
  if (!problem.empty()) throw BadInput(problem);
  return d;
}

PartFiles part_files_of(const Options& o, const pattern::Unit& unit, part::Dimensions pipe, double a, double slant) {
  if (!(pipe.b < a)) throw BadInput("--feed-radius: the feed pipe must be narrower than the aperture");
  pipe.a = a;
  pipe.slant = slant;
  PartFiles f;
  f.part = part::part_of(pipe);
  // The widest place may be the rim or the flange: an outer rim radius of 3 in with an 8 in flange
  // gives 2 * max(3, 4) * 25.4 = 203.2 mm.
  const double across = 2 * std::max(f.part.outer_rim_radius, pipe.flange_diameter / 2) * part::MM_PER_INCH;
  const double length = f.part.aperture_z * part::MM_PER_INCH;
  if (!(std::max(across, length) <= MAX_PART_MM)) {
    throw BadInput(pattern::say(
        "the part would be %.4g m long and %.4g m across; its files are made for parts up to "
        "%g m",
        length / 1000, across / 1000, MAX_PART_MM / 1000));
  }
  // --seam is read in the run's unit, else it is three walls (0.12 in for a 0.04 in wall); the
  // mesh tolerance is in millimetres whatever the unit, 0.01 mm becoming about 0.00039 in.
  f.seam = o.seam ? *o.seam / unit.per_inch : SEAM_WALLS * pipe.wall;
  f.stl_tolerance = o.stl_tolerance.value_or(DEFAULT_STL_TOLERANCE_MM) / part::MM_PER_INCH;
  f.drawing_svg = o.drawing_svg;
  f.drawing_dxf = o.drawing_dxf;
  f.flat_pattern_svg = o.flat_pattern_svg;
  f.stl = o.stl;
  return f;
}

void write_part_files(const PartFiles& f, const PartTitle& title) {
  if (!f.drawing_svg.empty()) {
    // Rendered in memory first, since write_file_atomically takes the whole contents. The files go
    // out one by one, so a failure leaves the earlier ones in place.
    std::ostringstream text;
    write_drawing_svg(text, f.part, title);
    write_file_atomically(f.drawing_svg, text.str());
  }
  if (!f.drawing_dxf.empty()) write_file_atomically(f.drawing_dxf, outline_dxf(f.part));
  if (!f.flat_pattern_svg.empty()) {
    std::ostringstream text;
    write_flat_pattern_svg(text, f.part, f.seam, title);
    write_file_atomically(f.flat_pattern_svg, text.str());
  }
  if (!f.stl.empty()) {
    const std::string header = "qeldor " + title.horn + " (STL in mm)";
    write_file_atomically(f.stl, binary_stl(part::mesh_of(f.part, f.stl_tolerance), header));
  }
}

}  // namespace qeldor::cli
