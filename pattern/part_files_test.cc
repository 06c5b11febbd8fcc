// The part's files as qeldor-pattern writes them, read back by readers of
// their own: the mesh by Debian's admesh, the outline by python3-ezdxf.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli/temporary_folder_test_support.h"
#include "pattern/command_line.h"

namespace qeldor::pattern {
namespace {

constexpr double PI = std::numbers::pi;

struct Result {
  int status;
  std::string out, err;
};

// The argv pointers refer to the strings held in args, so args must not change once they are
// collected; the program name goes in first for that reason.
Result call(std::vector<std::string> args) {
  args.insert(args.begin(), "qeldor-pattern");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = run(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

// What a command prints on its standard output.
std::string output_of(const std::string& command) {
  // If popen fails the pointer is null, pclose is not run and the text stays empty. The command's
  // exit status is dropped, so callers can judge by the text alone.
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  std::array<char, 4096> buffer;
  while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) text += buffer.data();
  return text;
}

// The 20 GHz feed in millimetres: a = 7.5471, R = 18.9992, pipe radius
// 5.020, wall 1.499, the pipe 20 long with a flange 30 across and 3 thick.
std::vector<std::string> feed_20ghz(const testing_support::TemporaryFolder& folder) {
  // After the subcommand the list is strictly option, value, option, value, which lets a test
  // replace the value that follows a name. Radius and wall equal the defaults at 20 GHz, where
  // lambda is 14.99 mm: 2.104 * 14.99 / (2 pi) = 5.020 and 14.99 / 10 = 1.499.
  return {"analyse", "--freq", "20", "--aperture", "7.5471",
          "--slant", "18.9992", "--unit", "mm", "--feed-radius",
          "5.020", "--wall", "1.499", "--pipe-length", "20",
          "--flange-diameter", "30", "--flange-thickness", "3", "--stl",
          folder / "horn.stl", "--drawing-dxf", folder / "horn.dxf", "--drawing-svg",
          folder / "horn.svg", "--flat-pattern-svg", folder / "sheet.svg"};
}

TEST(PartFiles, RefusedBeforeAnyWorkWithOneLine) {
  const testing_support::TemporaryFolder folder;
  struct Case {
    std::vector<std::string> more;
    std::string says;
  };
  // Several values sit just past or on a limit: the outside diameter is 2 * (5.020 + 1.499) =
  // 13.038 mm, so a flange of 13 fails, and a thickness equal to the pipe's length is refused too.
  // A wall of 8 makes the pipe 26.04 mm across, still inside the 30 mm flange, so only the
  // aperture rule is broken. The pipe of 1e4 mm plus a cone of 5.84 mm gives the 10.01 m.
  const Case cases[] = {
      {{"--pipe-length", "0"}, "--pipe-length: must be a finite number above 0, not \"0\""},
      {{"--pipe-length", "-3"}, "--pipe-length: must be a finite number above 0"},
      {{"--flange-diameter", "13"}, "--flange-diameter: must exceed the pipe's outside diameter, 13.04 mm"},
      {{"--flange-thickness", "20"}, "--flange-thickness: must be above 0 and less than the pipe's length, 20 mm"},
      {{"--stl-tolerance", "0.0009"}, "--stl-tolerance: must be a finite number from 0.001 to 0.1 mm"},
      {{"--stl-tolerance", "0.11"}, "--stl-tolerance: must be a finite number from 0.001 to 0.1 mm"},
      {{"--feed-radius", "8"}, "--feed-radius: the feed pipe must be narrower than the aperture"},
      {{"--feed-radius", "WR42"}, "--feed-radius: \"WR42\" is neither a length above 0 nor a standard circular"},
      {{"--seam", "-1"}, "--seam: must be a finite number at least 0"},
      {{"--wall", "8"}, "--wall: at most the aperture radius"},
      {{"--pipe-length", "1e4"},
       "the part would be 10.01 m long and 0.03 m across; its files are made for parts up to "
       "10 m"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = feed_20ghz(folder);
    // An option already in the feed's list gets its value replaced, so it is not given twice;
    // --seam and --stl-tolerance are not there and are appended.
    for (std::size_t i = 0; i + 1 < c.more.size(); i += 2) {
      const auto at = std::find(args.begin(), args.end(), c.more[i]);
      if (at != args.end()) {
        *(at + 1) = c.more[i + 1];
      } else {
        args.push_back(c.more[i]), args.push_back(c.more[i + 1]);
      }
    }
    const Result r = call(args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_TRUE(r.out.empty()) << c.says;
    // rfind from position 0 tests for a prefix, so a message may go on after the words given.
    EXPECT_EQ(r.err.rfind("qeldor-pattern: " + c.says, 0), 0u) << r.err;
    // The first newline must also be the last character, which means exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
  // The cases share this folder and name four output files in it, so a single file written before
  // a refusal would show here.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  // The part's options need a part's file to go into, the seam the flat pattern.
  const std::vector<std::string> horn = {"analyse", "--freq", "10", "--aperture", "2", "--slant", "10"};
  // The third case does ask for a part file, but an STL has no seam, so --seam is still refused.
  for (const auto& [more, says] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--pipe-length", "2"}, "--pipe-length: give it with"},
           {{"--feed-radius", "0.5"}, "--feed-radius: the aperture model has no pipe or wall"},
           {{"--stl", folder / "x.stl", "--seam", "0.1"}, "--seam: give it with --flat-pattern-svg"},
           {{"--stl-tolerance", "0.01"}, "--stl-tolerance: give it with --stl"}}) {
    std::vector<std::string> args = horn;
    args.insert(args.end(), more.begin(), more.end());
    const Result r = call(args);
    EXPECT_EQ(r.status, 2) << says;
    EXPECT_EQ(r.err.rfind("qeldor-pattern: " + says, 0), 0u) << r.err;
  }
}

// The volume is compared with one computed from the dimensions alone, independently of the mesh
// code.
TEST(PartFiles, AdmeshFindsTheMeshClosedWithTheSolidsVolume) {
  if (std::string(QELDOR_ADMESH).empty()) GTEST_SKIP() << "admesh is not installed (scripts/setup installs it)";
  const testing_support::TemporaryFolder folder;
  const Result r = call(feed_20ghz(folder));
  ASSERT_EQ(r.status, 0) << r.err;
  // The / binds tighter than +, so the path is joined first and then quoted for the shell.
  const std::string report = output_of(std::string(QELDOR_ADMESH) + " '" + folder / "horn.stl" + "'");
  // The metal worked by hand as cylinders and frustums, cubic millimetres.
  auto frustum = [](double h, double r1, double r2) { return PI * h * (r1 * r1 + r1 * r2 + r2 * r2) / 3; };
  // The slant radius and aperture radius give sin(alpha) = 0.3972, alpha about 23.4 degrees. The
  // wall is measured square to the cone, so along the radius it is thicker: tc = 1.499 /
  // cos(alpha) = 1.633 mm.
  const double alpha = std::asin(7.5471 / 18.9992), tc = 1.499 / std::cos(alpha);
  const double cone = (7.5471 - 5.020) / std::tan(alpha), out = 5.020 + 1.499;
  // Pipe tube, flange ring outside the pipe only (so no metal counts twice), and the cone's outer
  // frustum less its bore: about 1087 + 1720 + 425 = 3232 cubic millimetres.
  const double solid = PI * 20 * (out * out - 5.020 * 5.020) + PI * 3 * (15 * 15 - out * out) +
                       frustum(cone, 5.020 + tc, 7.5471 + tc) - frustum(cone, 5.020, 7.5471);
  // A label missing from the report fails here and yields NaN, which fails the comparison that
  // uses it as well.
  auto figure = [&](const std::string& label) {
    const std::size_t at = report.find(label);
    EXPECT_NE(at, std::string::npos) << label << "\n"
                                     << report;
    // "Label : value" or "Label = value".
    return at == std::string::npos ? NAN : std::stod(report.substr(report.find_first_of(":=", at) + 1));
  };
  EXPECT_EQ(figure("Number of parts"), 1);
  EXPECT_EQ(figure("Total disconnected facets"), 0);
  EXPECT_EQ(figure("Backwards edges"), 0);
  EXPECT_EQ(figure("Degenerate facets"), 0);
  // The counts of repairs must be zero too: a mesh that admesh had to mend would otherwise pass as
  // closed.
  EXPECT_EQ(figure("Edges fixed"), 0);
  EXPECT_EQ(figure("Normals fixed"), 0);
  // The tolerance is relative because flat facets only approximate the round surfaces.
  EXPECT_NEAR(figure("Volume") / solid, 1, 1e-3) << report;
  // Z starts at the back of the pipe, so the aperture lies at 20 + 5.838 mm; the widest radius is
  // the flange's 15, beyond the cone's 9.18.
  EXPECT_NEAR(figure("Max Z"), 20 + cone, 1e-4);
  EXPECT_NEAR(figure("Max X"), 15, 1e-4);
}

TEST(PartFiles, EzdxfReadsTheOutlineAsTheDrawingsContour) {
  if (std::string(QELDOR_EZDXF_PYTHON).empty()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const testing_support::TemporaryFolder folder;
  const Result r = call(feed_20ghz(folder));
  ASSERT_EQ(r.status, 0) << r.err;
  // Each entity as "LAYER closed x,y x,y ...", and the audit's errors.
  const std::string script =
      "import ezdxf, sys\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "print('errors', len(doc.audit().errors), doc.dxfversion)\n"
      "for e in doc.modelspace().query('POLYLINE'):\n"
      "    print(e.dxf.layer, int(e.is_closed), ' '.join('%.6f,%.6f' % tuple(v.dxf.location)[:2] for v in "
      "e.vertices))\n";
  // The script goes into a file because its own single quotes would end the shell's quoting; it
  // must be closed, and so flushed, before Python reads it.
  const std::string file = folder / "read.py";
  std::FILE* f = std::fopen(file.c_str(), "w");
  std::fputs(script.c_str(), f);
  std::fclose(f);
  const std::string read =
      output_of(std::string(QELDOR_EZDXF_PYTHON) + " '" + file + "' '" + folder / "horn.dxf" + "'");
  const double alpha = std::asin(7.5471 / 18.9992), za = 20 + (7.5471 - 5.020) / std::tan(alpha);
  const double tc = 1.499 / std::cos(alpha), out = 5.020 + 1.499;
  // Points are (distance along the axis, radius). The envelope steps at 20 from the cone's 6.653
  // down to the pipe's 6.519, since tc exceeds the wall.
  const std::vector<std::pair<std::string, std::vector<std::array<double, 2>>>> expected = {
      {"BORE", {{0, 0}, {za, 0}, {za, 7.5471}, {20, 5.020}, {0, 5.020}}},
      {"ENVELOPE", {{0, 0}, {za, 0}, {za, 7.5471 + tc}, {20, 5.020 + tc}, {20, out}, {3, out}, {3, 15}, {0, 15}}}};
  std::istringstream lines(read);
  std::string word, version;
  // Starting from -1 makes empty output fail, as when the script stops before printing.
  int errors = -1;
  lines >> word >> errors >> version;
  EXPECT_EQ(errors, 0) << read;
  EXPECT_EQ(version, "AC1009");
  // Reading is by position, so the order of the layers and of the vertices within each is part of
  // what is tested.
  for (const auto& [layer, points] : expected) {
    std::string name;
    int closed = 0;
    lines >> name >> closed;
    EXPECT_EQ(name, layer);
    EXPECT_EQ(closed, 1) << layer;
    for (const auto& p : points) {
      // NaN makes a missing vertex fail instead of comparing a leftover value.
      double x = NAN, y = NAN;
      char comma;
      lines >> x >> comma >> y;
      EXPECT_NEAR(x, p[0], 2e-6) << layer;
      EXPECT_NEAR(y, p[1], 2e-6) << layer;
    }
  }
}

TEST(PartFiles, DesignDrawsTheExactHornOfItsRow) {
  // The part of design's one row is its exact horn: the drawing's aperture
  // and slant radius are the design's, as its JSON gives them.
  const testing_support::TemporaryFolder folder;
  const Result r = call({"design", "--freq", "10", "--beamwidth", "30", "--level", "3", "--plane", "E", "--s", "0.2",
                         "--unit", "in", "--format", "csv", "--drawing-svg", folder / "d.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(folder / "d.svg");
  std::stringstream svg;
  svg << in.rdbuf();
  // These figures agree with the S asked for: 1.1673^2 / (2 * 1.180285 * 2.8862) = 0.2000.
  EXPECT_NE(svg.str().find("a = 1.1673 in, R = 2.8862 in"), std::string::npos);
  EXPECT_NE(svg.str().find("Target: a full beamwidth of 30 degrees at 3 dB, E plane"), std::string::npos);
  EXPECT_NE(svg.str().find("30.000 degrees in the design plane"), std::string::npos);
}

}  // namespace
}  // namespace qeldor::pattern
