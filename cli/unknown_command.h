// A word where a program expects its subcommand that names none of them:
// the message that says so and names the nearest subcommand, as
// "unknown command "anlyse"; did you mean "analyse"?".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qeldor::pattern {

// Empty when `argv[1]` is an option, a subcommand or absent.
std::optional<std::string> unknown_command(int argc, const char* const* argv,
                                           const std::vector<std::string>& commands);

}  // namespace qeldor::pattern
