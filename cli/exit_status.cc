/*
 * Turns what ends a run early into a line of text and an exit status. parse_options does so for
 * the command line, catching CLI11's exceptions; exit_on_error does so for a command's body,
 * through status_of_current_exception, which takes its text from line_of_current_exception. These
 * last two rethrow the exception in flight to learn its type, so they need an active handler: with
 * none, throw ends the program by std::terminate.
 */
#include "cli/exit_status.h"

#include <bit>

#include "aperture/errors.h"
#include "cli/one_line.h"
#include "cli/option_table.h"
#include "cli/standard_streams.h"
#include "cli/unknown_command.h"

namespace qeldor::cli {

namespace {

int help_or_version(CLI::App& app, const CLI::Error& e, const std::string& program, std::ostream& out,
                    std::ostream& err) {
  app.exit(e, out, err);
  // The text may still sit in a buffer, so success is reported after the flush.
  if (flushed(out)) return 0;
  err << program << ": " << STDOUT_LOST << '\n';
  return STATUS_OUTPUT_FAILED;
}

// The app whose options the command line gave: the subcommand chosen, if any.
const CLI::App& chosen(const CLI::App& app) {
  for (const CLI::App* sub : app.get_subcommands()) return *sub;
  return app;
}

// The line for words the parse did not take: the first option among them
// with the nearest option of `app`'s, else CLI11's own message.
std::string extras_line(const CLI::App& app, const CLI::ExtrasError& e) {
  std::vector<std::string> names;
  for (const CLI::Option* o : app.get_options()) {
    for (const std::string& n : o->get_lnames()) names.push_back("--" + n);
  }
  for (const std::string& word : app.remaining()) {
    // A lone dash and words without a leading dash are passed over.
    if (word.size() < 2 || word[0] != '-') continue;
    const std::string name = word.substr(0, word.find('='));
    // A name that some command does take is misplaced rather than misspelt, so the line names the
    // commands that have it; their bits are joined, and one bit alone gives "takes".
    for (const OptionRow& row : option_table()) {
      if (row.name != name) continue;
      unsigned commands = 0;
      for (const Use& u : row.uses) commands |= u.commands;
      return "unknown option " + echoed(name) + " here; " + command_names(commands) + " take" +
             (std::popcount(commands) == 1 ? "s" : "") + " it";
    }
    return pattern::unknown_option(word, names);
  }
  return with_values_cut(e.what(), app.remaining());
}

}  // namespace

std::optional<int> parse_options(CLI::App& app, const std::string& program, int argc, const char* const* argv,
                                 std::ostream& out, std::ostream& err) {
  // Help and version derive from ParseError in CLI11, so their handlers come first; behind it they
  // would end as bad options with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return help_or_version(app, e, program, out, err);
  } catch (const CLI::CallForVersion& e) {
    return help_or_version(app, e, program, out, err);
  } catch (const CLI::ParseError& e) {
    // The values to cut are looked for among the words after argv[0], so argc must be at least 1.
    const CLI::App& at = chosen(app);
    const auto* extras = dynamic_cast<const CLI::ExtrasError*>(&e);
    // The parser quotes a value whole: a long one is cut as every echo is.
    err << program << ": "
        << (extras ? extras_line(at, *extras)
                   : with_values_cut(e.what(), std::vector<std::string>(argv + 1, argv + argc)))
        << " (see " << (&at == &app ? app.get_name() : app.get_name() + " " + at.get_name()) << " --help)\n";
    return STATUS_BAD_OPTIONS;
  }
  return std::nullopt;
}

std::string line_of_current_exception() {
  try {
    throw;
  } catch (const Failure& e) {
    return one_line(e.what());
  } catch (...) {
    return FAULT_LINE;
  }
}

int status_of_current_exception(const std::string& program, std::ostream& err) {
  // The exception stays current after the nested rethrow is caught, so it can be thrown again
  // below for the status.
  err << program << ": " << line_of_current_exception() << '\n';
  try {
    throw;
  } catch (const BadInput&) {
    return STATUS_BAD_OPTIONS;
  } catch (const RunFailed&) {
    return STATUS_OUTPUT_FAILED;
  } catch (...) {
    return STATUS_FAULT;
  }
}

int exit_on_error(const std::string& program, std::ostream& err, const std::function<int()>& body) {
  try {
    return body();
  } catch (...) {
    return status_of_current_exception(program, err);
  }
}

}  // namespace qeldor::cli
