/*
 * Drives an Io through prompts, reads, report openings, flushes and salvage, and compares what
 * comes out with exact text. Typed answers and console text live in memory in a Console, while
 * reports go to real files in a temporary folder or to a device that refuses writes. Errors are
 * caught by failure_of and compared by number and text. Several checks depend on when text
 * arrives, so the place of a flush, read or salvage before a check is part of the test.
 */
#include "dialogue/io.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialogue/failure.h"

namespace qeldor {
namespace {

// A console whose input holds `typed` and whose output is kept in memory.
class Console {
 public:
  // Members are initialised in the order they are declared, so typed_ is in place before fmemopen
  // points into it, and shown_ and size_ have their defaults before open_memstream takes their
  // addresses.
  explicit Console(std::string typed)
      : typed_(std::move(typed)),
        in_(fmemopen(typed_.data(), typed_.size(), "r")),
        out_(open_memstream(&shown_, &size_)) {}
  ~Console() {
    std::fclose(in_);
    // Closing the stream may still write to the buffer or move it, so the buffer is freed only
    // afterwards.
    std::fclose(out_);
    std::free(shown_);
  }
  std::FILE* in() const { return in_; }
  std::FILE* out() const { return out_; }
  std::string shown() {
    // The memory stream brings shown_ and size_ up to date only on a flush or close. This flushes
    // the stdio stream, not the Io, so text that the Io still holds back does not appear.
    std::fflush(out_);
    return std::string(shown_, size_);
  }

 private:
  std::string typed_;
  std::FILE* in_;
  char* shown_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* out_;
};

// Blank-fills a name to the width of the dialogue's name field; a name longer than 70 characters
// would be cut.
std::string name70(const std::string& name) {
  std::string padded = name;
  padded.resize(70, ' ');
  return padded;
}

std::string contents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened also gives an empty string, so a comparison with "" does not
  // prove that the file exists.
  text << file.rdbuf();
  return text.str();
}

// What a call fails with.
template <class Call>
Failure failure_of(Call call) {
  try {
    call();
  } catch (const Failure& f) {
    return f;
  }
  // Number 0 means that the call threw nothing, so a missing failure shows up as a wrong number.
  // Exceptions of other types pass through to the test framework.
  return Failure{0, "", ""};
}

class IoFiles : public ::testing::Test {
 protected:
  // The test works in a folder of its own, its files named from there: the
  // dialogue's file names are fields of 70 characters, which a long
  // temporary folder's path would overrun.
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, which is why the pattern is a modifiable
    // string and is read back as the folder's name.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qeldor-io-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    kept_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    // The working folder belongs to the whole process, so it is put back for later tests, and
    // before the folder it points to is removed.
    std::filesystem::current_path(kept_);
    std::filesystem::remove_all(dir_);
  }
  // Returns the name unchanged: it is relative, and SetUp has made the test's folder the working
  // one.
  std::string path(const std::string& name) const { return name; }

  std::filesystem::path dir_, kept_;
};

const Layout UNITS_PROMPT{{" Enter units: 1 cm, 2 inches "}, true};

TEST(IoConsole, CarriageControl) {
  Console console("");
  Io io(console.in(), console.out(), {}, false);
  // Only a single leading blank is taken: "  two blanks" keeps its second one, and a first
  // character other than a blank, even 1 or +, is shown as it stands.
  io.to_console({{" Conical", "", "xyz", "1page", "+over", "  two blanks"}, false});
  io.to_console({{" Frequency Response", " Enter Aperture "}, true});
  // No answer is read after the prompt above, so the expected line end before "Next" comes with
  // this output.
  io.to_console({{" Next"}, false});
  io.flush();
  EXPECT_EQ(console.shown(),
            "Conical\n\nxyz\n1page\n+over\n two blanks\n"
            "Frequency Response\nEnter Aperture \nNext\n");
}

