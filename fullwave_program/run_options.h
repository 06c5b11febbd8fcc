// The options that qeldor-fullwave's check and design share, declared once
// with one set of names, limits and help texts, and the one check of their
// values: the frequency, the length unit, the feed pipe and the wall, the
// runs (--resolution, --shifts, --levels, --jobs, --allow-long) and the
// outputs (--format, --csv, --svg).  Where an option means a little more in
// one command (--freq is a band in a check and one frequency in a design;
// a design holds the feed and the wall through its loop), its help says so.
// A refused value throws std::invalid_argument naming the option.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/length_unit.h"

namespace qeldor::fullwave {

enum class Command { check,
                     design };

struct RunOptions {
  std::string freq;  // a check: F or START:STOP:STEP; a design: F
  std::string unit;  // empty: inches, said on standard error
  std::string feed;  // a length in the unit or a standard guide's name; empty: the default
  std::optional<double> wall;
  std::vector<double> resolution = {18, 24, 30};
  int shifts = 3;
  std::vector<double> levels = {3, 10};
  std::optional<int> jobs;
  bool allow_long = false;
  std::string format = "table";
  std::string csv, svg;
};

// The groups of --help the options go to; a command adds its own options
// of the same kind to them.
inline constexpr const char* HORN_GROUP = "Frequency and horn";
inline constexpr const char* RUNS_GROUP = "Full-wave runs";
inline constexpr const char* OUTPUT_GROUP = "Output";

// Adds the options to `app` in those groups; returns --freq, which a design
// requires and a check may leave to --horns.
CLI::Option* add_run_options(CLI::App& app, RunOptions& options, Command command);

// The checks of the runs' options that need no horn: the resolutions (at
// most MAX_RESOLUTIONS, each once, from MIN_RESOLUTION to MAX_RESOLUTION),
// the shifts, the jobs and the levels.
void check_run_options(const RunOptions& options);

// The feed radius of --feed-radius in inches: a standard guide's name or a
// length above 0 in the unit.
double feed_radius_of(const std::string& text, const pattern::Unit& unit);

}  // namespace qeldor::fullwave
