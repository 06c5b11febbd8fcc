// The far field of a feed as the tabulated spherical-cut file that
// reflector-analysis programs read: for each frequency a set of polar cuts
// at constant phi, each one line of free text, the line
//   V_INI V_INC V_NUM C ICOMP ICUT NCOMP
// (theta start -180, step, count, phi, ICOMP 3 for the co- and cross-polar
// fields of Ludwig's third definition or 1 for E_theta and E_phi, ICUT 1 for
// a polar cut, NCOMP 2), then V_NUM lines Re(E1) Im(E1) Re(E2) Im(E2).
//
// The feed is of first azimuthal order and polarised along x:
//   E_theta = A(theta) cos phi,   E_phi = -B(theta) sin phi,
// A the E-plane field, B the H-plane field; co-polar (reference x)
// A cos^2 phi + B sin^2 phi, cross-polar (A - B) sin phi cos phi.  A cut
// runs through the axis: its half at theta < 0 is the plane phi + 180, its
// unit vectors those of the cut carried on through the axis (theta-hat the
// direction of increasing theta along the cut, phi-hat that of phi), so that
// the field is continuous there.  The field is scaled so that |E|^2 is the
// directivity (the radiated power is 4 pi), in the engineer's convention
// exp(+j omega t), its phase referred to a point on the axis.
#pragma once

#include <complex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "aperture/pattern_analysis.h"
#include "cli/options.h"

namespace qeldor::cli {

enum class CutComponents { co_cross,
                           theta_phi };
enum class CutOrigin { aperture,
                       phase_centre };

// What the cut options say, checked.
struct CutGrid {
  std::vector<double> phi = {0, 45, 90};  // degrees, each from 0 to 360
  double theta_step = 1;                  // degrees, dividing 180
  CutComponents components = CutComponents::co_cross;
  CutOrigin origin = CutOrigin::phase_centre;
};

// The most samples (lines of field values) one file may hold.
inline constexpr double MAX_CUT_LINES = 2e6;

// The grid of the options (their choices and range already checked by the
// parse), or BadInput naming the option refused: --cut-phi a list
// "P1,P2,..." or "START:STOP:STEP" whose step divides its span, each angle
// from 0 to 360 degrees, at most 361 cuts; --cut-theta-step dividing 180.  A
// cut option given without --cut is refused too.
CutGrid cut_grid(const Options& options);

// Refuses a file of more than MAX_CUT_LINES lines of samples for `blocks`
// frequencies (BadInput).
void check_cut_size(const CutGrid& grid, std::size_t blocks);

// One frequency's far field, A and B at theta = 0, step, ..., 180 degrees.
struct FeedFarField {
  double theta_step = 0;  // degrees
  std::vector<std::complex<double>> e_plane, h_plane;
};

// The aperture model's far field, scaled by its own directivity, its
// phase referred to the aperture's centre.
FeedFarField far_field_of(const pattern::PatternAnalysis& pattern, double theta_step);

// The same field with its phase referred to the point `behind` wavelengths
// behind the present origin on the axis.
FeedFarField referred_behind(FeedFarField field, double behind);

// One frequency of the file: the text that each of its cuts' line starts
// with, and its field.
struct CutBlock {
  std::string text;
  FeedFarField field;
};

// The file: the blocks in order, each with one cut per phi of the grid.
// Each field is sampled on the grid's theta (std::logic_error otherwise).
void write_cut_file(std::ostream& out, const CutGrid& grid, const std::vector<CutBlock>& blocks);

}  // namespace qeldor::cli
