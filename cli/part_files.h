// The part's files that both checking programs write from one horn: the
// drawing (SVG), the outline (DXF), the flat pattern (SVG) and the mesh
// (STL), all from the one geometry of part/.  A command checks the part's
// options with its other values (check_part_options before any horn,
// part_files_of once it has the horn), so that a refused value is one line
// and status 2 before any work, and writes the files at the end.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output_files.h"
#include "cli/part_sheet.h"
#include "part/part.h"

namespace qeldor::cli {

struct PartFiles {
  part::Part part;
  double seam = 0;           // inches
  double stl_tolerance = 0;  // inches
  std::string drawing_svg, drawing_dxf, flat_pattern_svg, stl;
};

// Whether the run asks for any of the part's files.
bool wants_part(const Options& o);

// The part's files, for the check of every output path.
std::vector<OutputFile> part_outputs(const Options& o);

// The part's options given without a file that uses them (BadInput): the
// pipe and flange need one of the files, --seam the flat pattern,
// --stl-tolerance the mesh, --flange-thickness the flange.
void check_part_options(const Options& o);

// The feed pipe of radius b with the wall (inches), and the pipe's length
// and the flange of `o` in `unit`: the pipe one guide wavelength long at
// f_low_ghz unless given.  A pipe or flange that cannot be made throws
// BadInput naming the option.  The aperture and slant radius are left 0.
part::Dimensions pipe_of(const Options& o, const pattern::Unit& unit, double b, double wall, double f_low_ghz);

// The files of the horn a, slant (inches) on that pipe, with the seam and
// the mesh's tolerance of `o` (the seam in `unit`); BadInput when the pipe is not narrower than
// the aperture.
PartFiles part_files_of(const Options& o, const pattern::Unit& unit, part::Dimensions pipe, double a, double slant);

// Writes the files asked for (RunFailed when one cannot be written).
void write_part_files(const PartFiles& files, const PartTitle& title);

}  // namespace qeldor::cli
