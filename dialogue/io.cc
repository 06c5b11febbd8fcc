#include "dialogue/io.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "dialogue/failure.h"
#include "dialogue/free_format.h"
#include "dialogue/output_channel.h"

namespace qeldor {

namespace {

constexpr int CONSOLE_UNIT = 6;
constexpr int REPORT_UNIT = 66;
constexpr std::size_t NAME_LENGTH = 70;        // the text value of FILE_NAME_READ
constexpr std::size_t LONGEST_TYPED_NAME = 4096;  // taken at the "UNIT 66? " prompt
constexpr std::size_t REPORT_BUFFER = 64 * 1024;  // bytes of the report's buffer
constexpr std::size_t CONSOLE_HELD = 64 * 1024;   // console bytes held at most

std::string without_blanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

[[noreturn]] void open_failure(const std::string& name, int error) {
  throw Failure{30,
                "open failure, unit " + std::to_string(REPORT_UNIT) +
                    ", file " + name,
                std::strerror(error)};
}

}  // namespace

struct Io::State {
  State(std::FILE* in, std::FILE* out, std::vector<std::string> arguments,
        bool terminal)
      : input(in),
        console(out, CONSOLE_UNIT, "stdout"),
        args(std::move(arguments)),
        in_is_terminal(terminal) {}

  // Console text waits here until the report lines written before it are
  // out, so that the console never shows a row that the report lacks.
  void show(std::string_view text) {
    held.append(text);
    if (held.size() >= CONSOLE_HELD) release();
  }

  // Writes out the report, then hands the held console text on.
  void release() {
    if (report) report->flush();
    console.write(held);
    held.clear();
  }

  // Writes out the report and then the console, so that both are out
  // before the user answers.
  void before_read() {
    release();
    console.flush();
  }

  // The answer has been read: at a terminal its echo ended the prompt's line;
  // otherwise the line is ended here, so that a transcript keeps every
  // prompt on a line of its own.  The read released every held text, so the
  // line end goes straight on.
  void after_read() {
    if (prompt_open && !in_is_terminal) console.write("\n");
    prompt_open = false;
  }

  void start_line() {
    if (prompt_open) show("\n");
    prompt_open = false;
  }

  ConsoleInput input;
  OutputChannel console;
  std::string held;  // console text not yet handed to the console's stream
  std::vector<std::string> args;
  std::size_t next_arg = 0;  // the first command-line argument not yet taken
  bool in_is_terminal;
  bool prompt_open = false;  // the console cursor stands after a prompt

  std::unique_ptr<char[]> report_buffer;
  std::FILE* report_file = nullptr;
  std::optional<OutputChannel> report;
};

Io::Io(std::FILE* in, std::FILE* out, std::vector<std::string> args,
       bool in_is_terminal)
    : state_(std::make_unique<State>(in, out, std::move(args), in_is_terminal)) {}

Io::~Io() {
  if (state_->report_file) std::fclose(state_->report_file);
}

void Io::to_console(const Layout& layout) {
  State& s = *state_;
  s.start_line();
  for (std::size_t i = 0; i < layout.records.size(); ++i) {
    const std::string& record = layout.records[i];
    // A leading blank is the carriage control of a new line and not shown;
    // a record that begins otherwise is shown whole.
    const std::size_t shown = !record.empty() && record.front() == ' ' ? 1 : 0;
    s.show(std::string_view(record).substr(shown));
    if (i + 1 < layout.records.size() || !layout.prompt_end) {
      s.show("\n");
    }
  }
  s.prompt_open = layout.prompt_end && !layout.records.empty();
}

void Io::to_report(const Layout& layout) {
  State& s = *state_;
  if (!s.report) return;
  for (const std::string& record : layout.records) {
    s.report->write(record);
    s.report->write("\n");
  }
}

void Io::read(std::initializer_list<Destination> variables) {
  State& s = *state_;
  s.before_read();
  s.input.read(std::span<const Destination>(variables.begin(), variables.size()));
  s.after_read();
}

std::string Io::read_file_name() {
  State& s = *state_;
  s.before_read();
  std::string name = s.input.read_line(NAME_LENGTH);
  s.after_read();
  name.resize(NAME_LENGTH, ' ');
  return name;
}

void Io::open_report(const std::string& name70) {
  State& s = *state_;
  std::string name = without_blanks(name70);
  if (name.empty() && s.next_arg < s.args.size()) {
    name = s.args[s.next_arg++];
  } else {
    while (name.empty()) {
      s.start_line();
      s.show("File name missing or blank - please enter file name\n");
      s.show("UNIT " + std::to_string(REPORT_UNIT) + "? ");
      s.prompt_open = true;
      s.before_read();
      bool too_long = false;
      name = s.input.read_trimmed_line(LONGEST_TYPED_NAME, too_long);
      s.after_read();
      if (too_long) open_failure(name, ENAMETOOLONG);
    }
  }
  // A NUL would end the name early: the file opened would not be the one named.
  if (name.find('\0') != std::string::npos) open_failure(name, EINVAL);

  if (s.report_file) {
    s.report->flush();
    std::fclose(s.report_file);
    s.report_file = nullptr;
    s.report.reset();
  }
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "w");
  if (!file) open_failure(name, errno);
  if (!s.report_buffer) s.report_buffer = std::make_unique<char[]>(REPORT_BUFFER);
  std::setvbuf(file, s.report_buffer.get(), _IOFBF, REPORT_BUFFER);
  s.report_file = file;
  s.report.emplace(file, REPORT_UNIT, name);
}

void Io::flush() {
  State& s = *state_;
  s.release();
  s.console.flush();
}

void Io::salvage() noexcept {
  State& s = *state_;
  // Held console text is shown only when the report before it is out.
  try {
    s.release();
  } catch (const Failure&) {
  }
  s.console.flush_ignoring_errors();
}

}  // namespace qeldor
