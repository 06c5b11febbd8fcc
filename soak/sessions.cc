#include "soak/sessions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace qeldor::runs {

namespace {

constexpr int MOST_DESIGNS = 3;
constexpr int MOST_PHASE_SWEEPS = 2;     // per design
constexpr int MOST_APERTURES = 3;        // per phase sweep
constexpr int MOST_PHASE_ROWS = 12;
constexpr int MOST_RESPONSE_ROWS = 20;
constexpr double TOO_MANY_ROWS = 2147483648.0;  // the first row count refused
constexpr double LONGEST_SWEEP = 40;             // rows of a sweep that is typed
constexpr double LARGEST = 1e38;                 // of a typed stop value, below the float range

// A decimal number: (-1)^negative x digits x 10^exponent, typed exactly in
// every form, so that each form reads as the same float.
struct Decimal {
  bool negative = false;
  std::uint64_t digits = 0;
  int exponent = 0;

  float as_float() const {
    const std::string text = std::to_string(digits) + "e" + std::to_string(exponent);
    const float magnitude = std::strtof(text.c_str(), nullptr);
    return negative ? -magnitude : magnitude;
  }
};

// v to `significant` significant digits.
Decimal decimal(double v, int significant) {
  Decimal d;
  if (v == 0) return d;
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", significant - 1, std::fabs(v));
  d.negative = v < 0;
  int exponent = 0;
  std::string digits;
  for (const char* c = text; *c; ++c) {
    if (*c >= '0' && *c <= '9') digits += *c;
    if (*c == 'e') {
      exponent = std::atoi(c + 1);
      break;
    }
  }
  d.digits = std::stoull(digits);
  d.exponent = exponent - (significant - 1);
  while (d.digits != 0 && d.digits % 10 == 0) {
    d.digits /= 10;
    ++d.exponent;
  }
  return d;
}

// One variable of the dialogue as the generator knows it: its value, and
// whether that value is known (a design table writes over the aperture and
// the slant radius) and whether it steers the dialogue.
struct Variable {
  Decimal value;
  bool known = true;
  bool steers = true;
};

// One value to type: the variable and the value it is to hold.
struct Typed {
  Variable* variable;
  Decimal value;
  bool whole = false;
};

class Generator {
 public:
  explicit Generator(std::mt19937_64& rng) : rng_(rng) {}

  Session make() {
    crlf_ = chance(0.08);
    const double r = uniform(0, 1);
    if (r < 0.05) {
      plan_ = Plan::input_ends;
      stop_at_ = pick(0, 30);
    } else if (r < 0.11) {
      plan_ = Plan::syntax;
      stop_at_ = pick(0, 30);
    } else if (r < 0.14) {
      plan_ = Plan::range;
      stop_at_ = pick(0, 30);
    } else if (r < 0.20) {
      plan_ = Plan::cut;
    } else {
      plan_ = Plan::stop;
    }
    if (name() && units()) {
      const int designs = pick(1, MOST_DESIGNS);
      for (int i = 0; i < designs && design(); ++i) {
      }
      if (!ended_) end_designs();
    }
    // A session that ended before its planned early end ends normally.
    if ((plan_ == Plan::input_ends || plan_ == Plan::syntax || plan_ == Plan::range) &&
        !cut_short_)
      plan_ = Plan::stop;
    if (plan_ == Plan::stop && chance(0.3)) text_ += "text after the end" + eol();
    if (plan_ == Plan::cut && !text_.empty()) text_.resize(cut_point());
    return Session{text_, plan_};
  }

 private:
  // ---- randomness
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
  }
  template <class T>
  T one_of(std::initializer_list<T> choices) {
    return *(choices.begin() + pick(0, int(choices.size()) - 1));
  }
  Decimal near(double v) { return decimal(v, pick(1, 4)); }

  std::string eol() { return crlf_ ? "\r\n" : "\n"; }

