/*
 * Two ways of ordering runs by estimated cost. The planning functions are stateless: plan_groups
 * builds one greedy plan per group count and keeps the one with the smallest makespan. RunSchedule
 * instead keeps state between calls: a run moves from waiting_ to a slot of on_worker_ in
 * starts(), and leaves the slot through ended(), give_back() or cancel(). The caller must report
 * each end, since a slot is not reused until then.
 */
#include "fullwave/schedule.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace qeldor::fullwave {

std::vector<std::size_t> longest_first(std::size_t runs, const RunSeconds& seconds) {
  std::vector<double> alone(runs);
  for (std::size_t i = 0; i < runs; ++i) alone[i] = seconds(i, 1);
  std::vector<std::size_t> order(runs);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) { return alone[i] > alone[j]; });
  return order;
}

std::vector<int> group_sizes(int processes, int groups) {
  std::vector<int> sizes(static_cast<std::size_t>(groups), 0);
  // The integer division rounds down: 4 processes in 3 groups send ranks 0 to 3 to groups 0, 0, 1,
  // 2, so the sizes are 2, 1, 1. No group is empty while groups <= processes.
  for (int r = 0; r < processes; ++r) ++sizes[static_cast<std::size_t>(r * groups / processes)];
  return sizes;
}

namespace {

// Each run, longest first, to the group where it would end first (of equal
// ends, the first such group).
GroupPlan plan_for(std::size_t runs, const RunSeconds& seconds, const std::vector<int>& sizes) {
  GroupPlan plan;
  plan.groups = static_cast<int>(sizes.size());
  plan.group_of.assign(runs, 0);
  std::vector<double> ends(sizes.size(), 0);
  for (std::size_t i : longest_first(runs, seconds)) {
    std::size_t best = 0;
    for (std::size_t g = 1; g < sizes.size(); ++g) {
      // Compares ends, not loads: with groups of 2, 1, 1 where the first is busy until 7.2, a run
      // of 5.0 s on two processes or 7.2 s on one would end at 12.2 or 7.2, so it goes to the
      // second.
      if (ends[g] + seconds(i, sizes[g]) < ends[best] + seconds(i, sizes[best])) best = g;
    }
    ends[best] += seconds(i, sizes[best]);
    plan.group_of[i] = static_cast<int>(best);
  }
  plan.makespan = *std::max_element(ends.begin(), ends.end());
  return plan;
}

}  // namespace

GroupPlan plan_groups(std::size_t runs, const RunSeconds& seconds, int processes, int max_groups) {
  // The outer max keeps one group even when there are no runs.
  const int most = std::max(1, std::min({max_groups, processes, static_cast<int>(runs)}));
  GroupPlan best = plan_for(runs, seconds, group_sizes(processes, 1));
  for (int n = 2; n <= most; ++n) {
    GroupPlan p = plan_for(runs, seconds, group_sizes(processes, n));
    if (p.makespan <= best.makespan) best = std::move(p);
  }
  return best;
}

RunSchedule::RunSchedule(int workers) : on_worker_(static_cast<std::size_t>(std::max(1, workers)), FREE) {}

void RunSchedule::queue(std::size_t run, double cost) { waiting_.push_back({run, cost}); }

std::vector<RunSchedule::Start> RunSchedule::starts() {
  std::vector<Start> out;
  for (std::size_t w = 0; w < on_worker_.size() && !waiting_.empty(); ++w) {
    if (on_worker_[w] != FREE) continue;
    // The first of the largest cost: max_element keeps the first of equals.
    const auto longest = std::max_element(waiting_.begin(), waiting_.end(),
                                          [](const Waiting& x, const Waiting& y) { return x.cost < y.cost; });
    // The run is copied out before the erase, which invalidates longest.
    on_worker_[w] = static_cast<long>(longest->run);
    out.push_back({longest->run, static_cast<int>(w)});
    waiting_.erase(longest);
  }
  return out;
}

void RunSchedule::ended(std::size_t run) {
  const auto w = std::find(on_worker_.begin(), on_worker_.end(), static_cast<long>(run));
  if (w == on_worker_.end()) throw std::logic_error("a run ended that was not running");
  *w = FREE;
}

void RunSchedule::give_back(std::size_t run, double cost) {
  const auto w = std::find(on_worker_.begin(), on_worker_.end(), static_cast<long>(run));
  if (w == on_worker_.end()) throw std::logic_error("a run given back that was not running");
  // Both checks come before any change, so a throw leaves the schedule as it was.
  if (workers() == 1) throw std::logic_error("the last worker cannot retire");
  *w = RETIRED;
  // At the front, because starts() takes the first of equal costs.
  waiting_.insert(waiting_.begin(), {run, cost});
}

void RunSchedule::cancel(std::size_t run) {
  const auto q = std::find_if(waiting_.begin(), waiting_.end(), [run](const Waiting& w) { return w.run == run; });
  if (q != waiting_.end()) {
    waiting_.erase(q);
  } else {
    // Throws if the run is neither queued nor running.
    ended(run);
  }
}

int RunSchedule::workers() const {
  return static_cast<int>(std::count_if(on_worker_.begin(), on_worker_.end(), [](long r) { return r != RETIRED; }));
}

bool RunSchedule::running() const {
  // Run numbers are non-negative and both markers negative, so the sign tells them apart.
  return std::any_of(on_worker_.begin(), on_worker_.end(), [](long r) { return r >= 0; });
}

}  // namespace qeldor::fullwave
