#include "fullwave_program/touchstone.h"

#include "aperture/text.h"

namespace qeldor::fullwave {

namespace {

// Enough digits that the magnitude reads back as written to 1e-12 of full
// reflection.
constexpr int DIGITS = 12;

}  // namespace

void write_touchstone(std::ostream& out, const std::vector<std::string>& comments,
                      const std::vector<ReflectionPoint>& points) {
  for (const std::string& c : comments) {
    std::size_t at = 0;
    while (true) {
      const std::size_t end = c.find('\n', at);
      out << "! " << c.substr(at, end == std::string::npos ? std::string::npos : end - at) << '\n';
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  out << "# GHZ S RI R 1\n";
  for (const ReflectionPoint& p : points) {
    out << pattern::say("%.10g % .*f % .*f\n", p.f_ghz, DIGITS, p.s11.real(), DIGITS, p.s11.imag());
  }
}

}  // namespace qeldor::fullwave