  // A random byte to cut the input at.  A number cut short would still be
  // a number, and could turn a short sweep into one of millions of rows:
  // such a cut goes back to the start of the number.
  std::size_t cut_point() {
    std::size_t at = std::size_t(pick(0, int(text_.size()) - 1));
    std::size_t start = at;
    while (start > 0 && std::string_view(" \t,/\r\n").find(text_[start - 1]) == std::string_view::npos)
      --start;
    const char last = at > start ? text_[at - 1] : ' ';
    if ((last >= '0' && last <= '9') || last == '.') at = start;
    return at;
  }

  // ---- typing numbers
  std::string digits_text(const Decimal& d) {
    const std::string digits = std::to_string(d.digits);
    const int n = int(digits.size());
    std::string sign = d.negative ? "-" : (chance(0.1) ? "+" : "");
    if (d.digits == 0) {
      return sign + one_of<std::string>({"0", "0.", ".0", "0.000", "0E0", "0d5", "00"});
    }
    if (chance(0.25)) {
      // Exponent form: the digits with the point after the first, or none.
      const bool point = chance(0.5);
      const int exponent = d.exponent + (point ? n - 1 : 0);
      std::string mantissa = point ? digits.substr(0, 1) + "." + digits.substr(1) : digits;
      std::string e = one_of<std::string>({"E", "e", "D", "d", "Q", "q"});
      std::string exp_sign = exponent < 0 ? "-" : (chance(0.3) ? "+" : "");
      return sign + mantissa + e + exp_sign + std::to_string(std::abs(exponent));
    }
    const int before = n + d.exponent;  // digits before the point
    if (d.exponent >= 0 && !chance(0.3))
      return sign + digits + std::string(std::size_t(d.exponent), '0');
    std::string text;
    if (before <= 0) {
      text = (chance(0.5) ? "0." : ".") + std::string(std::size_t(-before), '0') + digits;
    } else if (before >= n) {
      text = digits + std::string(std::size_t(before - n), '0') + ".";
    } else {
      text = digits.substr(0, std::size_t(before)) + "." + digits.substr(std::size_t(before));
    }
    if (chance(0.2)) text += std::string(std::size_t(pick(1, 3)), '0');
    return sign + text;
  }

  // A whole number, or a number with a point or an exponent that truncates
  // to it.
  std::string whole_text(const Decimal& d) {
    if (d.exponent < 0 || chance(0.6)) return digits_text(d);
    const std::string n = (d.negative ? "-" : "") + std::to_string(d.digits) +
                          std::string(std::size_t(d.exponent), '0');
    if (d.digits == 0) return one_of<std::string>({"0.5", "-0.5", ".9", "0"});
    return n + "." + std::to_string(pick(0, 999));
  }

  std::string separator() {
    return one_of<std::string>({",", ", ", " ,", " , ", " ", "  ", "\t", ",\t", " " + eol(),
                                eol() + eol()});
  }
  std::string comma() { return one_of<std::string>({",", ", ", " ,", " , ", ",\t"}); }

