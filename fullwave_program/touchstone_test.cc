// The Touchstone file read back by scikit-rf, a reader made for the format:
// the frequencies, the complex S11 at a reference impedance of 1, and the
// comments.
#include "fullwave_program/touchstone.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "cli/scratch_folder_test_support.h"

namespace qeldor::fullwave {
namespace {

// Debian's Python, where the python3-scikit-rf package puts its module.
constexpr const char* PYTHON = "/usr/bin/python3";
constexpr const char* READER =
    "import sys, skrf\n"
    "n = skrf.Network(sys.argv[1])\n"
    "print('comments', repr(n.comments))\n"
    "for f, s, z in zip(n.f, n.s[:, 0, 0], n.z0[:, 0]):\n"
    "    print('point', repr(f), repr(s.real), repr(s.imag), repr(z.real), repr(z.imag))\n";

std::string read_with_scikit_rf(const std::string& file, const std::string& folder_file) {
  {
    std::ofstream script(folder_file);
    script << READER;
  }
  const std::string command = std::string(PYTHON) + " " + folder_file + " " + file + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string text;
  char buffer[4096];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
  if (pipe) ::pclose(pipe);
  return text;
}

TEST(Touchstone, ReadBackByScikitRf) {
  const testing_files::ScratchFolder folder;
  const std::vector<ReflectionPoint> points = {
      {9.5, {0.12345678901, -0.2}}, {10, {-0.05, 0.01}}, {10.25, {0, 0}}, {11.75, {-0.999, -0.0001}}};
  const std::string path = folder.file("horn.s1p");
  {
    std::ofstream out(path);
    write_touchstone(out, {"the horn", "two\nlines"}, points);
  }
  std::istringstream back(read_with_scikit_rf(path, folder.file("read.py")));
  std::string word, line;
  std::size_t i = 0;
  bool comments = false;
  while (std::getline(back, line)) {
    std::istringstream in(line);
    in >> word;
    if (word == "comments") {
      comments = true;
      EXPECT_NE(line.find("the horn\\n two\\n lines"), std::string::npos) << line;
    } else if (word == "point") {
      ASSERT_LT(i, points.size());
      double f, re, im, z_re, z_im;
      in >> f >> re >> im >> z_re >> z_im;
      EXPECT_NEAR(f, points[i].f_ghz * 1e9, 1e-3);
      EXPECT_NEAR(re, points[i].s11.real(), 1e-12);
      EXPECT_NEAR(im, points[i].s11.imag(), 1e-12);
      EXPECT_EQ(z_re, 1);
      EXPECT_EQ(z_im, 0);
      ++i;
    }
  }
  EXPECT_TRUE(comments) << "scikit-rf read nothing: is python3-scikit-rf installed?";
  EXPECT_EQ(i, points.size());
}

}  // namespace
}  // namespace qeldor::fullwave
