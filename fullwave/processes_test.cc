// The pool of processes: every task's answer comes back under its id, from
// another process when there are several jobs, a task's error as its
// answer's failure while the others go on, and tasks added while others run.
#include "fullwave/processes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <stdexcept>
#include <string>

namespace qeldor::fullwave {
namespace {

TEST(ProcessPool, AnswersEveryTaskUnderItsIdAndATaskErrorAsItsFailure) {
  const std::string here = std::to_string(::getpid());
  for (int jobs : {1, 3}) {
    ProcessPool pool(jobs);
    // Side by side, task 14 (the longest, started first) ends only after two
    // other answers are here, when this pipe is written to: the answers do
    // not come back in the order started.
    int order[2];
    ASSERT_EQ(::pipe(order), 0);
    auto task = [&order, jobs](std::size_t id) {
      return [id, &order, jobs]() -> std::string {
        char byte = 'x';
        if (id == 12) throw std::runtime_error("task 12 failed");
        if (jobs > 1 && id == 14 && ::read(order[0], &byte, 1) != 1) throw std::runtime_error("no read");
        return std::to_string(id) + " in " + std::to_string(::getpid());
      };
    };
    auto seconds = [](double s) { return [s](int) { return s; }; };
    for (std::size_t id = 10; id < 15; ++id) {
      pool.add(id, seconds(static_cast<double>(id)), task(id));
    }
    std::map<std::size_t, ProcessPool::Answer> answers;
    bool added = false;
    int received = 0;
    while (pool.busy()) {
      ProcessPool::Answer a = pool.next();
      EXPECT_FALSE(answers.count(a.id)) << jobs;
      answers[a.id] = a;
      const char byte = 'x';
      if (jobs > 1 && ++received == 2) {
        ASSERT_EQ(::write(order[1], &byte, 1), 1);
      }
      // One more while the others run, as a design queues a row's next check.
      if (!added) {
        pool.add(20, seconds(1), task(20));
        added = true;
      }
    }
    ASSERT_EQ(answers.size(), 6u) << jobs;
    for (const auto& [id, a] : answers) {
      if (id == 12) {
        EXPECT_EQ(a.failure, "task 12 failed") << jobs;
        continue;
      }
      EXPECT_EQ(a.failure, "") << jobs << " " << id;
      const std::string head = std::to_string(id) + " in ";
      ASSERT_EQ(a.bytes.rfind(head, 0), 0u) << a.bytes;
      // One job runs here; several each in a process of its own.
      EXPECT_EQ(a.bytes.substr(head.size()) == here, jobs == 1) << jobs << " " << a.bytes;
    }
    ::close(order[0]);
    ::close(order[1]);
  }
}

}  // namespace
}  // namespace qeldor::fullwave
