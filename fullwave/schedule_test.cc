#include "fullwave/schedule.h"

#include <gtest/gtest.h>

#include <map>

namespace qeldor::fullwave {
namespace {

// Seconds of each run on 1, 2 and 4 processes: the four runs of a check of
// the 2 x 10 in horn at 10 GHz at 18, 24, 30 and 36 cells per wavelength,
// once each, as measured under mpirun.  The finest run is faster than
// linear on two processes (its grid no longer fits one core's cache), the
// coarse ones gain little from a split.
const std::vector<std::map<int, double>> DEFAULT_CHECK = {
    {{1, 2.3}, {2, 2.1}, {4, 1.4}},
    {{1, 3.7}, {2, 2.9}, {4, 2.3}},
    {{1, 7.2}, {2, 5.0}, {4, 3.2}},
    {{1, 17.9}, {2, 7.2}, {4, 5.0}},
};
const RunSeconds MEASURED = [](std::size_t run, int k) { return DEFAULT_CHECK[run].at(k); };

// Costs on one process that split perfectly, or not at all.
RunSeconds split(std::vector<double> alone) {
  return [alone](std::size_t run, int k) { return alone[run] / k; };
}
RunSeconds unsplit(std::vector<double> alone) {
  return [alone](std::size_t run, int) { return alone[run]; };
}

TEST(Schedule, LongestFirstKeepsTheOrderOfEqualCosts) {
  EXPECT_EQ(longest_first(4, MEASURED), (std::vector<std::size_t>{3, 2, 1, 0}));
  EXPECT_EQ(longest_first(4, unsplit({1, 2, 1, 2})), (std::vector<std::size_t>{1, 3, 0, 2}));
}

TEST(Schedule, RankRGoesToGroupRTimesNOverP) {
  struct Case {
    int processes, groups;
    std::vector<int> sizes;
  };
  const Case cases[] = {
      {4, 1, {4}},
      {4, 2, {2, 2}},
      {4, 3, {2, 1, 1}},
      {4, 4, {1, 1, 1, 1}},
      {8, 5, {2, 2, 1, 2, 1}},  // ranks 0..7 -> 0 0 1 1 2 3 3 4
      {3, 2, {2, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(group_sizes(c.processes, c.groups), c.sizes) << c.processes << "/" << c.groups;
}

TEST(Schedule, PlanHasTheLeastMakespan) {
  // Makespans worked by hand for every n; the plan's is the least.
  struct Case {
    const char* what;
    std::size_t runs;
    RunSeconds seconds;
    int processes, max_groups;
    int groups;
    std::vector<int> group_of;
    double makespan;
  };
  const Case cases[] = {
      // n = 1: 1.4 + 2.3 + 3.2 + 5.0 = 11.9; n = 2: 36 and 18 on one pair
      // (9.3), 30 and 24 on the other (7.9); n = 3, groups of 2, 1, 1: the 36
      // on two (7.2), the 30 on one (7.2), 24 and 18 on the last (6.0);
      // n = 4: 17.9.
      {"default check", 4, MEASURED, 4, 4, 3, {2, 2, 1, 0}, 7.2},
      {"default check, at most two groups", 4, MEASURED, 4, 2, 2, {0, 1, 1, 0}, 9.3},
      {"processes alone, one run after another", 4, MEASURED, 4, 1, 1, {0, 0, 0, 0}, 11.9},
      // n = 1: 20 / 4 = 5; n = 2: 8 + 2 and 6 + 4 on pairs, 5 each; n = 3: 6
      // (the 6 alone); n = 4: 8.  Equal ends: the more groups.
      {"perfect split", 4, split({2, 4, 6, 8}), 4, 4, 2, {0, 1, 1, 0}, 5},
      // Five rows of unknown cost spread over the four processes one each.
      {"no gain from a split", 5, unsplit({1, 1, 1, 1, 1}), 4, 4, 4, {0, 1, 2, 3, 0}, 2},
      {"one run", 1, split({5}), 4, 4, 1, {0}, 1.25},
      {"no more groups than processes", 3, unsplit({1, 1, 1}), 2, 8, 2, {0, 1, 0}, 2},
  };
  for (const Case& c : cases) {
    const GroupPlan p = plan_groups(c.runs, c.seconds, c.processes, c.max_groups);
    EXPECT_EQ(p.groups, c.groups) << c.what;
    EXPECT_EQ(p.group_of, c.group_of) << c.what;
    EXPECT_NEAR(p.makespan, c.makespan, 1e-12) << c.what;
  }
}

// The forked processes' order: runs whose costs are their times, played
// through on a clock, against the order and the processes worked out by hand.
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

TEST(RunSchedule, ARunGivenBackGoesFirstOnTheWorkersLeftAndACancelledRunNever) {
  RunSchedule s(3);
  s.queue(0, 5), s.queue(1, 5), s.queue(2, 5), s.queue(3, 5), s.queue(4, 1);
  EXPECT_EQ(s.starts().size(), 3u);  // 0, 1, 2
  s.give_back(2, 5);                 // its worker, 2, could not be made
  EXPECT_EQ(s.workers(), 2);
  s.cancel(4);
  s.ended(0);
  const std::vector<RunSchedule::Start> next = s.starts();
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].run, 2u);  // before 3, of the same cost
  EXPECT_EQ(next[0].worker, 0);
  s.ended(1), s.ended(2);
  EXPECT_EQ(s.starts().front().run, 3u);
  s.cancel(3);
  EXPECT_FALSE(s.queued() || s.running());
  EXPECT_THROW(s.give_back(7, 1), std::logic_error);
  RunSchedule one(1);
  one.queue(0, 1);
  one.starts();
  EXPECT_THROW(one.give_back(0, 1), std::logic_error);  // the last worker stays
}

}  // namespace
}  // namespace qeldor::fullwave
