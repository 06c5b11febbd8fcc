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

#include "aperture/errors.h"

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

// The task's answer, its first byte saying whether it is one.
std::string answer_of(const std::function<std::string()>& task) {
  try {
    return ANSWER_OK + task();
  } catch (const std::exception& e) {
    return ANSWER_FAILED + std::string(e.what());
  }
}

ProcessPool::Answer answer_from(std::size_t id, const std::string& bytes) {
  ProcessPool::Answer a;
  a.id = id;
  if (bytes.empty()) {
    a.failure = "a run's process failed";
  } else if (bytes[0] == ANSWER_OK) {
    a.bytes = bytes.substr(1);
  } else {
    a.failure = bytes[0] == ANSWER_FAILED ? bytes.substr(1) : "a run's process answered garbled";
  }
  return a;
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
  if (!failure.empty()) throw RunFailed(failure);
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
  ProcessPool pool(jobs);
  for (std::size_t i = 0; i < tasks; ++i) {
    pool.add(
        i, [&seconds, i](int processes) { return seconds(i, processes); }, [&task, i] { return task(i); });
  }
  std::string failure;
  while (pool.busy()) {
    ProcessPool::Answer a = pool.next();
    if (!a.failure.empty() && failure.empty()) failure = a.failure;
    answers[a.id] = std::move(a.bytes);
  }
  if (!failure.empty()) throw RunFailed(failure);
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

void ProcessPool::add(std::size_t id, std::function<double(int)> seconds, std::function<std::string()> task) {
  schedule_.queue(id, seconds(1));
  queued_[id] = {std::move(seconds), std::move(task)};
}

bool ProcessPool::busy() const { return !ready_.empty() || schedule_.queued() || schedule_.running(); }

void ProcessPool::start(std::size_t id) {
  const Task task = std::move(queued_.at(id));
  queued_.erase(id);
  int fds[2];
  if (::pipe(fds) != 0) throw RunFailed(std::string("cannot make a pipe: ") + std::strerror(errno));
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw RunFailed(std::string("cannot start a process: ") + std::strerror(errno));
  if (pid == 0) {
    ::close(fds[0]);
    write_all(fds[1], answer_of(task.run));
    std::fflush(nullptr);
    _exit(0);
  }
  ::close(fds[1]);
  running_.push_back({pid, fds[0], id, ""});
}

void ProcessPool::run_queued() {
  std::vector<std::size_t> ids;  // longest first
  for (auto s = schedule_.starts(); !s.empty(); s = schedule_.starts()) {
    for (const RunSchedule::Start& st : s) ids.push_back(st.run), schedule_.ended(st.run);
  }
  const RunSeconds seconds = [&](std::size_t i, int processes) { return queued_.at(ids[i]).seconds(processes); };
  // Each answer carries its own failure, so that one task's error does not stop the others.
  const std::vector<std::string> answers =
      run_side_by_side(ids.size(), seconds, jobs_, [&](std::size_t i) { return answer_of(queued_.at(ids[i]).run); });
  for (std::size_t i = 0; i < ids.size(); ++i) {
    ready_.push_back(answer_from(ids[i], answers[i]));
    queued_.erase(ids[i]);
  }
}

ProcessPool::Answer ProcessPool::next() {
  if (ready_.empty() && (jobs_ == 1 || meep::count_processors() > 1)) run_queued();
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
      throw RunFailed(std::string("cannot wait for the runs: ") + std::strerror(errno));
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
      Answer a = answer_from(c.id, c.bytes);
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