  // Types one answer: the values in order, some as null values where the
  // variable already holds the value, equal neighbours sometimes as a repeat
  // count, and sometimes text after the answer that the read discards.
  void answer(std::vector<Typed> values) {
    ++prompts_;
    if (plan_ == Plan::input_ends && prompts_ > stop_at_) {
      ended_ = cut_short_ = true;
      return;
    }
    if ((plan_ == Plan::syntax || plan_ == Plan::range) && prompts_ > stop_at_) {
      const bool whole = values.front().whole;
      std::string bad;
      if (plan_ == Plan::syntax) {
        bad = one_of<std::string>({"abc", "1..5", "5E", "+-3", "T", "'x'", "(1,2)", "1.5.",
                                   "--1", "5e+", ".", "+", "E5", "3*abc", "1x",
                                   std::string("1\0", 2), "\xff\xfe", "\x01"});
      } else {
        bad = whole ? one_of<std::string>({"3000000000", "-2147483649", "1e10", "99999999999"})
                    : one_of<std::string>({"1e39", "-4e38", "1D40", "340282357000000000000000000000000000000"});
      }
      text_ += (chance(0.5) ? "" : "  ") + bad + (chance(0.5) ? " 1 2" : "") + eol();
      ended_ = cut_short_ = true;
      return;
    }
    if (chance(0.05)) text_ += eol();  // an empty line first: passed over
    if (chance(0.1)) text_ += one_of<std::string>({" ", "  ", "\t"});

    std::vector<bool> null(values.size());
    bool any_null = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const Variable& v = *values[i].variable;
      const bool same = v.known && v.value.negative == values[i].value.negative &&
                        v.value.digits == values[i].value.digits &&
                        v.value.exponent == values[i].value.exponent;
      null[i] = (same || !v.steers) && chance(same ? 0.4 : 0.1);
      any_null = any_null || null[i];
    }

