/*
 * Keeps a list of waiting runs and a slot for each worker: starts() moves runs from the list into
 * free slots, and ended() must be told of each one to free its slot again.
 */
#include "fullwave/run_schedule.h"

#include <algorithm>
#include <stdexcept>

namespace qeldor::fullwave {

// At least one worker, or a queued run would never start.
RunSchedule::RunSchedule(int workers) : on_worker_(static_cast<std::size_t>(std::max(1, workers)), -1) {}

void RunSchedule::queue(std::size_t run, double cost) { waiting_.push_back({run, cost}); }

std::vector<RunSchedule::Start> RunSchedule::starts() {
  std::vector<Start> out;
  for (std::size_t w = 0; w < on_worker_.size() && !waiting_.empty(); ++w) {
    if (on_worker_[w] >= 0) continue;
    // The first of the largest cost: max_element keeps the first of equals.
    const auto longest = std::max_element(waiting_.begin(), waiting_.end(),
                                          [](const Waiting& x, const Waiting& y) { return x.cost < y.cost; });
    on_worker_[w] = static_cast<long>(longest->run);
    out.push_back({longest->run, static_cast<int>(w)});
    // Erasing keeps the rest in the order queued, on which the choice among equal costs depends.
    waiting_.erase(longest);
  }
  return out;
}

void RunSchedule::ended(std::size_t run) {
  const auto w = std::find(on_worker_.begin(), on_worker_.end(), static_cast<long>(run));
  if (w == on_worker_.end()) throw std::logic_error("a run ended that was not running");
  *w = -1;
}

bool RunSchedule::running() const {
  return std::any_of(on_worker_.begin(), on_worker_.end(), [](long r) { return r >= 0; });
}

}  // namespace qeldor::fullwave
