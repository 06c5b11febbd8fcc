/*
 * Builds a DXF drawing of the part in memory, as group-code and value line pairs: a header with
 * the extents, then the bore and the envelope as closed polylines and the axis as a line. Lengths
 * come in as inches and are written in millimetres, z along x and radius along y.
 */
#include "cli/dxf_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace qeldor::cli {

namespace {

// One group: its code on a line, its value on the next.
void group(std::string& out, int code, const std::string& value) {
  out += std::to_string(code);
  out += '\n';
  out += value;
  out += '\n';
}

// Only for coordinates: an integer flag goes through the string overload, or it would come out as
// "1.000000".
void group(std::string& out, int code, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  group(out, code, std::string(text));
}

void point(std::string& out, double x, double y) {
  group(out, 10, x);
  group(out, 20, y);
  group(out, 30, 0.0);
}

// The closed flag joins the last vertex to the first, so the outline need not repeat its start;
// SEQEND ends the vertex list.
void closed_polyline(std::string& out, const std::vector<part::ZR>& outline, const std::string& layer) {
  group(out, 0, "POLYLINE");
  group(out, 8, layer);
  group(out, 66, "1");  // vertices follow
  point(out, 0, 0);
  group(out, 70, "1");  // closed
  for (const part::ZR& q : outline) {
    group(out, 0, "VERTEX");
    group(out, 8, layer);
    point(out, q.z * part::MM_PER_INCH, q.r * part::MM_PER_INCH);
  }
  group(out, 0, "SEQEND");
  group(out, 8, layer);
}

}  // namespace

std::string outline_dxf(const part::Part& p) {
  const double length = p.aperture_z * part::MM_PER_INCH;
  // Still inches here; a 30 mm flange outreaches a 9.18 mm rim, making the upper extent 15 mm.
  double top = p.outer_rim_radius;
  if (p.has_flange()) top = std::max(top, p.d.flange_diameter / 2);
  std::string out;
  group(out, 0, "SECTION");
  group(out, 2, "HEADER");
  group(out, 9, "$ACADVER");
  group(out, 1, "AC1009");
  group(out, 9, "$EXTMIN");
  point(out, 0, 0);
  group(out, 9, "$EXTMAX");
  point(out, length, top * part::MM_PER_INCH);
  group(out, 0, "ENDSEC");
  group(out, 0, "SECTION");
  group(out, 2, "ENTITIES");
  closed_polyline(out, part::bore_contour(p), "BORE");
  closed_polyline(out, part::envelope_contour(p), "ENVELOPE");
  group(out, 0, "LINE");
  group(out, 8, "AXIS");
  group(out, 10, 0.0);
  group(out, 20, 0.0);
  group(out, 30, 0.0);
  group(out, 11, length);
  group(out, 21, 0.0);
  group(out, 31, 0.0);
  group(out, 0, "ENDSEC");
  group(out, 0, "EOF");
  return out;
}

}  // namespace qeldor::cli
