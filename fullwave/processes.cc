#include "fullwave/processes.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <stdexcept>

#include <meep.hpp>

namespace qeldor::fullwave {

namespace {

// The first byte of an answer: the task's bytes follow, or its error message.
constexpr char ANSWER_OK = 'k';
constexpr char ANSWER_FAILED = 'x';
constexpr int CHILD_FAILED = 3;

struct Child {
  pid_t pid = -1;
  int fd = -1;
  std::size_t task = 0;
  std::string bytes;
};

void write_all(int fd, const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(CHILD_FAILED);
    done += static_cast<std::size_t>(n);
  }
}

Child start(std::size_t task, const std::function<std::string(std::size_t)>& run) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error(std::string("cannot start a process: ") + std::strerror(errno));
  if (pid == 0) {
    ::close(fds[0]);
    std::string answer;
    try {
      answer = ANSWER_OK + run(task);
    } catch (const std::exception& e) {
      answer = ANSWER_FAILED + std::string(e.what());
    }
    write_all(fds[1], answer);
    std::fflush(nullptr);
    _exit(0);
  }
  ::close(fds[1]);
  Child c;
  c.pid = pid;
  c.fd = fds[0];
  c.task = task;
  return c;
}

// Reads what is there; true at the end of the child's answer.
bool drain(Child& c) {
  char buffer[65536];
  const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) return false;
  if (n > 0) {
    c.bytes.append(buffer, static_cast<std::size_t>(n));
    return false;
  }
  return true;
}

// The reason a child's answer is not one, or empty.
std::string finish(Child& c) {
  ::close(c.fd);
  int status = 0;
  while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) return "a run's process ended by signal " + std::to_string(WTERMSIG(status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || c.bytes.empty()) return "a run's process failed";
  if (c.bytes[0] == ANSWER_FAILED) return c.bytes.substr(1);
  if (c.bytes[0] != ANSWER_OK) return "a run's process answered garbled";
  return "";
}

// Under mpirun: the tasks shared out among `groups` groups of the MPI
// processes (Meep's divide_parallel_processes), task i to group i mod
// groups, each run split over its group's processes; then every answer
// broadcast from its group's first process to all, so that every process
// goes on with every answer.
std::vector<std::string> run_in_groups(std::size_t tasks, int groups,
                                       const std::function<std::string(std::size_t)>& task) {
  std::vector<std::string> answers(tasks);
  std::vector<std::size_t> first(static_cast<std::size_t>(groups), 0);  // global rank of each group's first
  const int group = meep::divide_parallel_processes(groups);
  if (meep::am_master()) first[static_cast<std::size_t>(group)] = static_cast<std::size_t>(meep::my_global_rank());
  std::string failure;
  for (std::size_t i = static_cast<std::size_t>(group); i < tasks; i += static_cast<std::size_t>(groups)) {
    try {
      answers[i] = ANSWER_OK + task(i);
    } catch (const std::exception& e) {
      answers[i] = ANSWER_FAILED + std::string(e.what());
    }
  }
  meep::end_divide_parallel();
  std::vector<std::size_t> ranks(first.size());
  meep::sum_to_all(first.data(), ranks.data(), static_cast<int>(first.size()));
  for (std::size_t i = 0; i < tasks; ++i) {
    const int from = static_cast<int>(ranks[i % static_cast<std::size_t>(groups)]);
    std::size_t size = answers[i].size();
    meep::broadcast(from, &size, 1);
    answers[i].resize(size);
    meep::broadcast(from, answers[i].data(), static_cast<int>(size));
    if (answers[i].empty() || answers[i][0] != ANSWER_OK) {
      if (failure.empty()) failure = answers[i].empty() ? "a run's group failed" : answers[i].substr(1);
    } else {
      answers[i].erase(0, 1);
    }
  }
  if (!failure.empty()) throw std::runtime_error(failure);
  return answers;
}

}  // namespace

int available_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

std::vector<std::string> run_side_by_side(std::size_t tasks, int jobs,
                                          const std::function<std::string(std::size_t)>& task) {
  std::vector<std::string> answers(tasks);
  if (jobs <= 1 || tasks <= 1) {
    for (std::size_t i = 0; i < tasks; ++i) answers[i] = task(i);
    return answers;
  }
  if (meep::count_processors() > 1) {
    const int groups = std::min({jobs, meep::count_processors(), static_cast<int>(tasks)});
    return run_in_groups(tasks, groups, task);
  }
  std::vector<Child> running;
  std::size_t next = 0;
  std::string failure;
  while (next < tasks || !running.empty()) {
    while (failure.empty() && next < tasks && running.size() < static_cast<std::size_t>(jobs)) {
      running.push_back(start(next++, task));
    }
    if (!failure.empty()) next = tasks;
    std::vector<pollfd> fds;
    for (const Child& c : running) fds.push_back({c.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
      throw std::runtime_error(std::string("cannot wait for the runs: ") + std::strerror(errno));
    }
    for (std::size_t i = running.size(); i-- > 0;) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      if (!drain(running[i])) continue;
      const std::string why = finish(running[i]);
      if (!why.empty() && failure.empty()) failure = why;
      if (why.empty()) answers[running[i].task] = running[i].bytes.substr(1);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (!failure.empty()) throw std::runtime_error(failure);
  return answers;
}

}  // namespace qeldor::fullwave
