// Independent tasks run side by side as separate processes, each a fork of
// this one, at most `jobs` at a time: a task's answer (bytes) comes back over
// a pipe.  Meep keeps one simulation per process, so runs that share nothing
// go this way rather than as threads.  With jobs == 1 (or one task) every
// task runs here, in order.  A task that throws std::exception in its
// process has its message thrown here as std::runtime_error, after the
// other tasks have ended.  Under mpirun (the MPI build) no process forks:
// the tasks go to min(jobs, processes, tasks) groups of the MPI processes
// instead (Meep's divide_parallel_processes), each run split over its
// group, and every process receives every answer.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fullwave/run_schedule.h"

namespace qeldor::fullwave {

// The cores this process may run on.
int available_cores();

// Answers in the order of the tasks; jobs >= 1.
std::vector<std::string> run_side_by_side(std::size_t tasks, int jobs,
                                          const std::function<std::string(std::size_t)>& task);

// A pool of at most `jobs` processes for tasks that come while others run:
// each task a fork of this process, started when a process is free, the
// longest queued first (by the cost given: RunSchedule), its answer back over
// a pipe.  With jobs == 1 each task runs here, longest queued first, when the
// next answer is asked for.  Under mpirun nothing forks: the tasks queued
// when an answer is asked for go together to run_side_by_side's groups.  A
// task's error comes back as its answer's failure, so that the other tasks
// go on.  Processes still running when the pool ends are stopped.
class ProcessPool {
 public:
  explicit ProcessPool(int jobs);
  ProcessPool(const ProcessPool&) = delete;
  ProcessPool& operator=(const ProcessPool&) = delete;
  ~ProcessPool();

  // `id` names the task in its answer; ids of queued or running tasks differ.
  void add(std::size_t id, double cost, std::function<std::string()> task);

  struct Answer {
    std::size_t id = 0;
    std::string bytes;
    std::string failure;  // the task's error, empty if it answered
  };
  // Starts what the schedule says and waits for a task to end; busy() first.
  Answer next();

  bool busy() const;

 private:
  struct Child {
    int pid = -1;
    int fd = -1;
    std::size_t id = 0;
    std::string bytes;  // of the answer so far
  };
  void start(std::size_t id);
  int jobs_;
  RunSchedule schedule_;
  std::map<std::size_t, std::function<std::string()>> tasks_;  // queued
  std::vector<Child> running_;
  std::deque<Answer> ready_;  // answered, not yet handed out
};

}  // namespace qeldor::fullwave
