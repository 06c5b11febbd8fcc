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

void write_all(int fd, const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(CHILD_FAILED);
    done += static_cast<std::size_t>(n);
  }
}

// The task's answer with its first byte saying whether it is one.
std::string answer_of(const std::function<std::string()>& task) {
  try {
    return ANSWER_OK + task();
  } catch (const std::exception& e) {
    return ANSWER_FAILED + std::string(e.what());
  }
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
  // Forked: equal costs, so the tasks start in their order.
  ProcessPool pool(jobs);
  for (std::size_t i = 0; i < tasks; ++i) pool.add(i, 1, [&task, i] { return task(i); });
  std::string failure;
  while (pool.busy()) {
    ProcessPool::Answer a = pool.next();
    if (!a.failure.empty() && failure.empty()) failure = a.failure;
    answers[a.id] = std::move(a.bytes);
  }
  if (!failure.empty()) throw std::runtime_error(failure);
  return answers;
}

ProcessPool::ProcessPool(int jobs) : jobs_(std::max(1, jobs)), schedule_(jobs_) {}

ProcessPool::~ProcessPool() {
  for (Child& c : running_) {
    ::kill(c.pid, SIGKILL);
    ::close(c.fd);
    while (::waitpid(c.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

void ProcessPool::add(std::size_t id, double cost, std::function<std::string()> task) {
  tasks_[id] = std::move(task);
  schedule_.queue(id, cost);
}

bool ProcessPool::busy() const { return !ready_.empty() || schedule_.queued() || schedule_.running(); }

void ProcessPool::start(std::size_t id) {
  const std::function<std::string()> task = std::move(tasks_.at(id));
  tasks_.erase(id);
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error(std::string("cannot start a process: ") + std::strerror(errno));
  if (pid == 0) {
    ::close(fds[0]);
    write_all(fds[1], answer_of(task));
    std::fflush(nullptr);
    _exit(0);
  }
  ::close(fds[1]);
  running_.push_back({pid, fds[0], id, ""});
}

ProcessPool::Answer ProcessPool::next() {
  auto answer = [](std::size_t id, const std::string& bytes) {
    Answer a;
    a.id = id;
    if (bytes.empty()) {
      a.failure = "a run's process failed";
    } else if (bytes[0] == ANSWER_OK) {
      a.bytes = bytes.substr(1);
    } else {
      a.failure = bytes[0] == ANSWER_FAILED ? bytes.substr(1) : "a run's process answered garbled";
    }
    return a;
  };
  if (ready_.empty() && (jobs_ == 1 || meep::count_processors() > 1)) {
    // Here: every queued task, longest first, run in this process (one job)
    // or shared out among the groups of the MPI processes.
    std::vector<std::size_t> ids;
    for (std::vector<RunSchedule::Start> s = schedule_.starts(); !s.empty(); s = schedule_.starts()) {
      for (const RunSchedule::Start& st : s) ids.push_back(st.run), schedule_.ended(st.run);
    }
    const std::vector<std::string> bytes = run_side_by_side(ids.size(), jobs_, [&](std::size_t i) {
      return answer_of(tasks_.at(ids[i]));
    });
    for (std::size_t i = 0; i < ids.size(); ++i) ready_.push_back(answer(ids[i], bytes[i])), tasks_.erase(ids[i]);
  }
  if (!ready_.empty()) {
    Answer a = std::move(ready_.front());
    ready_.pop_front();
    return a;
  }
  for (const RunSchedule::Start& st : schedule_.starts()) start(st.run);
  while (true) {
    std::vector<pollfd> fds;
    for (const Child& c : running_) fds.push_back({c.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
      throw std::runtime_error(std::string("cannot wait for the runs: ") + std::strerror(errno));
    }
    for (std::size_t i = 0; i < running_.size(); ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Child& c = running_[i];
      char buffer[65536];
      const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        c.bytes.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      // The end of the child's answer.
      ::close(c.fd);
      int status = 0;
      while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
      }
      Answer a = answer(c.id, c.bytes);
      if (WIFSIGNALED(status)) {
        a.failure = "a run's process ended by signal " + std::to_string(WTERMSIG(status));
      } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        a.failure = "a run's process failed";
      }
      schedule_.ended(c.id);
      running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
      return a;
    }
  }
}

}  // namespace qeldor::fullwave
