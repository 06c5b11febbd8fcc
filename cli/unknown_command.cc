/*
 * Turns an unrecognised word into a message that offers the closest known name by edit distance.
 * Both message builders go through nearest_name, but only the one for commands lists every choice
 * when nothing is close enough.
 */
#include "cli/unknown_command.h"

#include <algorithm>

#include "cli/one_line.h"

namespace qeldor::pattern {

namespace {

// The most edits (insertions, deletions, substitutions, swaps of neighbours)
// between a typed word and a command it is taken to mean.
constexpr std::size_t MAX_EDITS = 2;

// The optimal string alignment distance of `a` and `b`.
std::size_t edits(const std::string& a, const std::string& b) {
  // d[i][j] is the distance between the first i characters of `a` and the first j of `b`.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // A swap costs one edit: for "ab" and "ba", d[2][2] drops from 2 to d[0][0] + 1 = 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> nearest_name(const std::string& word, const std::vector<std::string>& names) {
  const std::string* nearest = nullptr;
  // Starting one past the limit makes `e < best` reject three edits or more; on a tie the earlier
  // name stays.
  std::size_t best = MAX_EDITS + 1;
  for (const std::string& n : names) {
    const std::size_t e = edits(word, n);
    if (e < best) best = e, nearest = &n;
  }
  if (!nearest) return std::nullopt;
  return *nearest;
}

std::optional<std::string> unknown_command(int argc, const char* const* argv,
                                           const std::vector<std::string>& commands) {
  // The count is tested first, so argv[1] is read only when present.
  if (argc < 2 || argv[1][0] == '-' || commands.empty()) return std::nullopt;
  const std::string word = argv[1];
  if (std::find(commands.begin(), commands.end(), word) != commands.end()) return std::nullopt;
  const std::string message = "unknown command " + cli::echoed(word);
  if (const auto nearest = nearest_name(word, commands)) return message + "; did you mean \"" + *nearest + "\"?";
  std::string list;
  for (const std::string& c : commands) list += (list.empty() ? "\"" : ", \"") + c + "\"";
  return message + "; the commands are " + list;
}

std::string unknown_option(const std::string& word, const std::vector<std::string>& options) {
  // The value is cut off so that it adds no edits; without '=' the whole word stays.
  const std::string name = word.substr(0, word.find('='));
  const std::string message = "unknown option " + cli::echoed(name);
  if (const auto nearest = nearest_name(name, options)) return message + "; did you mean \"" + *nearest + "\"?";
  return message;
}

}  // namespace qeldor::pattern
