// For the tests only: an independent computation of a horn's pattern and of
// what it says, in long double, with a Clenshaw-Curtis rule, the aperture
// weights in their J1 form and the eigenvalue found afresh as the zero of
// J1' = (J0 - J2) / 2.  The aperture phase is either S x^2 or the path from
// the cone's apex, sqrt(L^2 + rho^2) - L, written out as it stands.  It
// shares no code with the program.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace qeldor::pattern::reference {

using ld = long double;
constexpr ld PI = std::numbers::pi_v<ld>;
constexpr ld DEG = PI / 180;

struct Rule {
  std::vector<ld> x, w;
};

// Clenshaw-Curtis with n + 1 points (n even) on [a, b], nodes ascending.
inline Rule clenshaw_curtis(int n, ld a, ld b) {
  Rule r;
  for (int k = n; k >= 0; --k) {
    ld sum = 0;
    for (int j = 1; j <= n / 2; ++j) {
      const ld bj = j == n / 2 ? 1 : 2;
      sum += bj / (4.0L * j * j - 1) * std::cos(2.0L * j * k * PI / n);
    }
    const ld ck = (k == 0 || k == n) ? 1 : 2;
    r.x.push_back(a + (b - a) * (1 - std::cos(k * PI / n)) / 2);
    r.w.push_back((b - a) / 2 * ck / n * (1 - sum));
  }
  return r;
}

inline ld j(ld order, ld x) { return std::cyl_bessel_jl(order, x); }

