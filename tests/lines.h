// The lines of every layout as the report file holds them, written out by
// hand from the layouts' column tables; the pieces that vary are passed in
// as the text of their fields.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/text.h"

namespace qeldor::session {

using Lines = std::vector<Line>;

// The lines of several layouts in turn.
inline Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline const Lines GREETING = {text(" Conical TE-11 Mode Horn Designed to Beamwidth")};
inline const Lines ASK_FILE = {text(" Enter output file ")};
inline const Lines ASK_UNITS = {text(" Enter units: 1 cm, 2 inches ")};
inline const Lines ASK_DESIGN = {text(" Enter Frequency (GHz), Beamwidth (0 terminates) ")};
inline const Lines ASK_LEVEL = {text(" Enter Pattern Level (dB) at Beamwdith ")};
inline const Lines ASK_LEVEL_CHOICE = {text(" Enter Beamwidth Level to Derive Given Level"),
                                       text(" (1)  3.0 ,(2) 10.0 ")};
inline const Lines ASK_PLANE = {text(" Enter Design (1) E Plane, (2) H Plane, (3) Average ")};
inline const Lines ASK_PHASE_SWEEP = {
    text(" Enter Max Aperture Phase Deviation (Cycles: 0 TO 1)"),
    text("           Start,Stop,Step (0 terminates) ")};
inline const Lines ASK_APERTURE = {text(" Frequency Response"),
                                   text(" Enter Aperture, Slant Radius (0 terminates) ")};
inline const Lines ASK_FREQ_SWEEP = {text(" Enter Frequency (GHz)  Start,Stop,Step ")};

inline const Lines BANNER = {text(""), text("     QELDOR"), text("     Code: Pellowraskunde")};

// Frequency in 8 columns, beamwidth in 7, level in 4.
inline Lines design_title(const std::string& frequency, const std::string& beamwidth,
                          const std::string& level) {
  return {text(""),
          text(""),
          text(" Circular TE-11 Mode Horn Designed to Beamwidth"),
          text(""),
          text("    Frequency (GHz) = " + frequency),
          text("    Design Beamwidth: " + beamwidth + "  @:" + level + " dB")};
}

inline const Lines DESIGN_HEAD = {text(""), text(DESIGN_HEADING), text("")};

// Aperture and slant radius in 8 columns each, the unit label in 4.
inline Lines response_title(const Value& aperture, const std::string& label,
                            const Value& slant) {
  return {text(""),
          with_fields(" Frequency Response, Aperture:        " + label +
                          "   Slant Radius:        ",
                      {31, 59}, {8, 8}, {aperture, slant})};
}

// The four working levels, 5 columns each.
inline Lines response_head(const std::string& e1, const std::string& e2,
                           const std::string& h1, const std::string& h2) {
  return {text(""),
          text("              E Plane      E Plane     H Plane      H Plane"),
          text("             Beamwidths      Phase    Beamwidths      Phase"),
          text(" Frequency" + e1 + " dB" + e2 + " dB  Center " + h1 + " dB" + h2 +
               " dB  Center     Gain"),
          text("")};
}
inline const Lines STANDARD_HEAD = response_head("   3.", "  10.", "   3.", "  10.");
inline const Lines NAME_MISSING = {text("File name missing or blank - please enter file name"),
                                   text("UNIT 66? ")};

inline const Lines NOTICE_UNITS = {text(" Units must be 1 (cm), 2 (inches) or 0 (stop)")};
inline const Lines NOTICE_LEVEL_CHOICE = {text(" Level choice must be 1 or 2")};
inline const Lines NOTICE_LEVEL = {text(" Pattern level must be above 0 dB")};
inline const Lines NOTICE_ROWS = {text(" Too many rows in that sweep")};

// The end of a normal run: the stop line in the reference build only.
inline Lines stop(bool single) {
  if (single) return {};
  return {text("Stop - Program terminated.")};
}

}  // namespace qeldor::session