// A prompt leaves the cursor after its text.  Piped input gets a line end
// once the answer is read; a terminal ends the line with the echo of the
// answer; a read that fails adds nothing.
TEST(IoConsole, LineEndAfterTheAnswer) {
  struct Case {
    const char* typed;
    bool terminal;
    const char* shown;
  } const cases[] = {
      {"2\n", false, "Enter units: 1 cm, 2 inches \nStop\n"},
      {"2\n", true, "Enter units: 1 cm, 2 inches Stop\n"},
      {"\n\n2 3\n", false, "Enter units: 1 cm, 2 inches \nStop\n"},
  };
  for (const Case& c : cases) {
    Console console(c.typed);
    Io io(console.in(), console.out(), {}, c.terminal);
    int units = 0;
    io.to_console(UNITS_PROMPT);
    io.read({&units});
    io.to_console({{" Stop"}, false});
    io.flush();
    EXPECT_EQ(units, 2);
    EXPECT_EQ(console.shown(), c.shown) << c.typed;
  }

  Console console("abc\n");
  Io io(console.in(), console.out(), {}, false);
  int units = 0;
  io.to_console(UNITS_PROMPT);
  EXPECT_EQ(failure_of([&] { io.read({&units}); }).number, 59);
  // Brings out the prompt held at the failure; the expected text has no line end because no answer
  // was accepted.
  io.salvage();
  EXPECT_EQ(console.shown(), "Enter units: 1 cm, 2 inches ");
}

TEST(IoConsole, ReadsAfterAPrompt) {
  Console console("10 20\n3\n");
  Io io(console.in(), console.out(), {}, false);
  real f = 0, bw = 0;
  int plane = 0;
  io.to_console({{" Enter Frequency (GHz), Beamwidth (0 terminates) "}, true});
  io.read({&f, &bw});
  io.to_console({{" Enter Design (1) E Plane, (2) H Plane, (3) Average "}, true});
  io.read({&plane});
  EXPECT_EQ(f, 10);
  EXPECT_EQ(bw, 20);
  EXPECT_EQ(plane, 3);
  // No flush precedes this check, so the reads themselves must have brought out both prompts and
  // their line ends.
  EXPECT_EQ(console.shown(),
            "Enter Frequency (GHz), Beamwidth (0 terminates) \n"
            "Enter Design (1) E Plane, (2) H Plane, (3) Average \n");
}

TEST(IoConsole, FileName) {
  Console console("  rep.txt\n" + std::string(80, 'n') + "\n");
  Io io(console.in(), console.out(), {}, false);
  io.to_console({{" Enter output file "}, true});
  EXPECT_EQ(io.read_file_name(), name70("  rep.txt"));
  // The 80 characters are cut to 70 and the other 10 are dropped with their line: the next read
  // meets the end of the input, not the rest of the name.
  EXPECT_EQ(io.read_file_name(), std::string(70, 'n'));
  const Failure end = failure_of([&] { io.read_file_name(); });
  EXPECT_EQ(end.number, 24);
  EXPECT_EQ(end.text, "end-of-file during read, unit 5, file stdin");
  // Three reads leave one line end, since only the first of them answers a prompt.
  EXPECT_EQ(console.shown(), "Enter output file \n");
}

TEST_F(IoFiles, ReportKeepsEveryCharacterAndReachesTheFileBeforeARead) {
  const std::string name = path("report.txt");
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the report opens. Being longer than the new text, it would leave a visible tail if the file
  // were not emptied.
  std::ofstream(name) << "old contents that are longer than the new ones\n";
  Console console("1\n");
  Io io(console.in(), console.out(), {}, false);
  io.open_report(name70("   " + name));
  EXPECT_EQ(contents(name), "");
  io.to_report({{"", "     QELDOR"}, false});
  // In a report the first character is kept, and a prompt end still gets its line end: "1x" is
  // followed by one in the file.
  io.to_report({{"-0.500  1.0", "1x"}, true});
  int n = 0;
  io.read({&n});
  EXPECT_EQ(contents(name), "\n     QELDOR\n-0.500  1.0\n1x\n");
  io.to_report({{" row"}, false});
  io.salvage();
  EXPECT_EQ(contents(name), "\n     QELDOR\n-0.500  1.0\n1x\n row\n");
}

