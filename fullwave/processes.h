// Independent tasks run side by side as separate processes, each a fork of
// this one, at most `jobs` at a time, longest first by their estimated
// seconds: a task's answer (bytes) comes back over a pipe.  Meep keeps one
// simulation per process, so runs that share nothing go this way rather
// than as threads.  With jobs == 1 (or one task) every task runs here, in
// order.  A task that throws std::exception in its process has its message
// thrown here as RunFailed (aperture/errors.h), after the other tasks have ended.
// Under mpirun (the MPI build) no process forks: the tasks go to at most
// `jobs` groups of the MPI processes (Meep's divide_parallel_processes),
// the groups and their tasks planned from the estimates (fullwave/schedule.h),
// each run split over its group, and every process receives every answer.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fullwave/schedule.h"

namespace qeldor::fullwave {

// The cores this process may run on; under mpirun, the MPI processes.
int available_cores();

// Answers in the order of the tasks; jobs >= 1.  Under mpirun the plan of
// the groups is said on `progress`, if given.
std::vector<std::string> run_side_by_side(std::size_t tasks, const RunSeconds& seconds, int jobs,
                                          const std::function<std::string(std::size_t)>& task,
                                          std::ostream* progress = nullptr);

// A pool of at most `jobs` processes for tasks that arrive while others run:
// each task a fork of this process, started when a process is free, the
// longest queued first (RunSchedule, by its seconds on one process), its
// answer back over a pipe.  With jobs == 1 the queued tasks run here, longest
// first, when the next answer is asked for.  Under mpirun nothing forks: the
// tasks queued when an answer is asked for go together to
// run_side_by_side's groups.  A task's error comes back as its answer's
// failure, so that the other tasks go on.  Processes still running when the
// pool ends are stopped.
class ProcessPool {
 public:
  explicit ProcessPool(int jobs);
  ProcessPool(const ProcessPool&) = delete;
  ProcessPool& operator=(const ProcessPool&) = delete;
  ~ProcessPool();

  // `id` names the task in its answer; ids of queued or running tasks differ.
  // `seconds`: its estimated time on a group of so many processes.
  void add(std::size_t id, std::function<double(int processes)> seconds, std::function<std::string()> task);

  struct Answer {
    std::size_t id = 0;
    std::string bytes;
    std::string failure;  // the task's error, empty if it answered
  };
  // Starts what the schedule says and waits for a task to end; busy() first.
  Answer next();

  bool busy() const;

 private:
  struct Task {
    std::function<double(int)> seconds;
    std::function<std::string()> run;
  };
  struct Child {
    int pid = -1;
    int fd = -1;
    std::size_t id = 0;
    std::string bytes;  // of the answer so far
  };
  void start(std::size_t id);
  // Every queued task at once, here or in the MPI groups.
  void run_queued();
  int jobs_;
  RunSchedule schedule_;
  std::map<std::size_t, Task> queued_;
  std::vector<Child> running_;
  std::deque<Answer> ready_;  // answered, not yet handed out
};

}  // namespace qeldor::fullwave