    std::string line;
    std::size_t last = values.size();  // one past the last value typed
    while (last > 0 && null[last - 1]) --last;
    if (last == 0) {
      line = one_of<std::string>({"/", std::to_string(values.size()) + "*",
                                  std::string(values.size(), ',')});
    } else {
      for (std::size_t i = 0; i < last;) {
        std::size_t run = 1;
        if (!null[i] && chance(0.3)) {
          const Decimal& d = values[i].value;
          while (i + run < last && !null[i + run] && values[i + run].value.digits == d.digits &&
                 values[i + run].value.exponent == d.exponent &&
                 values[i + run].value.negative == d.negative &&
                 values[i + run].whole == values[i].whole)
            ++run;
        }
        std::string token;
        if (!null[i]) token = values[i].whole ? whole_text(values[i].value) : digits_text(values[i].value);
        if (run > 1) token = std::to_string(run) + "*" + token;
        line += token;
        i += run;
        if (i < last) line += any_null ? comma() : separator();
      }
      if (last < values.size()) {
        const std::size_t rest = values.size() - last;
        line += one_of<std::string>({"/", " /", comma() + std::to_string(rest) + "*",
                                     std::string(rest + 1, ',')});
      }
    }
    if (chance(0.1)) line += one_of<std::string>({" 1 2 3", ", 7", " junk", " /", "\tabc 5E"});
    text_ += line + eol();
    for (std::size_t i = 0; i < values.size(); ++i) values[i].variable->value = values[i].value;
  }

  // ---- the dialogue
  bool name() {
    const double r = uniform(0, 1);
    if (r < 0.02) {
      text_ += "missing/r.txt" + eol();
      plan_ = Plan::open;
      return false;
    }
    if (r < 0.03) {
      text_ += one_of<std::string>({".", "  .  ", ".."}) + eol();
      plan_ = Plan::open;
      return false;
    }
    if (r < 0.08) {
      // A blank name: asked again at the console.
      text_ += one_of<std::string>({"", "   "}) + eol();
      if (chance(0.3)) text_ += eol();
    }
    text_ += one_of<std::string>({"r.txt", "  r.txt", "r.txt   ", "my report.txt",
                                  std::string(75, 'n'), "\xc3\xa9t\xc3\xa9.txt", "r\xff.txt"}) +
             eol();
    return true;
  }

  bool units() {
    for (;;) {
      const double r = uniform(0, 1);
      const int u = r < 0.03 ? 0 : r < 0.1 ? one_of({3, -1, 7, 100}) : pick(1, 2);
      answer({{&UNITS, decimal(u, 3), true}});
      if (ended_) return false;
      if (u == 0) {
        ended_ = true;
        return false;
      }
      if (u == 1 || u == 2) {
        unit_factor_ = u == 1 ? 2.54 : 1.0;
        return true;
      }
    }
  }

  void end_designs() {
    answer({{&frequency_, one_of({decimal(0, 1), decimal(-1, 1), decimal(-1e-30, 1)}), false},
            {&beamwidth_, near(uniform(0, 90)), false}});
    ended_ = true;
  }

  // One design and its sweeps; false when the run has ended.
  bool design() {
    const double r = uniform(0, 1);
    const double f = r < 0.05 ? one_of({1e-30, 1e30, 1e-6, 3e38}) : uniform(0.5, 50);
    const double bw = r > 0.95 ? one_of({0.0, -10.0, 360.0, 1e30, 1e-30}) : uniform(3, 150);
    answer({{&frequency_, near(f), false}, {&beamwidth_, near(bw), false}});
    if (ended_) return false;
    level();
    if (ended_) return false;
    const double p = uniform(0, 1);
    const int plane = p < 0.05 ? one_of({0, 4, -1, 1000}) : pick(1, 3);
    answer({{&PLANE, decimal(plane, 4), true}});
    if (ended_) return false;

    const int sweeps = pick(1, MOST_PHASE_SWEEPS);
    for (int i = 0; i < sweeps; ++i) {
      if (!phase_sweep()) return false;
    }
    answer({{&s_start_, near(uniform(0, 1)), false}, {&s_stop_, near(uniform(0, 1)), false},
            {&s_step_, decimal(0, 1), false}});
    return !ended_;
  }

  void level() {
    for (;;) {
      const double r = uniform(0, 1);
      const double typed = r < 0.4    ? 3
                           : r < 0.7  ? 10
                           : r < 0.95 ? one_of({6.0, 6.5, 1.0, 20.0, 0.001, 1e30, 3.5, 9.99})
                                      : one_of({0.0, -3.0, -10.0});
      answer({{&level_, decimal(typed, 4), false}});
      if (ended_) return;
      if (typed > 0) {
        if (typed == 3 || typed == 10) return;
        break;
      }
    }
    LIDX.value = decimal(0, 1);
    for (;;) {
      const int choice = chance(0.1) ? one_of({0, 3, -2}) : pick(1, 2);
      answer({{&LIDX, decimal(choice, 3), true}});
      if (ended_ || choice == 1 || choice == 2) return;
    }
  }

  // A start, stop and step with about `rows` rows of the given step, or an
  // edge of the row count: a step of the wrong sign, or far too many rows.
  void sweep_values(double start, double step, int rows, Decimal& a, Decimal& b, Decimal& c) {
    const double kind = uniform(0, 1);
    double stop = start + (rows - 1) * step + uniform(-0.3, 0.3) * step;
    if (kind < 0.05) {
      step = std::fabs(step);
      stop = start + 1e10 * step;
    } else if (kind < 0.1) {
      step = -step;
    }
    stop = std::clamp(stop, -LARGEST, LARGEST);
    a = near(start);
    b = decimal(stop, 5);
    c = near(step);
  }

  static double rows_of(const Decimal& a, const Decimal& b, const Decimal& c) {
    return (double(b.as_float()) - a.as_float()) / c.as_float() + 1.4;
  }

  // Types sweeps until one is taken (a sweep with too many rows is asked
  // again); a sweep that would be long but not refused is never typed.
  // False when the run has ended.
  template <class Start, class Step>
  bool sweep(Variable& start, Variable& stop, Variable& step, Start first, Step spacing,
             int most_rows) {
    for (;;) {
      const double s = first();
      Decimal a, b, c;
      sweep_values(s, spacing(s), pick(1, most_rows), a, b, c);
      const double rows = rows_of(a, b, c);
      if (c.digits == 0 || (rows > LONGEST_SWEEP && rows < TOO_MANY_ROWS)) continue;
      answer({{&start, a, false}, {&stop, b, false}, {&step, c, false}});
      if (ended_) return false;
      if (rows < TOO_MANY_ROWS) return true;
    }
  }

  bool phase_sweep() {
    const bool taken = sweep(
        s_start_, s_stop_, s_step_,
        [&] {
          const double r = uniform(0, 1);
          return r < 0.1 ? 0 : r < 0.15 ? -0.5 : r < 0.2 ? uniform(1, 5)
               : r < 0.22 ? 1e30 : uniform(0.01, 0.6);
        },
        [&](double start) {
          return one_of({0.05, 0.1, 0.02, 0.2, 0.025}) * (start > 1e20 ? 1e30 : 1);
        },
        MOST_PHASE_ROWS);
    if (!taken) return false;
    // The design table writes over the aperture and the slant radius.
    A_.known = false;
    R_.known = false;
    const int apertures = pick(0, MOST_APERTURES);
    for (int i = 0; i < apertures; ++i) {
      if (!aperture()) return false;
    }
    answer({{&A_, one_of({decimal(0, 1), decimal(-1, 1)}), false}, {&R_, near(uniform(0, 50)), false}});
    return !ended_;
  }

  bool aperture() {
    const double r = uniform(0, 1);
    const double a = (r < 0.03 ? one_of({1e30, 1e-30}) : uniform(0.3, 6)) * unit_factor_;
    const double R = (r > 0.95 ? one_of({0.0, -5.0, 1e30}) : uniform(1, 60)) * unit_factor_;
    answer({{&A_, near(a), false}, {&R_, near(R), false}});
    if (ended_) return false;
    // The typed lengths are kept in inches.
    A_.known = false;
    R_.known = false;
    // Each frequency sweep, with its table or with a step of 0, leads back
    // to the aperture prompt.
    if (chance(0.8)) return response();
    answer({{&f_start_, near(uniform(1, 40)), false}, {&f_stop_, near(uniform(1, 40)), false},
            {&f_step_, decimal(0, 1), false}});
    return !ended_;
  }

  bool response() {
    return sweep(
        f_start_, f_stop_, f_step_,
        [&] {
          const double r = uniform(0, 1);
          return r < 0.05 ? -2 : r < 0.08 ? 1e30 : uniform(1, 40);
        },
        [&](double start) {
          return one_of({0.5, 1.0, 0.25, 2.0, 0.1}) * (start > 1e20 ? 1e30 : 1);
        },
        MOST_RESPONSE_ROWS);
  }

  std::mt19937_64& rng_;
  std::string text_;
  Plan plan_ = Plan::stop;
  int stop_at_ = 0;  // the prompt after which an early end comes
  int prompts_ = 0;  // prompts answered so far
  bool ended_ = false;
  bool cut_short_ = false;  // the planned early end has been typed
  bool crlf_ = false;
  double unit_factor_ = 1;

  Variable UNITS, LIDX, PLANE;
  Variable frequency_, beamwidth_{{}, true, false}, level_;
  Variable s_start_, s_stop_, s_step_;
  Variable A_, R_{{}, true, false};
  Variable f_start_, f_stop_, f_step_;
};

}  // namespace

const char* plan_name(Plan plan) {
  switch (plan) {
    case Plan::stop: return "normal end";
    case Plan::input_ends: return "input ends at a prompt";
    case Plan::cut: return "input cut at a random byte";
    case Plan::syntax: return "text that is not a number";
    case Plan::range: return "number out of range";
    case Plan::open: return "report that cannot be opened";
  }
  return "";
}

bool may_end_with(Plan plan, int failure) {
  switch (plan) {
    case Plan::stop: return failure == 0;
    case Plan::input_ends: return failure == 24;
    case Plan::cut: return failure == 0 || failure == 24 || failure == 59;
    case Plan::syntax: return failure == 59;
    case Plan::range: return failure == 64;
    case Plan::open: return failure == 30;
  }
  return false;
}

Session random_session(std::mt19937_64& rng) { return Generator(rng).make(); }

}  // namespace qeldor::runs
