// Independent runs of estimated cost shared out among processes so that the
// last of them ends as early as the estimates say.  Forked processes take
// the runs longest first, each the next run as it ends one.  MPI processes
// split into groups by rank, rank r of P in group r * n / P (the one split
// Meep offers), so n alone sets the groups' sizes, P / n rounded up or down;
// each run goes whole to one group and is split over its processes.  The
// plan tries every n, gives the runs longest first each to the group that
// would end it first, and keeps the n whose last group ends first (of equal
// ends, the most groups).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace qeldor::fullwave {

// The estimated seconds of a run on a group of so many processes.
using RunSeconds = std::function<double(std::size_t run, int processes)>;

// The runs, longest on one process first (equal ones in their order).
std::vector<std::size_t> longest_first(std::size_t runs, const RunSeconds& seconds);

// The processes in each group when P processes split into n groups by rank.
std::vector<int> group_sizes(int processes, int groups);

struct GroupPlan {
  int groups = 1;             // n
  std::vector<int> group_of;  // per run
  double makespan = 0;        // estimated seconds until the last group ends
};

// The plan for `processes` processes in at most `max_groups` groups, and no
// more groups than runs.
GroupPlan plan_groups(std::size_t runs, const RunSeconds& seconds, int processes, int max_groups);

// The forked processes' order for runs that arrive while others run (a
// design's): whenever a process is free it takes the queued run of the
// largest cost, of equal costs the one queued first, and the free process of
// the lowest number takes it.  The schedule only decides; the caller runs
// the runs and says when each ends.
class RunSchedule {
 public:
  explicit RunSchedule(int workers);

  void queue(std::size_t run, double cost);

  struct Start {
    std::size_t run = 0;
    int worker = 0;
  };
  // The runs to start now, one for each free worker while runs are queued.
  std::vector<Start> starts();

  // The run has ended: its worker is free.
  void ended(std::size_t run);

  // The run could not start on the worker given it (that process could not
  // be made): it is queued again, first among the runs of its cost, and that
  // worker takes no more runs; the last worker cannot retire.
  void give_back(std::size_t run, double cost);

  // A queued run is dropped; a running one ends.
  void cancel(std::size_t run);

  bool queued() const { return !waiting_.empty(); }
  bool running() const;
  // The workers that still take runs.
  int workers() const;

 private:
  struct Waiting {
    std::size_t run = 0;
    double cost = 0;
  };
  std::vector<Waiting> waiting_;  // in the order queued
  std::vector<long> on_worker_;   // the run on each worker, FREE or RETIRED
  static constexpr long FREE = -1;
  static constexpr long RETIRED = -2;
};

}  // namespace qeldor::fullwave
