// The pool of processes: every task's answer comes back under its id, from
// another process when there are several jobs, a task's error as its
// answer's failure while the others go on, and tasks added while others run;
// where the user may make fewer processes, the tasks go on in those made.
#include "fullwave/processes.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>
#include <sstream>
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

// In a process of its own under a user of no other processes that may run
// `limit` processes: a pool of four jobs on six tasks.  Empty if every task
// answered from the processes the pool says it made, else what went wrong.
std::string pool_under_limit(rlim_t limit, const std::string& said) {
  std::ostringstream progress;
  ProcessPool limited(4, &progress);
  for (std::size_t id = 0; id < 6; ++id) {
    limited.add(
        id, [](int) { return 1.0; }, [] {
          ::usleep(100000);
          return std::to_string(::getpid()); });
  }
  std::set<std::string> workers;
  std::size_t answered = 0;
  while (limited.busy()) {
    const ProcessPool::Answer a = limited.next();
    if (!a.failure.empty()) return "task " + std::to_string(a.id) + " failed: " + a.failure;
    workers.insert(a.bytes), ++answered;
  }
  const int made = static_cast<int>(limit) - 1;  // beside this process
  if (answered != 6) return "answers: " + std::to_string(answered);
  if (limited.processes() != std::max(made, 1)) return "processes: " + std::to_string(limited.processes());
  if (made == 0 && workers != std::set<std::string>{std::to_string(::getpid())}) return "not run here";
  if (progress.str().find(said) == std::string::npos) return "said: " + progress.str();
  return "";
}

TEST(ProcessPool, GoesOnInTheProcessesThatCouldBeMade) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to take a user of no processes";
  const struct {
    rlim_t limit;
    const char* said;
  } cases[] = {
      {1,
       "fullwave: no process could be started (Resource temporarily unavailable): the runs go on one after "
       "another here\n"},
      {2,
       "fullwave: 1 of the 4 processes asked for could be started (Resource temporarily unavailable): the runs go "
       "on in 1\n"},
      {3, "fullwave: 2 of the 4 processes asked for could be started"},
  };
  for (const auto& c : cases) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A user id of its own, so that copies of this test side by side do not count each other.
      const uid_t user = 200000 + static_cast<uid_t>(::getpid() % 100000);
      const rlimit lim{c.limit, c.limit};
      std::string why = ::setgid(user) != 0 || ::setuid(user) != 0 || ::setrlimit(RLIMIT_NPROC, &lim) != 0
                            ? "cannot take the user"
                            : pool_under_limit(c.limit, c.said);
      if (::write(pipe_fds[1], why.data(), why.size()) < 0) _exit(2);
      _exit(0);
    }
    ::close(pipe_fds[1]);
    std::string why;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) why.append(buffer, n);
    ::close(pipe_fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.limit;
    EXPECT_EQ(why, "") << "RLIMIT_NPROC " << c.limit;
  }
}

}  // namespace
}  // namespace qeldor::fullwave
