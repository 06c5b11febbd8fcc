#include "tests/worked.h"

#include <cmath>
#include <complex>

#include "horn/aperture_factor_test_support.h"
#include "horn/table_model_test_support.h"
#include "horn/universal_tables.h"

namespace qeldor::session::worked {

namespace {

using table_model::PI;

constexpr double DEGREE = PI / 180;

// The loss (dB) of the loss table at S: its entries, one for each S = 0.02 k
// (k = 0 .. 40), are the loss of the aperture efficiency rounded to three
// decimals, but for 5.607 dB at S = 0.58, which binds as the table holds it;
// S is read through the quadratic of the entry at or just below it (an S
// up to 0.002 below an entry counting as on it) and the next two, the last
// three at and above S = 0.78.
double loss(double S) {
  int first = int(S / 0.02 + 0.1);
  if (first > 38) first = 38;
  if (first < 0) first = 0;
  double sum = 0;
  for (int i = 0; i < 3; ++i) {
    const int k = first + i;
    double entry =
        k == 29 ? 5.607 : std::round(aperture_factor::gain_loss_db(0.02 * k) * 1000) / 1000;
    for (int j = 0; j < 3; ++j) {
      if (j != i) entry *= (S - 0.02 * (first + j)) / (0.02 * (i - j));
    }
    sum += entry;
  }
  return sum;
}

// The four beamwidths (degrees) of a horn: E and H at half power, E and H at
// -10 dB.
struct Beamwidths {
  double E3, H3, E10, H10;
};

Beamwidths beamwidths(double f, double a, double R) {
  const double lam = table_model::C_INCH_GHZ / f;
  const double S = a * a / (2 * R * lam);
  const auto one = [&](const float* column, double P) {
    return table_model::beamwidth(table_model::lookup(column, S), lam, a, P);
  };
  return {one(UE3, 0.5), one(UH3, 0.5), one(UE10, 0.1), one(UH10, 0.1)};
}

// The phase (degrees) of the aperture factor of one plane at angle theta.
double phase(double a_over_lambda, double S, double theta, bool e_plane) {
  const double u = 2 * PI * a_over_lambda * std::abs(std::sin(theta));
  return std::arg(aperture_factor::factor(u, S, e_plane)) / DEGREE;
}

// The phase-centre distances (inches) of both planes: the phase change over
// four steps of an eighth of the geometric-mean -10 dB beamwidth, each
// difference taken within -180 to 180 degrees, as the axial displacement of
// a point source over half of each plane's own beamwidth.
void phase_centres(double f, double a, double R, double E10, double H10, double& dE,
                   double& dH) {
  const double lam = table_model::C_INCH_GHZ / f;
  const double S = a * a / (2 * lam * R);
  const double step = std::sqrt(E10 * H10) * DEGREE / 8;
  double sum[2] = {0, 0};
  for (int plane = 0; plane < 2; ++plane) {
    double previous = phase(a / lam, S, 0, plane == 0);
    for (int k = 1; k <= 4; ++k) {
      const double current = phase(a / lam, S, k * step, plane == 0);
      sum[plane] += std::remainder(current - previous, 360);
      previous = current;
    }
  }
  dE = lam * sum[0] / (360 * (1 - std::cos(DEGREE * E10 / 2)));
  dH = lam * sum[1] / (360 * (1 - std::cos(DEGREE * H10 / 2)));
}

double gain(double f, double a, double R) {
  const double lam = table_model::C_INCH_GHZ / f;
  return 20 * std::log10(2 * PI * a / lam) - loss(a * a / (2 * lam * R));
}

// A field's value with one unit of its last place and 1e-5 of it.
Value field_value(double v, int decimals) {
  return near(v, std::pow(10.0, -decimals) + 1e-5 * std::abs(v));
}

}  // namespace

std::vector<Value> design_row(const Design& d, double S, const std::string& S_text,
                              double unit) {
  const double standard = d.LIDX == 1 ? 3 : 10;
  const double L = d.LIDX == 1 ? table_model::HALF_POWER_DB : table_model::TENTH_POWER_DB;
  const float* E = d.LIDX == 1 ? UE3 : UE10;
  const float* H = d.LIDX == 1 ? UH3 : UH10;
  float mean[19];
  for (int k = 0; k < 19; ++k) mean[k] = float((double(E[k]) + H[k]) / 2);
  const float* column = d.plane == 2 ? H : d.plane == 3 ? mean : E;
  const double u = table_model::lookup(column, S);
  const double AL = table_model::aperture(u, d.beamwidth * std::sqrt(standard / d.level), L);
  const double lam = table_model::C_INCH_GHZ / d.frequency;
  const double a = lam * AL, R = lam * AL * AL / (2 * S);
  const Beamwidths b = beamwidths(d.frequency, a, R);
  double dE, dH;
  phase_centres(d.frequency, a, R, b.E10, b.H10, dE, dH);
  return {exact(S_text),
          field_value(a * unit, 4),
          field_value(R * unit, 4),
          field_value(gain(d.frequency, a, R), 2),
          field_value(dE * unit, 3),
          field_value(dH * unit, 3)};
}

std::vector<Value> response_row(double f, const std::string& f_text, double a, double R,
                                double level, int LIDX, double unit) {
  Beamwidths b = beamwidths(f, a, R);
  double dE, dH;
  phase_centres(f, a, R, b.E10, b.H10, dE, dH);
  if (LIDX == 1) {
    b.E3 *= std::sqrt(level / 3);
    b.H3 *= std::sqrt(level / 3);
  } else if (LIDX == 2) {
    b.E10 *= std::sqrt(level / 10);
    b.H10 *= std::sqrt(level / 10);
  }
  return {exact(f_text),
          field_value(b.E3, 1),
          field_value(b.E10, 1),
          field_value(dE * unit, 3),
          field_value(b.H3, 1),
          field_value(b.H10, 1),
          field_value(dH * unit, 3),
          field_value(gain(f, a, R), 2)};
}

}  // namespace qeldor::session::worked