inline ld eigenvalue() {
  ld lo = 1.5L, hi = 2.2L;  // J0 - J2 changes sign once in between
  for (int i = 0; i < 200; ++i) {
    const ld mid = (lo + hi) / 2;
    ((j(0, mid) - j(2, mid)) > 0 ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

struct Fields {
  std::complex<ld> e, h;
};

class Horn {
 public:
  // spherical: the apex path; otherwise S x^2.
  Horn(ld a_over_lambda, ld s, bool spherical = false)
      : al_(a_over_lambda), s_(s), spherical_(spherical), chi_(eigenvalue()) {
    rule_ = clenshaw_curtis(80, 0, 1);
    for (ld x : rule_.x) {
      jc0_.push_back(j(0, chi_ * x));
      jc1_.push_back(j(1, chi_ * x));
      jc2_.push_back(j(2, chi_ * x));
    }
  }

  Fields at(ld theta) const {
    const ld u = 2 * PI * al_ * std::fabs(std::sin(theta));
    std::complex<ld> e = 0, h = 0;
    for (std::size_t i = 0; i < rule_.x.size(); ++i) {
      const ld x = rule_.x[i];
      const ld ju0 = j(0, u * x), ju2 = j(2, u * x);
      const ld g = (ju0 + ju2) / 2;
      const ld we = ((ju0 - ju2) * jc1_[i] + (jc0_[i] - jc2_[i]) * chi_ * g * x) / 2;
      const ld wh = jc1_[i] * g + (jc0_[i] - jc2_[i]) * (ju0 - ju2) * chi_ * x / 4;
      const std::complex<ld> phase = std::polar(1.0L, -2 * PI * cycles(x));
      e += rule_.w[i] * we * phase;
      h += rule_.w[i] * wh * phase;
    }
    const ld k = PI * PI * al_ * (1 + std::cos(theta));
    return {k * e, k * h};
  }

  // The aperture phase lag at x in cycles.
  ld cycles(ld x) const {
    if (s_ == 0) return 0;
    if (!spherical_) return s_ * x * x;
    const ld slant = al_ * al_ / (2 * s_);  // wavelengths
    const ld axial = std::sqrt(slant * slant - al_ * al_);
    return std::sqrt(axial * axial + x * x * al_ * al_) - axial;
  }

  ld power(int plane, ld theta) const {
    const Fields f = at(theta);
    return std::norm(plane == 0 ? f.e : f.h);
  }

  // Peak of a plane within 90 degrees, radians: a 0.5-degree scan of both
  // planes, then a ternary search between the neighbours of the largest
  // sample.
  ld peak_angle(int plane) const {
    if (peak_[plane] >= 0) return peak_[plane];
    int best[2] = {0, 0};
    ld best_power[2] = {-1, -1};
    for (int i = 0; i <= 180; ++i) {
      const Fields f = at(i * 0.5L * DEG);
      const ld p[2] = {std::norm(f.e), std::norm(f.h)};
      for (int q = 0; q < 2; ++q) {
        if (p[q] > best_power[q]) best_power[q] = p[q], best[q] = i;
      }
    }
    for (int q = 0; q < 2; ++q) {
      ld lo = std::max(0, best[q] - 1) * 0.5L * DEG;
      ld hi = std::min(180, best[q] + 1) * 0.5L * DEG;
      for (int i = 0; i < 70; ++i) {
        const ld m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (power(q, m1) < power(q, m2)) {
          lo = m1;
        } else {
          hi = m2;
        }
      }
      peak_[q] = (lo + hi) / 2;
    }
    return peak_[plane];
  }

  // Half-angle (degrees) where the plane first falls `level` dB below its
  // peak going outwards, by a 0.5-degree scan and bisection; -1 if never.
  ld half_angle(int plane, ld level) const {
    const ld peak = peak_angle(plane);
    const ld target = power(plane, peak) * std::pow(10.0L, -level / 10);
    for (ld t = peak; t <= PI / 2; t += 0.5L * DEG) {
      if (power(plane, t) >= target) continue;
      ld lo = t - 0.5L * DEG, hi = t;
      for (int i = 0; i < 50; ++i) {
        const ld mid = (lo + hi) / 2;
        (power(plane, mid) >= target ? lo : hi) = mid;
      }
      return (lo + hi) / 2 / DEG;
    }
    return -1;
  }

  // Least-squares phase centre in wavelengths over 0 .. fit (degrees).
  ld phase_centre(int plane, ld fit) const {
    const Rule r = clenshaw_curtis(64, 0, fit * DEG);
    ld s1 = 0, sg = 0, sgg = 0, sp = 0, spg = 0, phase = 0, last = 0;
    for (std::size_t i = 0; i < r.x.size(); ++i) {
      const Fields f = at(r.x[i]);
      const ld wrapped = std::arg(plane == 0 ? f.e : f.h) * 180 / PI;
      if (i == 0) {
        phase = wrapped;
      } else {
        ld d = wrapped - last;
        while (d > 180) d -= 360;
        while (d < -180) d += 360;
        phase += d;
      }
      last = wrapped;
      const ld g = 1 - std::cos(r.x[i]);
      s1 += r.w[i], sg += r.w[i] * g, sgg += r.w[i] * g * g;
      sp += r.w[i] * phase, spg += r.w[i] * phase * g;
    }
    return (s1 * spg - sg * sp) / (s1 * sgg - sg * sg) / 360;
  }

  // The 45-degree plane's cross-polar peak within 90 degrees: (E - H) / 2
  // against the co-polar (E + H) / 2 peak, by a 0.25-degree scan and a
  // ternary search between the neighbours of the largest sample.  Returns
  // the level in dB and sets `angle` in degrees.
  ld cross_polar_peak(ld& angle) const {
    auto cross = [&](ld t) { const Fields f = at(t); return std::norm(f.e - f.h) / 4; };
    auto co = [&](ld t) { const Fields f = at(t); return std::norm(f.e + f.h) / 4; };
    auto top = [&](auto f, ld& where) {
      int best = 0;
      ld best_value = -1;
      for (int i = 0; i <= 360; ++i) {
        const ld v = f(i * 0.25L * DEG);
        if (v > best_value) best_value = v, best = i;
      }
      ld lo = std::max(0, best - 1) * 0.25L * DEG, hi = std::min(360, best + 1) * 0.25L * DEG;
      for (int i = 0; i < 80; ++i) {
        const ld m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (f(m1) < f(m2)) {
          lo = m1;
        } else {
          hi = m2;
        }
      }
      where = (lo + hi) / 2;
      return std::max(best_value, f(where));
    };
    ld co_angle = 0;
    const ld co_peak = top(co, co_angle);
    const ld peak = top(cross, angle);
    angle /= DEG;
    return 10 * std::log10(peak / co_peak);
  }

  // Directivity: 4 max(peak) / integral over 0..pi of (|E|^2 + |H|^2) sin.
  ld directivity() const {
    const ld peak = std::max(power(0, peak_angle(0)), power(1, peak_angle(1)));
    ld total = 0;
    for (int q = 0; q < 4; ++q) {
      const Rule r = clenshaw_curtis(64, q * PI / 4, (q + 1) * PI / 4);
      for (std::size_t i = 0; i < r.x.size(); ++i) {
        const Fields f = at(r.x[i]);
        total += r.w[i] * (std::norm(f.e) + std::norm(f.h)) * std::sin(r.x[i]);
      }
    }
    return 4 * peak / total;
  }

 private:
  ld al_, s_;
  bool spherical_;
  ld chi_;
  Rule rule_;
  std::vector<ld> jc0_, jc1_, jc2_;
  mutable ld peak_[2] = {-1, -1};
};

}  // namespace qeldor::pattern::reference
