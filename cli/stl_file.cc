/*
 * Serialises a triangle mesh held in inches into the bytes of a binary STL in millimetres,
 * computing each facet's normal from its corners; every number passes through put_u32.
 */
#include "cli/stl_file.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace qeldor::cli {

namespace {

constexpr std::size_t HEADER_BYTES = 80;
constexpr std::size_t TRIANGLE_BYTES = 50;  // 12 floats and the attribute

// Shifting takes the lowest byte first whatever the machine's own byte order: 0x01020304 goes out
// as 04 03 02 01.
void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void put_float(std::string& out, double v) { put_u32(out, std::bit_cast<std::uint32_t>(static_cast<float>(v))); }

}  // namespace

std::string binary_stl(const part::Mesh& mesh, const std::string& title) {
  std::string out = title.substr(0, HEADER_BYTES);
  // Pads a short title with spaces, so that the triangle count starts at byte 80.
  out.resize(HEADER_BYTES, ' ');
  out.reserve(HEADER_BYTES + 4 + TRIANGLE_BYTES * mesh.triangles.size());
  put_u32(out, static_cast<std::uint32_t>(mesh.triangles.size()));
  for (const auto& t : mesh.triangles) {
    part::Vec3 v[3];
    for (int i = 0; i < 3; ++i) {
      const part::Vec3& p = mesh.vertices[static_cast<std::size_t>(t[i])];
      v[i] = {p.x * part::MM_PER_INCH, p.y * part::MM_PER_INCH, p.z * part::MM_PER_INCH};
    }
    const double ux = v[1].x - v[0].x, uy = v[1].y - v[0].y, uz = v[1].z - v[0].z;
    const double wx = v[2].x - v[0].x, wy = v[2].y - v[0].y, wz = v[2].z - v[0].z;
    // The cross product of the edges from corner 0 to corners 1 and 2 points outward only if the
    // mesh lists corners counter-clockwise; a triangle needs a non-zero area, as its length is the
    // divisor.
    const double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    put_float(out, nx / length);
    put_float(out, ny / length);
    put_float(out, nz / length);
    for (const part::Vec3& p : v) {
      put_float(out, p.x);
      put_float(out, p.y);
      put_float(out, p.z);
    }
    out.append(2, '\0');
  }
  return out;
}

}  // namespace qeldor::cli
