#include "cli/option_table.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/exit_status.h"

namespace qeldor::cli {
namespace {

struct Parsed {
  std::optional<int> status;
  Options values;
  std::string err;
};

// The command line `args` of `command`, parsed as its program parses it.
Parsed parse(unsigned command, std::vector<std::string> args) {
  CLI::App app{"test", "prog"};
  Parsed p;
  add_options(app, p.values, command);
  args.insert(args.begin(), "prog");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  p.status = parse_options(app, "prog", static_cast<int>(argv.size()), argv.data(), out, err);
  p.err = err.str();
  return p;
}

const unsigned COMMANDS[] = {PATTERN_ANALYSE, PATTERN_DESIGN, FULLWAVE_CHECK, FULLWAVE_DESIGN};

// Each option is one row, and each row's field, type and default fit: every
// command's app is built from the table (a field of another type or a
// default its own range refuses would throw).
TEST(OptionTable, EachOptionOnceAndEveryCommandBuilds) {
  std::set<std::string> names;
  for (const OptionRow& row : option_table()) EXPECT_TRUE(names.insert(row.name).second) << row.name;
  for (unsigned command : COMMANDS) {
    CLI::App app;
    Options values;
    EXPECT_NO_THROW(add_options(app, values, command)) << command;
  }
  EXPECT_EQ(parse(FULLWAVE_CHECK, {}).values.resolution, (std::vector<double>{18, 24, 30}));
  EXPECT_EQ(parse(FULLWAVE_DESIGN, {"--freq", "10"}).values.max_iterations, 6);
  EXPECT_EQ(parse(PATTERN_ANALYSE, {}).values.levels, parse(FULLWAVE_CHECK, {}).values.levels);
}

TEST(OptionTable, RangesAsMessagesSayThem) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Range range;
    const char* unit;
    const char* text;
  } cases[] = {
      {{0.1, 90}, "degrees", "from 0.1 to 90 degrees"},
      {{0, 60, true, false}, "dB", "above 0 and at most 60 dB"},
      {{0.1, 180, false, true}, "degrees", "from 0.1 to below 180 degrees"},
      {{0, 1, true, true}, "", "above 0 and below 1"},
      {{0, inf, true, false}, "", "above 0"},
      {{1, inf}, "", "at least 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(range_text(c.range, c.unit), c.text);
}

// A choice in any case is the row's spelling, in every command that takes
// it; a value outside the choices names them.
TEST(OptionTable, ChoicesInAnyCase) {
  struct Case {
    unsigned command;
    std::vector<std::string> args;
    std::string Options::*field;
    const char* value;
  } cases[] = {
      {PATTERN_DESIGN, {"--freq", "10", "--s", "0.2", "--plane", "e"}, &Options::plane, "E"},
      {FULLWAVE_DESIGN, {"--freq", "10", "--plane", "e"}, &Options::plane, "E"},
      {FULLWAVE_DESIGN, {"--freq", "10", "--plane", "AVERAGE"}, &Options::plane, "average"},
      {PATTERN_ANALYSE, {"--unit", "CM"}, &Options::unit, "cm"},
      {FULLWAVE_CHECK, {"--format", "Json"}, &Options::format, "json"},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.command, c.args);
    EXPECT_FALSE(p.status) << p.err;
    EXPECT_EQ(p.values.*c.field, c.value);
  }
  const Parsed bad = parse(PATTERN_DESIGN, {"--freq", "10", "--s", "0.2", "--plane", "x"});
  EXPECT_EQ(bad.status, STATUS_BAD_OPTIONS);
  EXPECT_EQ(bad.err, "prog: --plane: must be E, H or average (in any case), not \"x\" (see prog --help)\n");
}

// A value outside its row's range, refused by the parse with the range and
// the value as typed.
TEST(OptionTable, OutsideTheRangeRefusedByTheParse) {
  struct Case {
    unsigned command;
    std::vector<std::string> args;
    const char* line;
  } cases[] = {
      {FULLWAVE_CHECK, {"--shifts", "9"}, "--shifts: must be a whole number from 1 to 8, not \"9\""},
      {FULLWAVE_CHECK, {"--shifts", "2.5"}, "--shifts: must be a whole number from 1 to 8, not \"2.5\""},
      {FULLWAVE_CHECK, {"--levels", "3,60.5"},
       "--levels: must be a finite number above 0 and at most 60 dB, not "
       "\"60.5\""},
      {PATTERN_ANALYSE, {"--freq", "1:20000:10000"}, "--freq: 10001 GHz is outside the range, from 0.001 to 10000 GHz"},
      {FULLWAVE_DESIGN, {"--freq", "8:12:1"}, "--freq: one value, not a sweep (\"8:12:1\")"},
      {FULLWAVE_CHECK, {"--freq", "1:300:1"}, "--freq: at most 201 values in one run, not 300"},
      {PATTERN_ANALYSE, {"--csv", ""}, "--csv: must not be empty"},
      {PATTERN_ANALYSE, {"--cut-phi", ""}, "--cut-phi: must not be empty"},
      {FULLWAVE_CHECK, {"--touchstone", ""}, "--touchstone: must not be empty"},
      {FULLWAVE_CHECK, {"--feed-radius", ""}, "--feed-radius: must not be empty"},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.command, c.args);
    EXPECT_EQ(p.status, STATUS_BAD_OPTIONS);
    EXPECT_EQ(p.err, std::string("prog: ") + c.line + " (see prog --help)\n");
  }
}

