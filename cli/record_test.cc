#include "cli/record.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace qeldor::pattern {
namespace {

// A row that names a column twice is the program's fault: no form writes
// it, JSON least of all, where an object would silently keep one value.
TEST(RowWriter, RefusesAColumnNamedTwice) {
  Record twice;
  twice.number("edge_taper_e_fullwave_db", 9.5, 2, "");
  twice.text("design_status", "met");
  twice.number("edge_taper_e_fullwave_db", 10.25, 2, "");
  for (Format format : {Format::csv, Format::json, Format::jsonl}) {
    std::ostringstream out;
    RowWriter writer(out, format, "qeldor-test", "design", "", nlohmann::ordered_json::object());
    const std::string head = out.str();
    EXPECT_THROW(writer.write(twice), std::logic_error);
    EXPECT_EQ(out.str(), head);
  }
}

}  // namespace
}  // namespace qeldor::pattern
