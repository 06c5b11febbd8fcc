// For the tests only: a one-port Touchstone file read back by scikit-rf
// (Debian's python3-scikit-rf, a reader made for the format), through
// Debian's Python, where that package puts its module.
#pragma once

#include <complex>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qeldor::testing_files {

struct NetworkRead {
  std::string comments;  // as scikit-rf gives them, in Python's repr
  std::vector<double> f_hz;
  std::vector<std::complex<double>> s11, z0;
};

// `script` is a path the reader's script may be written to.
inline NetworkRead read_with_scikit_rf(const std::string& file, const std::string& script) {
  {
    std::ofstream out(script);
    out << "import sys, skrf\n"
           "n = skrf.Network(sys.argv[1])\n"
           "print('comments', repr(n.comments))\n"
           "for f, s, z in zip(n.f, n.s[:, 0, 0], n.z0[:, 0]):\n"
           "    print('point', repr(f), repr(s.real), repr(s.imag), repr(z.real), repr(z.imag))\n";
  }
  const std::string command = "/usr/bin/python3 '" + script + "' '" + file + "' 2>/dev/null";
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    ::pclose(pipe);
  }
  NetworkRead read;
  std::istringstream lines(text);
  std::string line, word;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    in >> word;
    if (word == "comments") {
      read.comments = line.substr(line.find(' ') + 1);
    } else if (word == "point") {
      double f, re, im, z_re, z_im;
      in >> f >> re >> im >> z_re >> z_im;
      read.f_hz.push_back(f);
      read.s11.emplace_back(re, im);
      read.z0.emplace_back(z_re, z_im);
    }
  }
  return read;
}

}  // namespace qeldor::testing_files
