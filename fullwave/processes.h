// Independent tasks run side by side as separate processes, each a fork of
// this one, at most `jobs` at a time, longest first by their estimated
// seconds: a task's answer (bytes) comes back over a pipe.  Meep keeps one
// simulation per process, so runs that share nothing go this way rather
// than as threads.  With jobs == 1 (or one task) every task runs here, in
// order.  A task that throws std::exception in its process has its message
// thrown here as std::runtime_error, after the other tasks have ended.
// Under mpirun (the MPI build) no process forks: the tasks go to at most
// `jobs` groups of the MPI processes (Meep's divide_parallel_processes),
// the groups and their tasks planned from the estimates (fullwave/schedule.h),
// each run split over its group, and every process receives every answer.
#pragma once

#include <functional>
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

}  // namespace qeldor::fullwave
