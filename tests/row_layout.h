// Where the fields of the two table rows lie, from the layouts' column
// tables: DESIGN_ROW (64 columns) and RESPONSE_ROW (68 columns), each field
// a fixed-point field of its width and decimals, blanks between them.  The
// one row layout of the session tests, the fault tests and the soak.
#pragma once

#include <cstddef>

namespace qeldor::rows {

struct Field {
  int first;     // first column, counted from 1
  int width;
  int decimals;
};

// S, aperture radius, slant radius, gain, E- and H-plane phase centres.
inline constexpr Field DESIGN[] = {{1, 6, 3},  {13, 8, 4}, {28, 8, 4},
                                   {40, 7, 2}, {49, 7, 3}, {58, 7, 3}};
inline constexpr std::size_t DESIGN_LENGTH = 64;

// Frequency, E-plane beamwidths at level 1 and 2 and phase centre, H-plane
// beamwidths and phase centre, gain.
inline constexpr Field RESPONSE[] = {{2, 8, 4},  {12, 6, 1}, {20, 6, 1}, {28, 7, 3},
                                     {37, 6, 1}, {45, 6, 1}, {53, 7, 3}, {62, 7, 2}};
inline constexpr std::size_t RESPONSE_LENGTH = 68;

}  // namespace qeldor::rows
