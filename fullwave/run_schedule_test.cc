// The pool's order: runs whose costs are their times, played through on a
// clock, against the order and the workers worked out by hand.
#include "fullwave/run_schedule.h"

#include <gtest/gtest.h>

#include <map>

namespace qeldor::fullwave {
namespace {

struct Run {
  double cost;
  int after;  // queued when this run ends; -1: at the start
};

struct Case {
  const char* what;
  int workers;
  std::vector<Run> runs;
  std::vector<std::size_t> order;  // of the starts
  std::vector<int> worker;         // of each run
  double end;                      // when the last run ends
};

TEST(RunSchedule, TakesTheLongestQueuedRunOntoTheLowestFreeWorker) {
  const Case cases[] = {
      // t = 0: runs 1 (4) and 3 (3) start; 3 ends at 3, run 2 follows on
      // worker 1 until 5; 1 ends at 4, run 0 follows on worker 0 until 5.
      // In the order queued they would end at 6.
      {"longest first", 2, {{1, -1}, {4, -1}, {2, -1}, {3, -1}}, {1, 3, 2, 0}, {0, 0, 1, 1}, 5},
      {"equal costs in the order queued", 3, {{2, -1}, {2, -1}, {2, -1}, {2, -1}}, {0, 1, 2, 3}, {0, 1, 2, 0}, 4},
      // Runs 2 and 3 come when run 1 ends at 1 (a check's next horn): worker 1
      // takes the longer, 3, until 6; run 0 ends at 3 and worker 0 takes 2.
      {"queued as runs end", 2, {{3, -1}, {1, -1}, {1, 1}, {5, 1}}, {0, 1, 3, 2}, {0, 1, 0, 1}, 6},
      {"more workers than runs", 4, {{1, -1}, {2, -1}}, {1, 0}, {1, 0}, 2},
      {"one worker", 1, {{1, -1}, {3, -1}, {2, 1}}, {1, 2, 0}, {0, 0, 0}, 6},
  };
  for (const Case& c : cases) {
    RunSchedule s(c.workers);
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
      if (c.runs[i].after < 0) s.queue(i, c.runs[i].cost);
    }
    std::vector<std::size_t> order;
    std::vector<int> worker(c.runs.size(), -1);
    std::map<std::size_t, double> ends;  // of the running runs
    double now = 0;
    while (true) {
      for (const RunSchedule::Start& st : s.starts()) {
        order.push_back(st.run);
        worker[st.run] = st.worker;
        ends[st.run] = now + c.runs[st.run].cost;
      }
      if (ends.empty()) break;
      auto first = ends.begin();
      for (auto e = ends.begin(); e != ends.end(); ++e) {
        if (e->second < first->second) first = e;
      }
      now = first->second;
      const std::size_t done = first->first;
      ends.erase(first);
      s.ended(done);
      for (std::size_t i = 0; i < c.runs.size(); ++i) {
        if (c.runs[i].after == static_cast<int>(done)) s.queue(i, c.runs[i].cost);
      }
    }
    EXPECT_EQ(order, c.order) << c.what;
    EXPECT_EQ(worker, c.worker) << c.what;
    EXPECT_EQ(now, c.end) << c.what;
    EXPECT_FALSE(s.queued() || s.running()) << c.what;
  }
}

TEST(RunSchedule, ARunThatIsNotRunningCannotEnd) {
  RunSchedule s(2);
  s.queue(7, 1);
  EXPECT_THROW(s.ended(7), std::logic_error);
  s.starts();
  s.ended(7);
  EXPECT_THROW(s.ended(7), std::logic_error);
}

}  // namespace
}  // namespace qeldor::fullwave
