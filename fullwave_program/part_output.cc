/*
 * Prepares what the part's files take from a check: the pipe's dimensions and the words of the
 * title block. The pipe is worked out from the options and the horn alone, while the title and the
 * figures are read from a finished check. The title's a and R come from the horn as given, not
 * from the check's request, whose wall may be thicker.
 */
#include "fullwave_program/part_output.h"

#include "aperture/text.h"
#include "fullwave/richardson.h"

namespace qeldor::fullwave {

using pattern::say;

std::optional<part::Dimensions> part_pipe(const cli::Options& o, const pattern::Unit& unit, const MetalHorn& g,
                                          double f_low_ghz) {
  if (!cli::wants_part(o)) return std::nullopt;
  return cli::pipe_of(o, unit, g.b, g.wall, f_low_ghz);
}

cli::PartTitle part_title(const CheckResult& c, const MetalHorn& given, const pattern::Unit& unit,
                          const std::string& target, const std::string& met) {
  const std::vector<double>& f = c.request.freqs_ghz;
  const double lambda = C_INCH_GHZ / f.front();
  cli::PartTitle t;
  t.horn = "Conical TE11 horn: a = " + cli::length_text(given.a, unit) + ", R = " + cli::length_text(given.slant, unit);
  t.conditions = f.size() == 1 ? say("Frequency %.4f GHz", f.front())
                               : say("Frequencies %.4f to %.4f GHz", f.front(), f.back());
  // S is a squared over 2 lambda R, at the first frequency: a = 2, R = 6 and lambda = 1 give 4 /
  // 12 = 0.3333 cycles.
  t.conditions += say(", S = %.4f cycles at %.4f GHz", given.a * given.a / (2 * lambda * given.slant), f.front());
  t.target = target;
  t.met = met;
  if (c.request.geometry.wall > given.wall) {
    t.met += "; the check modelled the wall " + cli::length_text(c.request.geometry.wall, unit) +
             " thick, two cells of its coarsest grid";
  }
  t.unit = unit;
  return t;
}

std::string checked_figures(const CheckResult& c) {
  if (c.freqs.empty()) return "no figures: the check gave none";
  const FreqCheck& f = c.freqs.front();
  std::string text = say("full-wave at %.4f GHz:", f.f_ghz);
  const auto &e = f.beamwidth[0], &h = f.beamwidth[1];
  // Only e's size is tested before h is indexed, so both planes must hold the same number of
  // levels.
  if (!e.empty() && e[0] && h[0]) {
    text += say(" full beamwidths E / H %s / %s degrees at %g dB", plus_minus(*e[0], 2).c_str(),
                plus_minus(*h[0], 2).c_str(), c.request.levels.front());
  }
  if (const auto& s11 = f.figures[pattern::Figure::s11]) text += say(", |S11| %s dB", plus_minus(*s11, 1).c_str());
  return text;
}

}  // namespace qeldor::fullwave
