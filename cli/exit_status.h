// The checking programs' one error convention (docs/architecture.md): their
// exit statuses, and the parse of a command line under it.  --help and
// --version write their text and end with 0 (1 when it cannot be written);
// a refused option is one line, "PROGRAM: reason (see APP --help)", and 2.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

namespace qeldor::cli {

// A run without trustworthy numbers, or an output that cannot be written.
constexpr int STATUS_OUTPUT_FAILED = 1;
// Bad input, refused before any work.
constexpr int STATUS_BAD_OPTIONS = 2;
// A fault of the program itself.
constexpr int STATUS_FAULT = 3;

// The line of a fault of the program itself, which keeps its details to
// itself.
inline const std::string FAULT_LINE = "the program failed on this input; the rows written so far stand";

// The line said for the exception in flight, without the program's name:
// the message of a BadInput or RunFailed, else FAULT_LINE.  Call it in a
// catch block.
std::string line_of_current_exception();

// The status of the exception in flight, with its one line "PROGRAM:
// message" written to `err`: BadInput 2, RunFailed 1 (aperture/errors.h),
// anything else 3 and FAULT_LINE.  Call it in a catch block.
int status_of_current_exception(const std::string& program, std::ostream& err);

// Runs `body` and returns its status, or the status of what it throws, its
// line written: every command of both programs runs under it.
int exit_on_error(const std::string& program, std::ostream& err, const std::function<int()>& body);

// Parses argv into `app`: nothing when the run goes on, else the status to
// end with, its text or its line written.  `program` leads every line; the
// hint names `app`, or the subcommand of it that the command line chose.  A
// misspelt option is said with the nearest option the command takes.
std::optional<int> parse_options(CLI::App& app, const std::string& program, int argc, const char* const* argv,
                                 std::ostream& out, std::ostream& err);

}  // namespace qeldor::cli
