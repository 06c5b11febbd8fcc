// A full-wave run as bytes, so that a run done in another process comes back
// exactly: every number as its eight bytes.  The layout is not carried: the
// receiver rebuilds it from the horn, the band, the resolution and the shift,
// which give it exactly.  Every other field of HornRun and WaveResult is
// carried, the run's figures (aperture/quantities.h) as one array whatever
// the table holds; a field added to those structs beside them is added here
// too (the test of --jobs against one job compares every number written).
#pragma once

#include <string>
#include <vector>

#include "fullwave/horn_run.h"

namespace qeldor::fullwave {

// Appends numbers and byte strings to a buffer; Reader takes them back in
// the same order and throws RunFailed past the end.
class Writer {
 public:
  void number(double x);
  void count(std::size_t n);
  void text(const std::string& s);
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  double number();
  std::size_t count();
  std::string text();

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

void write_run(Writer& w, const HornRun& run);
// The run of `g` over `freqs_ghz` at `resolution` whose other values `r` holds.
HornRun read_run(Reader& r, const MetalHorn& g, const std::vector<double>& freqs_ghz, double resolution);

}  // namespace qeldor::fullwave
