/*
 * Turns a run into a flat row of doubles and back. Nothing in the bytes says which field a number
 * belongs to, so each write function and its read partner must go through the fields in the same
 * order; a swap on one side alone puts values in the wrong fields without an error. Lists of
 * varying length go out as a count followed by their elements. A Reader that runs out of bytes or
 * meets an impossible count throws RunFailed.
 */
#include "fullwave/run_codec.h"

#include <cstring>
#include <stdexcept>

#include "aperture/errors.h"

namespace qeldor::fullwave {

// Copies the double's own memory, so NaN and infinity survive, and both ends must share one byte
// order and format.
void Writer::number(double x) {
  char b[sizeof x];
  std::memcpy(b, &x, sizeof x);
  bytes_.append(b, sizeof x);
}

// As a double a count is exact up to 2^53.
void Writer::count(std::size_t n) { number(static_cast<double>(n)); }

void Writer::text(const std::string& s) {
  count(s.size());
  bytes_ += s;
}

double Reader::number() {
  double x = 0;
  // Subtracting cannot wrap, as at_ never passes the size: with 20 bytes and at_ = 16, 4 are left
  // and the read throws.
  if (bytes_.size() - at_ < sizeof x) throw RunFailed("a run's result came back cut short");
  std::memcpy(&x, bytes_.data() + at_, sizeof x);
  at_ += sizeof x;
  return x;
}

std::size_t Reader::count() {
  const double n = number();
  // Negated so that NaN fails too. Whatever is counted takes at least one byte, so a count above
  // the whole buffer's size is impossible; the bound also keeps the cast in range.
  if (!(n >= 0 && n <= static_cast<double>(bytes_.size())))
    throw RunFailed("a run's result came back garbled");
  return static_cast<std::size_t>(n);
}

std::string Reader::text() {
  const std::size_t n = count();
  if (bytes_.size() - at_ < n) throw RunFailed("a run's result came back cut short");
  std::string s = bytes_.substr(at_, n);
  at_ += n;
  return s;
}

namespace {

// Takes two numbers even when empty, the flag telling an empty value (0, 0) from a present zero
// (1, 0).
void write_optional(Writer& w, const std::optional<double>& x) {
  w.number(x ? 1 : 0);
  w.number(x.value_or(0));
}

std::optional<double> read_optional(Reader& r) {
  const bool has = r.number() != 0;
  const double x = r.number();
  return has ? std::optional<double>(x) : std::nullopt;
}

void write_wave(Writer& w, const WaveResult& x) {
  w.number(x.f_ghz);
  for (const auto& plane : x.beamwidth) {
    w.count(plane.size());
    for (const std::optional<double>& b : plane) write_optional(w, b);
  }
  for (const std::optional<double>& v : x.figures.values) write_optional(w, v);
  for (double v : {x.incident, x.accepted, x.surface, x.feed_fit_residual}) w.number(v);
  w.number(x.s11.real());
  w.number(x.s11.imag());
  w.number(x.far_step);
  w.count(x.far.size());
  for (const FarField& f : x.far) {
    for (double v : {f.a.real(), f.a.imag(), f.b.real(), f.b.imag()}) w.number(v);
  }
  w.count(x.cut.size());
  for (const CutPoint& c : x.cut) {
    for (double v : {c.angle, c.e_db, c.h_db, c.e_phase, c.h_phase, c.co45_db, c.cross45_db}) w.number(v);
  }
}

WaveResult read_wave(Reader& r) {
  WaveResult x;
  x.f_ghz = r.number();
  // The number of planes is not in the bytes: a fresh WaveResult's own planes set it.
  for (auto& plane : x.beamwidth) {
    const std::size_t n = r.count();
    for (std::size_t i = 0; i < n; ++i) plane.push_back(read_optional(r));
  }
  for (std::optional<double>& v : x.figures.values) v = read_optional(r);
  for (double* v : {&x.incident, &x.accepted, &x.surface, &x.feed_fit_residual}) *v = r.number();
  // Each read moves the Reader on, so order counts: separate declarations and braced lists
  // evaluate left to right, which call arguments need not.
  const double s11_re = r.number();
  x.s11 = {s11_re, r.number()};
  x.far_step = r.number();
  const std::size_t samples = r.count();
  for (std::size_t i = 0; i < samples; ++i) {
    FarField f;
    const double a_re = r.number(), a_im = r.number(), b_re = r.number();
    f.a = {a_re, a_im};
    f.b = {b_re, r.number()};
    x.far.push_back(f);
  }
  const std::size_t n = r.count();
  for (std::size_t i = 0; i < n; ++i) {
    CutPoint c;
    for (double* v : {&c.angle, &c.e_db, &c.h_db, &c.e_phase, &c.h_phase, &c.co45_db, &c.cross45_db}) *v = r.number();
    x.cut.push_back(c);
  }
  return x;
}

}  // namespace

void write_run(Writer& w, const HornRun& run) {
  for (double v : {run.layout.shift, run.seconds, run.time, static_cast<double>(run.steps), run.converged ? 1.0 : 0.0,
                   run.last_change}) {
    w.number(v);
  }
  w.count(run.freqs.size());
  for (const WaveResult& x : run.freqs) write_wave(w, x);
}

HornRun read_run(Reader& r, const MetalHorn& g, const std::vector<double>& freqs_ghz, double resolution) {
  HornRun run;
  // Held back until horn_layout below, whose other arguments must be those the run was made with.
  const double shift = r.number();
  run.seconds = r.number();
  run.time = r.number();
  run.steps = static_cast<long>(r.number());
  run.converged = r.number() != 0;
  run.last_change = r.number();
  run.layout = horn_layout(g, freqs_ghz, resolution, shift);
  const std::size_t n = r.count();
  for (std::size_t i = 0; i < n; ++i) run.freqs.push_back(read_wave(r));
  return run;
}

}  // namespace qeldor::fullwave