// A misspelt option is said with the nearest the command takes.
TEST(OptionTable, MisspeltOptionGetsDidYouMean) {
  struct Case {
    unsigned command;
    std::vector<std::string> args;
    const char* line;  // after "unknown option "
  } cases[] = {
      {PATTERN_ANALYSE, {"--aperure", "2"}, "\"--aperure\"; did you mean \"--aperture\"?"},
      {FULLWAVE_CHECK, {"--freq", "10", "--resolutoin=16"}, "\"--resolutoin\"; did you mean \"--resolution\"?"},
      {FULLWAVE_DESIGN, {"--freq", "10", "--beamwdth", "30"}, "\"--beamwdth\"; did you mean \"--beamwidth\"?"},
      {PATTERN_ANALYSE, {"--freq", "10", "--aperturex", "2"}, "\"--aperturex\"; did you mean \"--aperture\"?"},
      {PATTERN_ANALYSE, {"--wobble", "16"}, "\"--wobble\""},
      // An option of other commands is said to be theirs.
      {PATTERN_ANALYSE, {"--resolution", "16"},
       "\"--resolution\" here; qeldor-fullwave check and "
       "qeldor-fullwave design take it"},
      {FULLWAVE_CHECK, {"--plane", "e"},
       "\"--plane\" here; qeldor-pattern design and "
       "qeldor-fullwave design take it"},
      {FULLWAVE_DESIGN, {"--freq", "10", "--aperture", "2"},
       "\"--aperture\" here; qeldor-pattern "
       "analyse and qeldor-fullwave check take it"},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.command, c.args);
    EXPECT_EQ(p.status, STATUS_BAD_OPTIONS);
    EXPECT_EQ(p.err, std::string("prog: unknown option ") + c.line + " (see prog --help)\n");
  }
}

}  // namespace
}  // namespace qeldor::cli

namespace qeldor::cli {
namespace {

// The request as a JSON document states it: each option by its name, null
// when not given, a design's one frequency as a number, without the outputs
// and without how the runs are done.
TEST(OptionTable, RequestByOptionName) {
  const Parsed d = parse(FULLWAVE_DESIGN, {"--freq", "10", "--feed-radius", "WC24", "--jobs", "2", "--csv", "x.csv"});
  const nlohmann::ordered_json design = request_json(d.values, FULLWAVE_DESIGN, "mm");
  EXPECT_EQ(design.at("freq"), 10.0);
  EXPECT_EQ(design.at("feed_radius"), "WC24");
  EXPECT_TRUE(design.at("wall").is_null());
  EXPECT_TRUE(design.at("cassegrain").is_null());
  EXPECT_EQ(design.at("unit"), "mm");
  EXPECT_EQ(design.at("resolution"), (std::vector<double>{18, 24, 30}));
  for (const char* left_out : {"jobs", "allow_long", "csv", "format", "aperture"}) {
    EXPECT_FALSE(design.contains(left_out)) << left_out;
  }
  const Parsed a = parse(PATTERN_ANALYSE, {"--freq", "9:11:1", "--levels", "6"});
  const nlohmann::ordered_json analyse = request_json(a.values, PATTERN_ANALYSE, "in");
  EXPECT_EQ(analyse.at("freq"), "9:11:1");
  EXPECT_EQ(analyse.at("levels"), (std::vector<double>{6}));
  EXPECT_FALSE(analyse.contains("resolution"));
}

}  // namespace
}  // namespace qeldor::cli
