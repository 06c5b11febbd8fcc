// Which queued run a pool of workers starts next, and on which worker.
// Whenever a worker is free it takes the queued run of the largest cost (its
// expected time), of equal costs the one queued first, and the free worker of
// the lowest number takes it.  Longest first keeps the longest run of a batch
// from starting last and ending alone while the other workers idle.  The
// schedule only decides; the caller runs the runs and says when each ends.
#pragma once

#include <cstddef>
#include <vector>

namespace qeldor::fullwave {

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

  bool queued() const { return !waiting_.empty(); }
  bool running() const;

 private:
  struct Waiting {
    std::size_t run = 0;
    double cost = 0;
  };
  std::vector<Waiting> waiting_;  // in the order queued
  std::vector<long> on_worker_;   // the run on each worker, or -1
};

}  // namespace qeldor::fullwave
