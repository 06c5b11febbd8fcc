/*
 * Turns analysed horns and design rows into aligned plain text on an output stream, without
 * computing any pattern itself. Two independent paths share the small formatting helpers: one
 * writes a labelled block per horn, the other a heading, then two horns per S, then the notes that
 * explain the columns. Figures arrive in mixed units, some lengths in inches and others in
 * wavelengths, and are converted just before they are printed. The design path relies on its
 * caller for order, since the column heading, the rows and the notes are separate calls that hold
 * no state between them.
 */
#include "pattern/report.h"

#include <cmath>
#include <string>

#include "aperture/text.h"

namespace qeldor::pattern {

namespace {

// Both widths count characters from the start of a field, and a label's two-space indent is
// included. A plane's figures therefore begin at column 36 and the H plane's at column 72 as long
// as the texts before them fit.
constexpr int LABEL_WIDTH = 36;
constexpr int COLUMN_WIDTH = 36;
const char* const PLANES[2] = {"E plane", "H plane"};

// A text that fills or exceeds the width still gets one blank, so neighbouring fields never run
// together: 36 characters in a width of 36 come out as 37. The size test must come first, because
// width - s.size() is unsigned and would wrap to a huge count for a longer text.
std::string padded(const std::string& s, int width) {
  return s.size() >= std::size_t(width) ? s + ' ' : s + std::string(width - s.size(), ' ');
}

// The H-plane text is left unpadded as the last field, so no blanks trail at the end of the line.
void row(std::ostream& out, const std::string& label, const std::string& e, const std::string& h) {
  out << padded("  " + label, LABEL_WIDTH) << padded(e, COLUMN_WIDTH) << h << '\n';
}

// Expects inches. A figure held in wavelengths has to be multiplied by the wavelength in inches
// before it is passed in. The words are handed on to stand for a length that has no number, such
// as the infinite R of a horn without flare.
std::string length(double inches, const Unit& u, const std::string& words) {
  return fixed(inches * u.per_inch, LENGTH_DIGITS, words);
}

// An empty list is said outright, so a reader can tell that there are no flags from a report that
// broke off.
void write_flags(std::ostream& out, const std::vector<Flag>& flags, const char* indent) {
  if (flags.empty()) {
    out << indent << "flags: none\n";
    return;
  }
  out << indent << "flags:\n";
  for (const Flag& f : flags) out << indent << "  - " << f.text << '\n';
}

void write_geometry(std::ostream& out, const HornCheck& check, const Unit& unit) {
  const HornGeometry& horn = check.geometry;
  const char* name = unit.name.c_str();
  // The strings behind the c_str() pointers are temporaries that live until the end of the whole
  // output statement, so they are still valid while say formats them. Moving one of these pointers
  // into a variable first would leave it dangling; name is different, as it points into the
  // caller's unit.
  out << say("Horn at f = %s GHz (wavelength %s %s): a = %s %s (%s wavelengths), R = %s %s\n",
             fixed(horn.f, FREQUENCY_DIGITS, "").c_str(), length(horn.lambda, unit, "").c_str(), name,
             length(horn.a, unit, "").c_str(), name, fixed(horn.a_over_lambda, WAVELENGTH_DIGITS, "").c_str(),
             length(horn.r, unit, "infinite").c_str(), name);
  // Without a horn the axial length is said as "none" and its unit is dropped, while a real horn
  // without a finite length says "infinite". For a = 3 in and R = 5 in the length is sqrt(25 - 9)
  // = 4 in and the flare asin(3 / 5) = 36.870 degrees.
  out << say("  half-flare angle %s deg, axial length %s %s; S = %s cycles, phase error at the rim %s cycles\n",
             fixed(horn.flare_deg, ANGLE_DIGITS, "none (no horn)").c_str(),
             length(horn.axial_length, unit, horn.is_horn ? "infinite" : "none").c_str(), horn.is_horn ? name : "",
             fixed(horn.s, CYCLES_DIGITS, "").c_str(), fixed(horn.rim_phase, CYCLES_DIGITS, "none").c_str());
  out << (check.phase == PhaseModel::spherical
              ? "  pattern from the aperture model with the cone's spherical phase\n"
              : "  pattern from the aperture model with the quadratic phase S x^2 that the table model assumes\n");
}

// The beamwidth rows of each level: the pattern's, the table model's and
// their difference.
void write_levels(std::ostream& out, const HornCheck& check) {
  // Index 0 is the E plane and 1 the H plane in these arrays, matching the order in which row
  // prints them. The optionals of each plane are tested separately, so one plane may show a number
  // beside the other's words.
  for (const LevelCheck& level : check.levels) {
    std::string pattern[2], table[2], difference[2];
    for (int p = 0; p < 2; ++p) {
      pattern[p] = level.pattern[p] ? say("%.3f deg", *level.pattern[p]) : "not reached within 90 deg";
      table[p] = level.table[p] ? say("%.3f deg", *level.table[p]) : "no value";
      // The table model may have answered for a different level than the one asked for. The level
      // it used is then named next to the figure, but not next to "no value", where it would
      // qualify nothing.
      if (level.table_level != level.level && level.table[p]) table[p] += say(" (from %g dB)", level.table_level);
      // A difference needs both half-widths of the comparison; with either missing a dash is
      // written, and neither empty optional is dereferenced. The sign is pattern minus table, so a
      // pattern of 60.5 deg against a table value of 60 deg gives a positive 0.500 deg.
      difference[p] = level.pattern[p] && level.table[p]
                          ? signed_fixed(*level.pattern[p] - *level.table[p], ANGLE_DIGITS, "") + " deg"
                          : "-";
    }
    row(out, say("beamwidth at %g dB, pattern", level.level), pattern[0], pattern[1]);
    row(out, "  table model", table[0], table[1]);
    row(out, "  pattern - table model", difference[0], difference[1]);
  }
}

// The rows of each plane: the beam peak, the fitted phase centre beside the
// table model's, and the edge level.
void write_planes(std::ostream& out, const HornCheck& check, const Unit& unit) {
  // The two phase centres come in different units: the fitted distance is in wavelengths, the
  // table model's is already in inches. The first is therefore multiplied by lambda to get a
  // length, and the second divided by it to get wavelengths. At lambda = 1.180285 in, a fitted 0.5
  // wavelengths prints as 0.5901 in.
  const char* name = unit.name.c_str();
  const double lambda = check.geometry.lambda;
  std::string peak[2], fitted[2], range[2], residual[2], table_centre[2];
  for (int p = 0; p < 2; ++p) {
    const PlaneCheck& plane = check.planes[p];
    // A peak that rises over the axis by no more than the threshold is reported as on the axis, so
    // a negligible rise does not appear as an off-axis beam with an angle of its own.
    peak[p] = plane.peak_over_axis_db > PEAK_OFF_AXIS_DB
                  ? say("%.3f deg, %.2f dB over axis", plane.peak_angle, plane.peak_over_axis_db)
                  : "on the axis";
    fitted[p] = say("%s %s = %s wavelengths", length(plane.fit.distance * lambda, unit, "").c_str(), name,
                    fixed(plane.fit.distance, WAVELENGTH_DIGITS, "").c_str());
    // The "(-10 dB)" suffix appears only when the end of the fit came from the pattern reaching
    // that level; otherwise the angle stands alone, since it does not mark the level.
    range[p] = say("0 to %.3f deg%s", plane.fit.fit_angle, plane.fit_angle_from_level ? " (-10 dB)" : "");
    residual[p] = fixed(plane.fit.max_residual, PHASE_DIGITS, "") + " deg";
    table_centre[p] = plane.table_phase_centre
                          ? say("%s %s = %s wavelengths", length(*plane.table_phase_centre, unit, "").c_str(), name,
                                fixed(*plane.table_phase_centre / lambda, WAVELENGTH_DIGITS, "").c_str())
                          : "no value";
  }
  row(out, "beam peak", peak[0], peak[1]);
  row(out, "phase centre behind aperture, fit", fitted[0], fitted[1]);
  row(out, "  fitted over", range[0], range[1]);
  row(out, "  largest phase error of the fit", residual[0], residual[1]);
  row(out, "  table model", table_centre[0], table_centre[1]);
}

// The directivity beside the table model's gain, and the cross-polar peak.
void write_totals(std::ostream& out, const HornCheck& check) {
  // The gain and the difference depend on the same optional, so they are either both numbers or
  // "no value" and a dash. The directivity is printed in either case.
  const std::string gain = check.table_gain_db ? fixed(*check.table_gain_db, DB_DIGITS, "") + " dB" : "no value";
  const std::string difference =
      check.table_gain_db ? signed_fixed(check.directivity_dbi - *check.table_gain_db, DB_DIGITS, "") + " dB" : "-";
  out << say("  directivity from the pattern %s dBi; gain of the table model %s; difference %s\n",
             fixed(check.directivity_dbi, DB_DIGITS, "").c_str(), gain.c_str(), difference.c_str());
  const CrossPolarPeak& cross = check.cross_polar;
  // A level that is not finite means there is no cross-polar peak to quote, and "none" replaces
  // both the number and its unit.
  out << say("  peak cross-polar level in the 45-degree plane %s, at %s deg\n",
             std::isfinite(cross.level_db) ? (fixed(cross.level_db, DB_DIGITS, "") + " dB").c_str() : "none",
             fixed(cross.angle, ANGLE_DIGITS, "").c_str());
}

// Multiplying by 100 moves the decimal point two places, so two decimals fewer keep the resolution
// of the fraction: with four digits, 0.7512 would print as 75.12 %. The digit constant must not
// drop below 2.
std::string percent(double fraction) { return fixed(100 * fraction, EFFICIENCY_DIGITS - 2, "") + " %"; }

// For figures that belong to the horn or dish as a whole: the value starts where the E-plane
// column does and may run on past it.
void single(std::ostream& out, const std::string& label, const std::string& value) {
  out << padded("  " + label, LABEL_WIDTH) << value << '\n';
}

// The figures of the horn as the feed of a paraboloid, and the f/D that
// suits it best.
void write_feed(std::ostream& out, const FeedFigures& f, const FeedFigures& best, double lambda, const Unit& unit,
                bool cassegrain) {
  // The figures in f belong to the edge angle being reported, those in best to the angle of the
  // largest aperture efficiency, so each f/D is worked out from its own edge angle. The Cassegrain
  // flag changes only the wording of this heading, not the figures.
  out << say("  as the feed of a %sparaboloid of f/D %s (edge angle %s deg)%s:\n", cassegrain ? "" : "prime-focus ",
             fixed(f_over_d_of(f.edge_angle), F_OVER_D_DIGITS, "").c_str(),
             fixed(f.edge_angle, ANGLE_DIGITS, "").c_str(), cassegrain ? ", the Cassegrain dish's equivalent" : "");
  std::string taper[2], illumination[2];
  for (int p = 0; p < 2; ++p) {
    taper[p] = fixed(f.edge_taper_db[p], DB_DIGITS, "no field at the edge") + " dB";
    illumination[p] = fixed(f.edge_illumination_db[p], DB_DIGITS, "no field at the edge") + " dB";
  }
  row(out, "edge taper, below the peak", taper[0], taper[1]);
  row(out, "  with the space attenuation", illumination[0], illumination[1]);
  single(out, "spillover efficiency", percent(f.spillover));
  single(out, "illumination efficiency", percent(f.illumination));
  single(out, "phase efficiency", percent(f.phase));
  // The focus is held in wavelengths, so lambda converts it for the length and the second figure
  // is printed as it stands.
  single(out, "  focus behind the aperture", say("%s %s = %s wavelengths",
                                                 length(f.focus_behind_aperture * lambda, unit, "").c_str(),
                                                 unit.name.c_str(),
                                                 fixed(f.focus_behind_aperture, WAVELENGTH_DIGITS, "").c_str()));
  single(out, "polarisation efficiency", percent(f.polarisation));
  single(out, "aperture efficiency", percent(f.aperture));
  single(out, "largest aperture efficiency", say("%s at f/D %s (edge angle %s deg)", percent(best.aperture).c_str(),
                                                 fixed(f_over_d_of(best.edge_angle), F_OVER_D_DIGITS, "").c_str(),
                                                 fixed(best.edge_angle, ANGLE_DIGITS, "").c_str()));
}

// The unit, with its leading blank, is added only to a number; the fallback text is returned bare,
// which gives "-" rather than "- dBi". The number of decimals follows the figure itself, so
// callers do not choose it.
std::string value(const FigureValues& v, Figure f, const char* unit, const std::string& none) {
  const std::optional<double>& x = v[f];
  return x ? fixed(*x, quantity(f).digits, "") + unit : none;
}

// What the dish does with the horn as its feed.
void write_dish(std::ostream& out, const DishRow& d, double lambda, const Unit& unit) {
  using enum Figure;
  const FigureValues& v = d.figures;
  std::string kind = "prime-focus";
  if (d.asked.cassegrain) {
    kind = say("Cassegrain (magnification %g, subreflector %s %s)", d.asked.cassegrain->magnification,
               length(d.asked.cassegrain->subreflector_diameter, unit, "").c_str(), unit.name.c_str());
  }
  // The dish diameter was asked for in inches, but the blockage diameter comes out in wavelengths
  // and needs the factor lambda. Leaving it out would still print a plausible length, only a wrong
  // one.
  out << say("  with it a %s dish of %s %s, f/D %s, pointing at the zenith; blockage %s %s across:\n",
             kind.c_str(), length(d.asked.diameter, unit, "").c_str(), unit.name.c_str(),
             fixed(d.asked.f_over_d, F_OVER_D_DIGITS, "").c_str(),
             length(dish::blockage_diameter(d.reflector) * lambda, unit, "").c_str(), unit.name.c_str());
  single(out, "dish gain", value(v, dish_gain, " dBi", "-") + " (no mismatch: the aperture model has no |S11|)");
  single(out, "  blockage efficiency", v[blockage_efficiency] ? percent(*v[blockage_efficiency]) : "-");
  single(out, "  surface efficiency", v[surface_efficiency] ? percent(*v[surface_efficiency]) : "-");
  const std::string no_lobe = "none within 8 beamwidths";
  std::string hp[2], ten[2], lobe[2];
  for (int p = 0; p < 2; ++p) {
    // The E-plane enumerator is passed together with the plane index, so one loop fills both
    // columns: p = 0 gives the E figure and p = 1 its H counterpart.
    hp[p] = value(v, in_plane(dish_half_power_beamwidth_e, p), " deg", "-");
    ten[p] = value(v, in_plane(dish_10db_beamwidth_e, p), " deg", "-");
    // The sidelobe level decides whether there is a lobe to report. The angle is taken to be set
    // along with it, since its fallback is an empty text that would leave nothing after "at".
    lobe[p] = v[in_plane(dish_sidelobe_e, p)] ? value(v, in_plane(dish_sidelobe_e, p), " dB", "") + " at " +
                                                    value(v, in_plane(dish_sidelobe_angle_e, p), " deg", "")
                                              : no_lobe;
  }
  row(out, "dish beamwidth, 3 dB (half power)", hp[0], hp[1]);
  row(out, "dish beamwidth, 10 dB", ten[0], ten[1]);
  row(out, "dish first sidelobe", lobe[0], lobe[1]);
  single(out, "dish cross-polar peak, 45-deg plane",
         v[dish_cross_polar_peak] ? value(v, dish_cross_polar_peak, " dB", "") + " at " +
                                        value(v, dish_cross_polar_angle, " deg", "")
                                  : "no cross-polar field");
  single(out, "antenna temperature", value(v, noise_temperature, " K", "-") +
                                         say(" (sky %g K, ground %g K)", d.asked.noise.temperatures.sky,
                                             d.asked.noise.temperatures.ground));
  // The receiver temperature is dereferenced only in the branch where G/T has a value. This relies
  // on whoever fills the figures never setting G/T without a receiver temperature.
  single(out, "G/T", v[g_over_t] ? value(v, g_over_t, " dB/K", "") +
                                       say(" with a receiver of %g K", *d.asked.noise.receiver_temperature)
                                 : "- (give --receiver-temperature)");
}

// One horn's dish figures under its design line.
void write_dish_line(std::ostream& out, const DishRow& d) {
  using enum Figure;
  const FigureValues& v = d.figures;
  // The leading blanks span the S and horn columns of the design table, 7 + 1 + 6 + 1 = 15 places,
  // so the line hangs under the horn's own figures. G/T is left out altogether when it has no
  // value, while the other figures show a dash.
  out << say("               dish: gain %s, blockage %s, beamwidth E %s, H %s; antenna temperature %s%s\n",
             value(v, dish_gain, " dBi", "-").c_str(),
             v[blockage_efficiency] ? percent(*v[blockage_efficiency]).c_str() : "-",
             value(v, dish_half_power_beamwidth_e, " deg", "-").c_str(),
             value(v, dish_half_power_beamwidth_h, " deg", "-").c_str(), value(v, noise_temperature, " K", "-").c_str(),
             v[g_over_t] ? (", G/T " + value(v, g_over_t, " dB/K", "")).c_str() : "");
}

// One horn's feed figures under its design line.
void write_feed_line(std::ostream& out, const FeedFigures& f, double lambda, const Unit& unit) {
  // The same 15-place indent as the dish line. Tapers and efficiencies are printed as they are
  // held, but the focus is in wavelengths and is scaled by lambda first.
  out << say("               feed: taper E %s, H %s dB; spillover %s, illumination %s, phase %s, polarisation %s; "
             "aperture efficiency %s; focus %s %s behind the aperture\n",
             fixed(f.edge_taper_db[0], DB_DIGITS, "-").c_str(), fixed(f.edge_taper_db[1], DB_DIGITS, "-").c_str(),
             percent(f.spillover).c_str(), percent(f.illumination).c_str(), percent(f.phase).c_str(),
             percent(f.polarisation).c_str(), percent(f.aperture).c_str(),
             length(f.focus_behind_aperture * lambda, unit, "").c_str(), unit.name.c_str());
}

}  // namespace

// Geometry and flags are written for any horn; the sections between them need a pattern and are
// skipped without one, so the flags are then the place to look for the reason.
void write_check_table(std::ostream& out, const HornCheck& check, const Unit& unit,
                       const std::optional<DishRow>& dish) {
  write_geometry(out, check, unit);
  if (check.has_pattern) {
    out << padded("", LABEL_WIDTH) << padded(PLANES[0], COLUMN_WIDTH) << PLANES[1] << '\n';
    write_levels(out, check);
    write_planes(out, check, unit);
    write_totals(out, check);
    const bool cassegrain = dish && dish->asked.cassegrain;
    // The best feed is dereferenced on the strength of the feed alone, so a check that carries
    // feed must carry best_feed too. The dish block likewise waits for the feed, as its text
    // continues from the feed's heading.
    if (check.feed) write_feed(out, *check.feed, *check.best_feed, check.geometry.lambda, unit, cassegrain);
    if (dish && check.feed) write_dish(out, *dish, check.geometry.lambda, unit);
  }
  write_flags(out, check.flags, "  ");
  out << '\n';
}

// The gain argument matters only when searched is set. Both the searched and the taper wording
// dereference goal.edge_angle, so such a goal must have it; a plain beamwidth goal may leave it
// empty.
void write_design_heading(std::ostream& out, const DesignGoal& goal, const Unit& u, bool searched, bool gain) {
  const char* plane = goal.plane == DesignPlane::e   ? "the E plane"
                      : goal.plane == DesignPlane::h ? "the H plane"
                                                     : "the average of the E and H planes";
  if (searched) {
    out << say("Design at f = %s GHz: for each S the horn of the largest %s for a paraboloid of "
               "f/D %s (edge angle %s deg),\nfound as the edge taper in %s that gives it; each row's horns are "
               "designed for that taper\n",
               fixed(goal.f, FREQUENCY_DIGITS, "").c_str(),
               gain ? "dish gain (aperture efficiency times the blockage of the horn's own shadow)"
                    : "aperture efficiency",
               fixed(f_over_d_of(*goal.edge_angle), F_OVER_D_DIGITS, "").c_str(),
               fixed(*goal.edge_angle, ANGLE_DIGITS, "").c_str(), plane);
  } else if (goal.target == TargetKind::taper) {
    // The level serves twice here: it is the taper wanted at the edge angle, and also the level at
    // which the table model's horn gets its full beamwidth.
    out << say("Design at f = %s GHz: edge taper %g dB at %s deg in %s (the mean of the planes' tapers in "
               "dB for the average); qeldor's horn designed for the full beamwidth %s deg at %g dB\n",
               fixed(goal.f, FREQUENCY_DIGITS, "").c_str(), goal.level,
               fixed(*goal.edge_angle, ANGLE_DIGITS, "").c_str(),
               plane, fixed(goal.beamwidth, ANGLE_DIGITS, "").c_str(), goal.level);
  } else {
    out << say("Design at f = %s GHz: full beamwidth %s deg at %g dB in %s\n",
               fixed(goal.f, FREQUENCY_DIGITS, "").c_str(), fixed(goal.beamwidth, ANGLE_DIGITS, "").c_str(),
               goal.level, plane);
  }
  // A searched design has already given f/D and the edge angle in its first sentence, so they are
  // not repeated.
  if (goal.edge_angle && !searched) {
    out << say("Feed figures for a paraboloid of f/D %s (edge angle %s deg).\n",
               fixed(f_over_d_of(*goal.edge_angle), F_OVER_D_DIGITS, "").c_str(),
               fixed(*goal.edge_angle, ANGLE_DIGITS, "").c_str());
  }
  out << (goal.phase == PhaseModel::spherical
              ? "Patterns from the aperture model with the cone's spherical phase.\n"
              : "Patterns from the aperture model with the quadratic phase S x^2 that the table model assumes.\n");
  // The index counts from 1, hence the - 1 into the level array.
  const double table_level = QELDOR_LEVEL_DB[table_level_index(goal.level) - 1];
  if (table_level != goal.level && !searched) {
    // The square root follows from a beam whose level in dB falls with the square of the angle. If
    // the table level were 10 dB and the goal 90 deg at 12 dB, the width used would be 90 *
    // sqrt(10 / 12) = 82.16 deg. Only the note is written here; nothing is scaled.
    out << say("The table model designs for %g dB, the beamwidth scaled by sqrt(%g / %g).\n", table_level,
               table_level, goal.level);
  }
  const std::string U = u.name;
  // The field widths of both heading lines must equal those of the two formats that build a line
  // in write_design_row, because the columns are right aligned and are read by where their names
  // end.
  out << '\n'
      << say("%7s %-6s %9s %10s %10s %7s %7s %8s %8s %8s %7s %7s %8s %8s\n", "S", "horn", ("a " + U).c_str(),
             ("R " + U).c_str(), ("L " + U).c_str(), "flare", "rim", "E deg", "H deg", "error", "gain", "direct",
             ("dE " + U).c_str(), ("dH " + U).c_str());
  // The unit under "error" depends on the design target, so it is looked up instead of being fixed
  // like its neighbours.
  out << say("%7s %-6s %9s %10s %10s %7s %7s %8s %8s %8s %7s %7s %8s %8s\n", "", "", "", "", "", "deg", "cycles", "",
             "", target_row(goal.target).symbol, "dB", "dBi", "", "");
}

// Writes the table model's horn, then the exact one, each followed at once by its own feed and
// dish lines, and last the flags that concern the row as a whole. The dish argument is null or
// points to two consecutive optionals, either of which may be empty.
void write_design_row(std::ostream& out, const DesignGoal& goal, const DesignRow& row, const Unit& unit,
                      const std::optional<DishRow>* dish) {
  struct Side {
    const char* name;
    const DesignedHorn* horn;
    bool present;
  } sides[2] = {{"qeldor", &row.table, true}, {"exact", &row.exact, row.exact_found}};
  for (int i = 0; i < 2; ++i) {
    const DesignedHorn& horn = *sides[i].horn;
    // Both horns share one S, so it is printed on the first line only; the empty text still fills
    // its seven places on the second and keeps the columns in line.
    const std::string s = i == 0 ? fixed(row.s, CYCLES_DIGITS, "") : "";
    // When no exact horn was found, nothing is read from its entry and the loop moves on.
    if (!sides[i].present) {
      out << say("%7s %-6s none found (see the flags)\n", s.c_str(), sides[i].name);
      continue;
    }
    const HornGeometry& geometry = horn.geometry;
    // Built before the pattern is tested, because the geometry columns are meaningful even for a
    // horn without one; the line then ends in the reason instead of the pattern's figures.
    std::string line = say("%7s %-6s %9s %10s %10s %7s %7s", s.c_str(), sides[i].name,
                           length(geometry.a, unit, "none").c_str(), length(geometry.r, unit, "infinite").c_str(),
                           length(geometry.axial_length, unit, geometry.is_horn ? "infinite" : "-").c_str(),
                           fixed(geometry.flare_deg, ANGLE_DIGITS, "-").c_str(),
                           fixed(geometry.rim_phase, CYCLES_DIGITS, "-").c_str());
    if (!horn.has_pattern) {
      // The order of the tests matters: the absence of a horn is ruled out before the cut-off is
      // asked about, and the aperture limit is named as the remaining case without a test of its
      // own.
      out << line
          << (!geometry.is_horn           ? "   no horn\n"
              : below_cut_off(geometry) ? "   below cut-off\n"
                                        : "   above the aperture limit\n");
      continue;
    }
    const std::optional<double> error = design_miss(goal, horn);
    // The table model's horn shows the table model's phase centres, as qeldor
    // does; the exact horn its phase centres fitted to the pattern.
    const std::optional<double> centre[2] = {
        i == 0 ? horn.table_phase_centre[0] : std::optional<double>(horn.fit[0].distance * geometry.lambda),
        i == 0 ? horn.table_phase_centre[1] : std::optional<double>(horn.fit[1].distance * geometry.lambda)};
    line += say(" %8s %8s %8s %7s %7s %8s %8s", fixed(horn.beamwidth[0], ANGLE_DIGITS, ">90 deg").c_str(),
                fixed(horn.beamwidth[1], ANGLE_DIGITS, ">90 deg").c_str(),
                error ? signed_fixed(*error, target_row(goal.target).digits, "").c_str() : "-",
                fixed(horn.table_gain_db, DB_DIGITS, "-").c_str(), fixed(horn.directivity_dbi, DB_DIGITS, "").c_str(),
                centre[0] ? length(*centre[0], unit, "-").c_str() : "-",
                centre[1] ? length(*centre[1], unit, "-").c_str() : "-");
    out << line << '\n';
    if (horn.feed) write_feed_line(out, *horn.feed, geometry.lambda, unit);
    // The dishes are stored with the exact horn's first, the reverse of the printing order, so the
    // table model's line (i = 0) takes element 1 and the exact line element 0. A null dish must
    // not be offset, hence the outer test.
    const std::optional<DishRow>* horn_dish = dish ? dish + (i == 0 ? 1 : 0) : nullptr;
    if (horn_dish && *horn_dish) write_dish_line(out, **horn_dish);
  }
  for (const Flag& f : row.flags) out << "               - " << f.text << '\n';
}

// Neither alternative text ends in a line break, since the words after it continue on the same
// line. The error is described in the terms of the design target, matching the unit that the
// heading puts under that column.
void write_design_notes(std::ostream& out, const DesignGoal& goal) {
  const bool by_taper = goal.target == TargetKind::taper;
  out << "\nqeldor: the horn the table model designs, as qeldor does; exact: the horn of the same S whose pattern\n"
      << (by_taper ? "has the design taper." : "has the design beamwidth.")
      << "  L: axial length, apex to aperture plane; flare: half-flare angle; rim: the\n"
         "phase error at the rim.  E deg, H deg: full beamwidths of the pattern at the design level; error: the\n"
      << (by_taper ? "pattern's edge taper in the design plane less the design taper, in dB."
                   : "pattern's beamwidth in the design plane less the design beamwidth.")
      << "  gain: the table model's gain of\n"
         "that horn; direct: the directivity of its pattern.  dE, dH: phase centres behind the aperture, the\n"
         "table model's for qeldor's horn, fitted to the pattern out to -10 dB for the exact horn.\n";
}

}  // namespace qeldor::pattern
