// Independent tasks run side by side as separate processes, each a fork of
// this one, at most `jobs` at a time, longest first by their estimated
// seconds: a task's answer (bytes) comes back over a pipe.  Meep keeps one
// simulation per process, so runs that share nothing go this way rather
// than as threads.  With jobs == 1 (or one task) every task runs here, in
// order.  Under mpirun (the MPI build) no process forks: the tasks go to at
// most `jobs` groups of the MPI processes (Meep's divide_parallel_processes),
// the groups and their tasks planned from the estimates (fullwave/schedule.h),
// each run split over its group, and every process receives every answer.
//
// A forked process ends with the one that made it, whatever ends that: it
// is killed when its parent dies (a parent-death signal), and a hang-up,
// interrupt, quit or terminate signal to the parent first kills and waits
// for every forked process, then takes its previous course.  Where fewer
// processes can be made than asked for, the tasks go on in those that
// were, or here when none was, and the progress stream is told.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "aperture/errors.h"
#include "fullwave/schedule.h"

namespace qeldor::fullwave {

// The most processes a pool runs at once.
inline constexpr int MAX_PROCESSES = 256;

// The cores this process may run on; under mpirun, the MPI processes.
int available_cores();

// A task that failed: its index (or pool id) and why, as its message.
struct TaskFailed : RunFailed {
  TaskFailed(std::size_t task, const std::string& why) : RunFailed(why), task(task) {}
  std::size_t task;
};

// Answers in the order of the tasks; jobs >= 1.  The first task to fail
// ends the others at once and is thrown as TaskFailed.  Under mpirun the
// plan of the groups is said on `progress`, if given.
std::vector<std::string> run_side_by_side(std::size_t tasks, const RunSeconds& seconds, int jobs,
                                          const std::function<std::string(std::size_t)>& task,
                                          std::ostream* progress = nullptr);

// Under mpirun, how run_side_by_side shares out the tasks among the MPI
// processes (one group of all for one job or one task), and the line that
// says so with their last end estimated (empty when not under mpirun).
GroupPlan mpi_plan(std::size_t tasks, const RunSeconds& seconds, int jobs);
std::string mpi_plan_line(std::size_t tasks, const RunSeconds& seconds, int jobs);

// A pool of at most `jobs` processes for tasks that arrive while others run:
// each task a fork of this process, started when a process is free, the
// longest queued first (RunSchedule, by its seconds on one process), its
// answer back over a pipe.  With jobs == 1 the queued tasks run here, longest
// first, when the next answer is asked for.  Under mpirun nothing forks: the
// tasks queued when an answer is asked for go together to
// run_side_by_side's groups.  A task's error, or the end of its process
// without an answer, comes back as its answer's failure, so that the other
// tasks go on.  Processes still running when the pool ends, or whose tasks
// are cancelled, are killed and waited for.  Fewer processes than `jobs`
// made are said on `progress`, if given.
class ProcessPool {
 public:
  explicit ProcessPool(int jobs, std::ostream* progress = nullptr);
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

  // The processes that run the tasks: `jobs`, or fewer where fewer could be made.
  int processes() const;

  // The task is dropped: not started if queued, killed if running, its
  // answer not handed out if it has one.
  void cancel(std::size_t id);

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
  // Kills the process and waits for it.
  void stop(const Child& c);
  // Every queued task at once, here or in the MPI groups.
  void run_queued();
  // Fewer processes made than asked for.
  void say_fewer();
  int jobs_;
  RunSchedule schedule_;
  std::ostream* progress_;
  int said_workers_;       // the processes last said to run the tasks
  bool handlers_ = false;  // this pool installed the ending signals' handler
  bool here_ = false;      // not one process could be made: the tasks run here
  std::string fewer_why_;  // why the last process could not be made
  std::map<std::size_t, Task> queued_;
  std::vector<Child> running_;
  std::deque<Answer> ready_;  // answered, not yet handed out
};

}  // namespace qeldor::fullwave