TEST_F(IoFiles, BlankNameTakesTheArgumentsThenAsks) {
  const std::string missing =
      "File name missing or blank - please enter file name\nUNIT 66? ";
  // Once both arguments are used up, the third opening asks three times: an empty line and a blank
  // one are refused, then the name is taken without its surrounding blanks.
  Console console("\n   \n  " + path("typed") + "  \n");
  Io io(console.in(), console.out(), {path("first"), path("second")}, false);
  const std::string blank(70, ' ');
  io.open_report(blank);
  io.to_report({{" 1"}, false});
  io.open_report(blank);
  io.to_report({{" 2"}, false});
  io.open_report(blank);
  io.to_report({{" 3"}, false});
  io.flush();
  EXPECT_EQ(contents(path("first")), " 1\n");
  EXPECT_EQ(contents(path("second")), " 2\n");
  EXPECT_EQ(contents(path("typed")), " 3\n");
  EXPECT_EQ(console.shown(), missing + "\n" + missing + "\n" + missing + "\n");

  Console ended("  \n");
  Io at_end(ended.in(), ended.out(), {}, true);
  EXPECT_EQ(failure_of([&] { at_end.open_report(blank); }).number, 24);
  // On a terminal no line end is added after an answer, so the two questions follow each other
  // directly; the second meets the end of the input.
  EXPECT_EQ(ended.shown(), missing + missing);
}

TEST_F(IoFiles, OpenFailures) {
  std::filesystem::create_directory(path("folder"));
  struct Case {
    std::string name;   // given to open_report
    std::string typed;  // at the "UNIT 66? " prompt
    std::string shown_name;
    int error;
  } const cases[] = {
      {path("no/such/folder/rep.txt"), "", path("no/such/folder/rep.txt"), ENOENT},
      {path("folder"), "", path("folder"), EISDIR},
      {"", std::string(4097, 'a') + "\n", std::string(4096, 'a'), ENAMETOOLONG},
  };
  for (const Case& c : cases) {
    Console console(c.typed);
    Io io(console.in(), console.out(), {}, false);
    const Failure f = failure_of([&] { io.open_report(name70(c.name)); });
    EXPECT_EQ(f.number, 30) << c.name;
    EXPECT_EQ(f.text, "open failure, unit 66, file " + c.shown_name);
    EXPECT_EQ(f.preface, std::strerror(c.error)) << c.name;
  }
}

TEST(IoWrite, FullDiskIsAWriteError) {
  Console console("1\n");
  Io io(console.in(), console.out(), {}, false);
  // The device opens normally but fails each write with "no space left", so the error appears when
  // buffered text is written out, not at the opening or at to_report.
  io.open_report(name70("/dev/full"));
  io.to_report({{" row"}, false});
  const Failure f = failure_of([&] { io.flush(); });
  EXPECT_EQ(f.number, 38);
  EXPECT_EQ(f.text, "error during write, unit 66, file /dev/full");
  io.salvage();

  io.to_report({{" row"}, false});
  int n = 0;
  // The read writes the report out first and fails there, before taking the answer, so n stays 0.
  EXPECT_EQ(failure_of([&] { io.read({&n}); }).number, 38);
  EXPECT_EQ(n, 0);
}

// A report that fails takes the console text written after its lines with
// it: the console never shows a row that the report lacks.
TEST(IoWrite, ConsoleWaitsForTheReport) {
  Console console("");
  Io io(console.in(), console.out(), {}, false);
  io.open_report(name70("/dev/full"));
  io.to_report({{" row"}, false});
  io.to_console({{" row"}, false});
  EXPECT_EQ(failure_of([&] { io.flush(); }).number, 38);
  // Salvage after the failed flush must not let the held console row through either.
  io.salvage();
  EXPECT_EQ(console.shown(), "");
}

TEST(IoWrite, ClosedPipeIsAWriteError) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // With the reading end closed, a write to the other end raises SIGPIPE, which would end the
  // process by default; ignored, it becomes an ordinary write error.
  close(ends[0]);
  std::FILE* out = fdopen(ends[1], "w");
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  {
    Console console("");
    Io io(console.in(), out, {}, false);
    io.to_console({{" Conical TE-11 Mode Horn Designed to Beamwidth"}, false});
    const Failure f = failure_of([&] { io.flush(); });
    EXPECT_EQ(f.number, 38);
    EXPECT_EQ(f.text, "error during write, unit 6, file stdout");
    io.salvage();
  }
  std::fclose(out);
  std::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace qeldor
