// A word the command line does not know, said with the nearest name it
// might have meant: a subcommand ("unknown command "anlyse"; did you mean
// "analyse"?") or an option ("unknown option "--aperure"; did you mean
// "--aperture"?").
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qeldor::pattern {

// The name of `names` nearest to `word` within two edits (insertions,
// deletions, substitutions, swaps of neighbours); empty when none is.
std::optional<std::string> nearest_name(const std::string& word, const std::vector<std::string>& names);

// Empty when `argv[1]` is an option, a subcommand or absent.
std::optional<std::string> unknown_command(int argc, const char* const* argv,
                                           const std::vector<std::string>& commands);

// The message for `word`, an option none of `options` is ("--aperure=2"
// names "--aperure").
std::string unknown_option(const std::string& word, const std::vector<std::string>& options);

}  // namespace qeldor::pattern
