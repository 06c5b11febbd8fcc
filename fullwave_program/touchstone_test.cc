// The Touchstone file read back by scikit-rf: the frequencies, the complex
// S11 at a reference impedance of 1, and the comments.
#include "fullwave_program/touchstone.h"

#include <gtest/gtest.h>

#include <fstream>

#include "cli/temporary_folder_test_support.h"
#include "fullwave_program/scikit_rf_test_support.h"

namespace qeldor::fullwave {
namespace {

TEST(Touchstone, ReadBackByScikitRf) {
  const testing_support::TemporaryFolder folder;
  const std::vector<ReflectionPoint> points = {
      {9.5, {0.12345678901, -0.2}}, {10, {-0.05, 0.01}}, {10.25, {0, 0}}, {11.75, {-0.999, -0.0001}}};
  const std::string path = folder / "horn.s1p";
  {
    // The inner scope closes the stream, so the whole file is on disk before scikit-rf opens it.
    std::ofstream out(path);
    write_touchstone(out, {"the horn", "two\nlines"}, points);
  }
  const testing_files::NetworkRead read = testing_files::read_with_scikit_rf(path, folder / "read.py");
  // The line breaks are matched as a backslash and an n, and the space after each is the one
  // written after "!".
  EXPECT_NE(read.comments.find("the horn\\n two\\n lines"), std::string::npos) << read.comments;
  ASSERT_EQ(read.f_hz.size(), points.size()) << "scikit-rf read nothing: is python3-scikit-rf installed?";
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(read.f_hz[i], points[i].f_ghz * 1e9, 1e-3);
    // Twelve decimals round each part by at most 5e-13, about 7.1e-13 for the two together; at
    // ten, 0.12345678901 would be off by 1e-11.
    EXPECT_NEAR(std::abs(read.s11[i] - points[i].s11), 0, 1e-12);
    // Comes from "R 1" in the option line; without it Touchstone's default is 50.
    EXPECT_EQ(read.z0[i], 1.0);
  }
}

}  // namespace
}  // namespace qeldor::fullwave
