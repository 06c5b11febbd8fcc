// The part's mesh as a binary STL file, the form 3-D printers and CAM
// programs read: an 80-byte header (text that does not start with "solid",
// which readers take for the text form), the number of triangles as a
// 32-bit little-endian integer, then for each triangle its unit normal and
// its three vertices, counter-clockwise seen from outside, as 32-bit
// little-endian IEEE floats in millimetres, and a zero 16-bit attribute.
#pragma once

#include <string>

#include "part/mesh.h"

namespace qeldor::cli {

// The file's bytes; `title` (cut to 80 bytes) goes into the header.
std::string binary_stl(const part::Mesh& mesh, const std::string& title);

}  // namespace qeldor::cli
