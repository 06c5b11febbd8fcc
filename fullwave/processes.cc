#include "fullwave/processes.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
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

// Under mpirun: the tasks shared out among the plan's groups of the MPI
// processes (Meep's divide_parallel_processes), each group's tasks longest
// first, each run split over its group's processes; then every answer
// broadcast from its group's first process to all, so that every process
// goes on with every answer.
std::vector<std::string> run_in_groups(std::size_t tasks, const RunSeconds& seconds, const GroupPlan& plan,
                                       const std::function<std::string(std::size_t)>& task) {
  std::vector<std::string> answers(tasks);
  std::vector<std::size_t> first(static_cast<std::size_t>(plan.groups), 0);  // global rank of each group's first
  const int group = meep::divide_parallel_processes(plan.groups);
  if (meep::am_master()) first[static_cast<std::size_t>(group)] = static_cast<std::size_t>(meep::my_global_rank());
  std::string failure;
  for (std::size_t i : longest_first(tasks, seconds)) {
    if (plan.group_of[i] != group) continue;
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
    const int from = static_cast<int>(ranks[static_cast<std::size_t>(plan.group_of[i])]);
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

std::string plan_text(std::size_t tasks, const GroupPlan& plan) {
  std::string sizes;
  for (int size : group_sizes(meep::count_processors(), plan.groups)) {
    sizes += (sizes.empty() ? "" : ", ") + std::to_string(size);
  }
  return "fullwave: " + std::to_string(tasks) + " runs in " + std::to_string(plan.groups) +
         " groups of MPI processes (" + sizes + "), the last to end in about " +
         std::to_string(static_cast<long>(std::lround(plan.makespan))) + " s\n";
}

}  // namespace

int available_cores() {
  if (meep::count_processors() > 1) return meep::count_processors();
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

std::vector<std::string> run_side_by_side(std::size_t tasks, const RunSeconds& seconds, int jobs,
                                          const std::function<std::string(std::size_t)>& task,
                                          std::ostream* progress) {
  std::vector<std::string> answers(tasks);
  const bool mpi = meep::count_processors() > 1;
  const GroupPlan plan = mpi ? plan_groups(tasks, seconds, meep::count_processors(), jobs) : GroupPlan{};
  if (jobs <= 1 || tasks <= 1 || (mpi && plan.groups == 1)) {
    for (std::size_t i = 0; i < tasks; ++i) answers[i] = task(i);
    return answers;
  }
  if (mpi) {
    if (progress && meep::am_master()) *progress << plan_text(tasks, plan) << std::flush;
    return run_in_groups(tasks, seconds, plan, task);
  }
  const std::vector<std::size_t> order = longest_first(tasks, seconds);
  std::vector<Child> running;
  std::size_t next = 0;
  std::string failure;
  while (next < tasks || !running.empty()) {
    while (failure.empty() && next < tasks && running.size() < static_cast<std::size_t>(jobs)) {
      running.push_back(start(order[next++], task));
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
