#include "cli/output_files.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "aperture/errors.h"

namespace qeldor::cli {
namespace {

namespace fs = std::filesystem;

class OutputFiles : public testing::Test {
 protected:
  void SetUp() override {
    const char* test = testing::UnitTest::GetInstance()->current_test_info()->name();
    folder_ = testing::TempDir() + "qeldor_output_files_" + test;
    fs::remove_all(folder_);
    fs::create_directory(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  static std::string contents(const std::string& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::size_t files() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  std::string folder_;
};

TEST_F(OutputFiles, PathsCheckedBeforeAnyWork) {
  std::ofstream(path("in.csv")) << "f\n";
  const std::string in = path("in.csv");
  struct Case {
    std::vector<OutputFile> outputs;
    std::string says;  // empty: accepted
  } cases[] = {
      {{{"--csv", path("cut.csv")}, {"--svg", path("plot.svg")}, {"--band-svg", ""}}, ""},
      {{{"--csv", path("no/cut.csv")}},
       "--csv: cannot write \"" + path("no/cut.csv") + "\": its folder does not exist"},
      {{{"--csv", folder_}}, "--csv: cannot write \"" + folder_ + "\": it is a folder"},
      {{{"--csv", path("")}}, "--csv: cannot write \"" + path("") + "\": it names a folder"},
      {{{"--svg", "/dev/null"}}, "--svg: cannot write \"/dev/null\": it is not a regular file"},
      {{{"--csv", path("x")}, {"--svg", path("x")}}, "--svg and --csv name the same file, \"" + path("x") + "\""},
      {{{"--csv", path("x")}, {"--svg", folder_ + "/./x"}}, "--svg and --csv name the same file, \"" + folder_ +
                                                                "/./x\""},
      {{{"--csv", in}}, "--csv: \"" + in + "\" is an input of the run"},
  };
  for (const Case& c : cases) {
    std::string said;
    try {
      check_output_paths(c.outputs, {in});
    } catch (const BadInput& e) {
      said = e.what();
    }
    EXPECT_EQ(said, c.says);
  }
}

TEST_F(OutputFiles, WrittenWholeWithTheModeOfTheFileItReplaces) {
  const std::string p = path("cut.csv");
  write_file_atomically(p, "new\n");
  EXPECT_EQ(contents(p), "new\n");
  chmod(p.c_str(), 0640);
  write_file_atomically(p, "newer\n");
  EXPECT_EQ(contents(p), "newer\n");
  struct stat s {};
  ASSERT_EQ(stat(p.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0640u);
  EXPECT_EQ(files(), 1u);
}

// A full disk (a file size limit) fails the write: the old file stands as
// it was and no temporary file is left.
TEST_F(OutputFiles, FailedWriteLeavesTheOldFile) {
  const std::string p = path("cut.csv");
  std::ofstream(p) << "old\n";
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{}, kept{};
  getrlimit(RLIMIT_FSIZE, &kept);
  limit = kept;
  limit.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string said;
  try {
    write_file_atomically(p, std::string(10000, 'x'));
  } catch (const RunFailed& e) {
    said = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &kept);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(said, "cannot write \"" + p + "\": File too large");
  EXPECT_EQ(contents(p), "old\n");
  EXPECT_EQ(files(), 1u);
}

}  // namespace
}  // namespace qeldor::cli
