/*
 * Plays one scripted session against a chosen build. A fresh folder receives the starting files,
 * the session is translated into a launch for the shared process runner, and the ending and
 * leftover files become the outcome. The folder must outlive the reading of those files, so it is
 * removed last.
 */
#include "tests/run.h"

#include <filesystem>

#include "tests/files.h"
#include "tests/process.h"

namespace qeldor::session {

namespace fs = std::filesystem;

const Build& reference_build() {
  static const Build build{"reference", QELDOR_PROGRAM, false};
  return build;
}

const Build& single_build() {
  static const Build build{"single", QELDOR_SINGLE_PROGRAM, true};
  return build;
}

Outcome run(const Build& build, const Session& session) {
  const std::string folder = runs::make_folder();
  for (const auto& [name, text] : session.before) files::spill(fs::path(folder) / name, text);

  runs::Launch launch;
  launch.program = build.path;
  launch.args = session.args;
  launch.folder = folder;
  launch.input = session.input;
  launch.terminal_input = session.terminal_input;
  switch (session.output) {
    case Output::captured:
      launch.console = runs::Console::kept;
      break;
    case Output::full_device:
      launch.console = runs::Console::full;
      break;
    case Output::closed_pipe:
      launch.console = runs::Console::unread;
      break;
  }
  const runs::Ending ending = runs::run(launch);

  Outcome outcome;
  // A run killed by a signal or at the time limit shows here only as -1.
  outcome.status = ending.status;
  outcome.out = ending.out;
  outcome.err = ending.err;
  for (auto& [name, text] : runs::files_in(folder)) outcome.files[name] = std::move(text);
  runs::remove_folder(folder);
  return outcome;
}

}  // namespace qeldor::session
