#include "tests/run.h"

#include "tests/files.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qeldor::session {

namespace fs = std::filesystem;
using files::slurp;
using files::spill;

const Build& reference_build() {
  static const Build build{"reference", QELDOR_PROGRAM, false};
  return build;
}

const Build& single_build() {
  static const Build build{"single", QELDOR_SINGLE_PROGRAM, true};
  return build;
}

Outcome run(const Build& build, const Session& session) {
  std::string folder_template = (fs::temp_directory_path() / "qeldor-XXXXXX").string();
  if (mkdtemp(folder_template.data()) == nullptr)
    throw std::runtime_error("mkdtemp failed");
  const fs::path top = folder_template;
  const fs::path work = top / "work";
  fs::create_directory(work);
  const fs::path input = top / "input", out = top / "out", err = top / "err";
  spill(input, session.input);
  for (const auto& [name, text] : session.before) spill(work / name, text);

  std::vector<std::string> arguments = {build.path};
  arguments.insert(arguments.end(), session.args.begin(), session.args.end());
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipe_ends[2] = {-1, -1};
  if (session.output == Output::closed_pipe) {
    if (pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
    close(pipe_ends[0]);
  }
  int terminal = -1;
  std::string input_name = input.string();
  if (session.terminal_input) {
    terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0)
      throw std::runtime_error("no terminal");
    input_name = ptsname(terminal);
    if (write(terminal, session.input.data(), session.input.size()) !=
        ssize_t(session.input.size()))
      throw std::runtime_error("could not type at the terminal");
  }
  const std::string work_name = work.string(),
                    out_name = out.string(), err_name = err.string();

  const pid_t child = fork();
  if (child == 0) {
    int out_fd = -1;
    switch (session.output) {
      case Output::captured:
        out_fd = open(out_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        break;
      case Output::full_device:
        out_fd = open("/dev/full", O_WRONLY);
        break;
      case Output::closed_pipe:
        out_fd = pipe_ends[1];
        break;
    }
    const int in_fd = open(input_name.c_str(), O_RDONLY | O_NOCTTY);
    const int err_fd = open(err_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (chdir(work_name.c_str()) != 0 || in_fd < 0 || out_fd < 0 || err_fd < 0 ||
        dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0)
      _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (pipe_ends[1] >= 0) close(pipe_ends[1]);
  int wait_status = 0;
  if (child < 0 || waitpid(child, &wait_status, 0) != child)
    throw std::runtime_error("could not run " + std::string(build.path));
  if (terminal >= 0) close(terminal);

  Outcome outcome;
  outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  outcome.out = slurp(out);
  outcome.err = slurp(err);
  for (const fs::directory_entry& entry : fs::directory_iterator(work))
    if (entry.is_regular_file())
      outcome.files[entry.path().filename().string()] = slurp(entry.path());
  fs::remove_all(top);
  return outcome;
}

}  // namespace qeldor::session
