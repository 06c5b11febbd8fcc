#include "cli/exit_status.h"

#include "cli/one_line.h"
#include "cli/standard_streams.h"

namespace qeldor::cli {

namespace {

int help_or_version(CLI::App& app, const CLI::Error& e, const std::string& program, std::ostream& out,
                    std::ostream& err) {
  app.exit(e, out, err);
  if (flushed(out)) return 0;
  err << program << ": " << STDOUT_LOST << '\n';
  return STATUS_OUTPUT_FAILED;
}

}  // namespace

std::optional<int> parse_options(CLI::App& app, const std::string& program, int argc, const char* const* argv,
                                 std::ostream& out, std::ostream& err) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return help_or_version(app, e, program, out, err);
  } catch (const CLI::CallForVersion& e) {
    return help_or_version(app, e, program, out, err);
  } catch (const CLI::ParseError& e) {
    // The parser quotes a value whole: a long one is cut as every echo is.
    err << program << ": " << with_values_cut(e.what(), std::vector<std::string>(argv + 1, argv + argc)) << " (see "
        << app.get_name() << " --help)\n";
    return STATUS_BAD_OPTIONS;
  }
  return std::nullopt;
}

}  // namespace qeldor::cli
