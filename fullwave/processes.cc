/*
 * Runs a set of tasks, each giving a string of bytes, side by side in forked processes, in groups
 * of MPI processes, or one after another here. In the forked case the parent starts a child with a
 * pipe, the child writes one tagged answer and exits, and the parent polls the pipes and reaps
 * each child as its answer ends. A table of child pids, shared by all pools of the process, lets a
 * signal handler kill the children before the program ends. Under MPI nothing is forked, and every
 * process must make the same calls in the same order.
 */
#include "fullwave/processes.h"

#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>

#include <meep.hpp>

namespace qeldor::fullwave {

namespace {

// The first byte of an answer: the task's bytes follow, or its error message.
constexpr char ANSWER_OK = 'k';
constexpr char ANSWER_FAILED = 'x';
// Exit status of a child that could not deliver its answer; the parent reports it through
// ending_of().
constexpr int CHILD_FAILED = 3;

// A pipe may take only part of a long answer, so the loop goes on from what was written. Other
// errors than an interruption end the child, since it has no other way to report them.
void write_all(int fd, const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(CHILD_FAILED);
    done += static_cast<std::size_t>(n);
  }
}

// The task's answer, its first byte saying whether it is one.
std::string answer_of(const std::function<std::string()>& task) {
  // An exception must not leave a forked child through the code it copied from its parent, so it
  // becomes a tagged message: a result "12" travels as "k12", an error "bad" as "xbad".
  try {
    return ANSWER_OK + task();
  } catch (const std::exception& e) {
    return ANSWER_FAILED + std::string(e.what());
  }
}

// The forked processes of this process's pools (0: a free slot), for the
// handler of the signals that end the program.
std::atomic<pid_t> children[MAX_PROCESSES];
constexpr int ENDING_SIGNALS[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
// Both arrays are indexed by signal number; an entry of previous_action is meaningful only while
// handled is true for that signal.
struct sigaction previous_action[NSIG];
bool handled[NSIG];  // the handler below is installed for this signal
int pools_with_handler = 0;

// The slots are atomic because the signal handler may read them at any moment. The expected value
// is set anew on each turn, as a failed exchange overwrites it with the slot's content.
void keep_child(pid_t pid) {
  for (std::atomic<pid_t>& c : children) {
    pid_t free = 0;
    if (c.compare_exchange_strong(free, pid)) return;
  }
}

void forget_child(pid_t pid) {
  for (std::atomic<pid_t>& c : children) {
    pid_t was = pid;
    if (c.compare_exchange_strong(was, 0)) return;
  }
}

// Kills and waits for every forked process, then lets the signal take the
// course it had before (by default, the end of the program).
extern "C" void end_children(int signal) {
  // The handler may interrupt code that is about to look at errno, so the value is put back at the
  // end.
  const int saved = errno;
  for (std::atomic<pid_t>& c : children) {
    if (const pid_t pid = c.load(); pid > 0) ::kill(pid, SIGKILL);
  }
  // All children are killed before the first wait, so none goes on working while another is being
  // reaped.
  for (std::atomic<pid_t>& c : children) {
    if (const pid_t pid = c.load(); pid > 0) {
      while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
  }
  ::sigaction(signal, &previous_action[signal], nullptr);
  handled[signal] = false;
  ::raise(signal);  // delivered once the handler returns
  errno = saved;
}

// The handler for the ending signals that are not ignored.
void install_handler() {
  // Pools may overlap; only the first installs the handler and only the last to go removes it, so
  // the saved actions are never overwritten by the handler itself.
  if (pools_with_handler++ > 0) return;
  struct sigaction act {};
  act.sa_handler = end_children;
  sigemptyset(&act.sa_mask);
  // While the handler runs, the other ending signals wait, so it cannot be interrupted by a second
  // run of itself.
  for (int sig : ENDING_SIGNALS) sigaddset(&act.sa_mask, sig);
  for (int sig : ENDING_SIGNALS) {
    struct sigaction before {};
    ::sigaction(sig, nullptr, &before);
    // A signal the program was started to ignore, such as SIGHUP under nohup, stays ignored.
    if (before.sa_handler == SIG_IGN) continue;
    previous_action[sig] = before;
    handled[sig] = ::sigaction(sig, &act, nullptr) == 0;
  }
}

void remove_handler() {
  if (--pools_with_handler > 0) return;
  for (int sig : ENDING_SIGNALS) {
    if (handled[sig]) ::sigaction(sig, &previous_action[sig], nullptr);
    handled[sig] = false;
  }
}

sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : ENDING_SIGNALS) sigaddset(&set, sig);
  return set;
}

// In a forked process: the ending signals end it as they would the program,
// its parent's children are not its own, and it dies with its parent.
void become_child(pid_t parent, const sigset_t& mask_before) {
  // The child still has these signals blocked from start(). The handler and the pid table copied
  // from the parent must be gone before the mask is restored, or a signal to the child would kill
  // its siblings. Only handled signals go back to the default; ignored ones stay ignored.
  for (int sig : ENDING_SIGNALS) {
    if (handled[sig]) ::signal(sig, SIG_DFL);
    handled[sig] = false;
  }
  pools_with_handler = 0;
  for (std::atomic<pid_t>& c : children) c.store(0);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) _exit(CHILD_FAILED);  // it died before the line above
  ::sigprocmask(SIG_SETMASK, &mask_before, nullptr);
}

std::string ending_of(int status) {
  if (WIFSIGNALED(status)) {
    return "its process ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) +
           ")";
  }
  return "its process ended with status " + std::to_string(WEXITSTATUS(status)) + " without an answer";
}

// fork and pipe fail so when the user's processes or open files run out.
bool out_of_processes(int error) { return error == EAGAIN || error == ENOMEM || error == EMFILE || error == ENFILE; }

// An answer always starts with its tag, so no bytes at all means that the child died before
// writing, while a task with an empty result still sends "k".
ProcessPool::Answer answer_from(std::size_t id, const std::string& bytes) {
  ProcessPool::Answer a;
  a.id = id;
  if (bytes.empty()) {
    a.failure = "its process ended without an answer";
  } else if (bytes[0] == ANSWER_OK) {
    a.bytes = bytes.substr(1);
  } else {
    a.failure = bytes[0] == ANSWER_FAILED ? bytes.substr(1) : "its process answered garbled";
  }
  return a;
}

// Under mpirun: the tasks shared out among the plan's groups of the MPI
// processes (Meep's divide_parallel_processes), each group's tasks longest
// first, each run split over its group's processes; then every answer
// broadcast from its group's first process to all, so that every process
// goes on with every answer.
std::vector<std::string> run_in_groups(std::size_t tasks, const RunSeconds& seconds, const GroupPlan& plan,
                                       const std::function<std::string(std::size_t)>& task) {
  std::vector<std::string> answers(tasks);
  std::vector<std::size_t> first(static_cast<std::size_t>(plan.groups), 0);  // global rank of each group's first
  const int group = meep::divide_parallel_processes(plan.groups);
  // Each group's master enters its own global rank and everyone else leaves zeros, so the sum over
  // all processes gives the table of ranks. With two groups whose masters have ranks 0 and 2, {0,
  // 0} and {0, 2} add up to {0, 2}.
  if (meep::am_master()) first[static_cast<std::size_t>(group)] = static_cast<std::size_t>(meep::my_global_rank());
  for (std::size_t i : longest_first(tasks, seconds)) {
    if (plan.group_of[i] != group) continue;
    // The exception is kept as an answer, because a process that left here would miss the
    // collective calls below and the others would wait for it.
    try {
      answers[i] = ANSWER_OK + task(i);
    } catch (const std::exception& e) {
      answers[i] = ANSWER_FAILED + std::string(e.what());
    }
  }
  meep::end_divide_parallel();
  std::vector<std::size_t> ranks(first.size());
  meep::sum_to_all(first.data(), ranks.data(), static_cast<int>(first.size()));
  std::optional<TaskFailed> failure;
  // Every process takes part in every broadcast, the size first so that the receivers can make
  // room. A failure is therefore only noted here and thrown after the loop; all processes throw
  // the same one, that of the lowest failing index.
  for (std::size_t i = 0; i < tasks; ++i) {
    const int from = static_cast<int>(ranks[static_cast<std::size_t>(plan.group_of[i])]);
    std::size_t size = answers[i].size();
    meep::broadcast(from, &size, 1);
    answers[i].resize(size);
    meep::broadcast(from, answers[i].data(), static_cast<int>(size));
    if (answers[i].empty() || answers[i][0] != ANSWER_OK) {
      if (!failure) failure.emplace(i, answers[i].empty() ? "its group ended without an answer" : answers[i].substr(1));
    } else {
      answers[i].erase(0, 1);
    }
  }
  if (failure) throw *failure;
  return answers;
}

bool under_mpi() { return meep::count_processors() > 1; }

}  // namespace

GroupPlan mpi_plan(std::size_t tasks, const RunSeconds& seconds, int jobs) {
  // One group: the runs follow each other, each over all processes, so their times add up; runs of
  // 10, 20 and 30 s give a makespan of 60 s.
  if (jobs <= 1 || tasks <= 1) {
    GroupPlan one;
    one.group_of.assign(tasks, 0);
    for (std::size_t i = 0; i < tasks; ++i) one.makespan += seconds(i, meep::count_processors());
    return one;
  }
  return plan_groups(tasks, seconds, meep::count_processors(), jobs);
}

std::string mpi_plan_line(std::size_t tasks, const RunSeconds& seconds, int jobs) {
  if (!under_mpi() || tasks == 0) return "";
  const GroupPlan plan = mpi_plan(tasks, seconds, jobs);
  const long end = std::lround(plan.makespan);
  const std::string all = std::to_string(meep::count_processors()) + " MPI processes";
  if (tasks == 1) return "fullwave: 1 run split over all " + all + ", to end in about " + std::to_string(end) + " s\n";
  const std::string runs = std::to_string(tasks) + " runs";
  if (plan.groups == 1) {
    return "fullwave: " + runs + " one after another, each split over all " + all + ", the last to end in about " +
           std::to_string(end) + " s\n";
  }
  std::string sizes;
  for (int size : group_sizes(meep::count_processors(), plan.groups)) {
    sizes += (sizes.empty() ? "" : ", ") + std::to_string(size);
  }
  return "fullwave: " + runs + " in " + std::to_string(plan.groups) + " groups of MPI processes (" + sizes +
         "), the last to end in about " + std::to_string(end) + " s\n";
}

int available_cores() {
  if (meep::count_processors() > 1) return meep::count_processors();
  // The affinity mask counts the cores this process may use, which can be fewer than the machine
  // has; if it cannot be read, one core is assumed.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

std::vector<std::string> run_side_by_side(std::size_t tasks, const RunSeconds& seconds, int jobs,
                                          const std::function<std::string(std::size_t)>& task,
                                          std::ostream* progress) {
  std::vector<std::string> answers(tasks);
  const bool mpi = under_mpi();
  if (mpi && progress && meep::am_master()) *progress << mpi_plan_line(tasks, seconds, jobs) << std::flush;
  const GroupPlan plan = mpi ? mpi_plan(tasks, seconds, jobs) : GroupPlan{};
  // The tasks run here in index order and the first failure ends the whole call, leaving the later
  // tasks unrun. Under MPI a single group comes here too, as each task is then split over all
  // processes anyway.
  if (jobs <= 1 || tasks <= 1 || (mpi && plan.groups == 1)) {
    for (std::size_t i = 0; i < tasks; ++i) {
      try {
        answers[i] = task(i);
      } catch (const std::exception& e) {
        throw TaskFailed(i, e.what());
      }
    }
    return answers;
  }
  if (mpi) return run_in_groups(tasks, seconds, plan, task);
  ProcessPool pool(jobs, progress);
  for (std::size_t i = 0; i < tasks; ++i) {
    // The tasks hold references to seconds and task, which outlive the pool because it is local to
    // this call.
    pool.add(
        i, [&seconds, i](int processes) { return seconds(i, processes); }, [&task, i] { return task(i); });
  }
  while (pool.busy()) {
    ProcessPool::Answer a = pool.next();
    // The pool's end kills and waits for the runs still going.
    if (!a.failure.empty()) throw TaskFailed(a.id, a.failure);
    answers[a.id] = std::move(a.bytes);
  }
  return answers;
}

// The number of jobs is held to 1 .. MAX_PROCESSES, the size of the pid table; 0 becomes 1.
ProcessPool::ProcessPool(int jobs, std::ostream* progress)
    : jobs_(std::clamp(jobs, 1, MAX_PROCESSES)), schedule_(jobs_), progress_(progress), said_workers_(jobs_) {}

ProcessPool::~ProcessPool() {
  // The children are reaped before the handler goes, so a signal arriving in between still finds
  // them in the table.
  for (const Child& c : running_) stop(c);
  if (handlers_) remove_handler();
}

void ProcessPool::stop(const Child& c) {
  ::kill(c.pid, SIGKILL);
  ::close(c.fd);
  while (::waitpid(c.pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  forget_child(c.pid);
}

void ProcessPool::add(std::size_t id, std::function<double(int)> seconds, std::function<std::string()> task) {
  // The schedule ranks a task by its time on one process, since a forked run gets just one.
  schedule_.queue(id, seconds(1));
  queued_[id] = {std::move(seconds), std::move(task)};
}

int ProcessPool::processes() const { return here_ ? 1 : schedule_.workers(); }

bool ProcessPool::busy() const { return !ready_.empty() || schedule_.queued() || schedule_.running(); }

// A task is either queued, running or answered but not yet fetched, and each case is undone in its
// own place. An unknown id does nothing.
void ProcessPool::cancel(std::size_t id) {
  if (queued_.erase(id)) {
    schedule_.cancel(id);
    return;
  }
  std::erase_if(ready_, [id](const Answer& a) { return a.id == id; });
  const auto c = std::find_if(running_.begin(), running_.end(), [id](const Child& r) { return r.id == id; });
  if (c == running_.end()) return;
  stop(*c);
  schedule_.cancel(id);
  running_.erase(c);
}

void ProcessPool::say_fewer() {
  const int now = here_ ? 0 : schedule_.workers();
  // Speaks only when the number falls below the last one told: after "5 of the 8" a further
  // failure that leaves 5 prints nothing.
  if (!progress_ || now >= said_workers_) return;
  said_workers_ = now;
  *progress_ << "fullwave: "
             << (now == 0 ? "no process could be started (" + fewer_why_ + "): the runs go on one after another here"
                          : std::to_string(now) + " of the " + std::to_string(jobs_) +
                                " processes asked for could be started (" + fewer_why_ + "): the runs go on in " +
                                std::to_string(now))
             << "\n"
             << std::flush;
}

void ProcessPool::start(std::size_t id) {
  // The task leaves the queue for the child to run; if no process can be started it is put back
  // below.
  Task task = std::move(queued_.at(id));
  queued_.erase(id);
  if (!handlers_) install_handler(), handlers_ = true;
  int fds[2];
  const sigset_t ending = ending_signals();
  sigset_t before;
  // Text still in the buffers would be copied by fork and could be written twice, once by each
  // process.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  // The ending signals wait until the new process is known to the handler.
  ::sigprocmask(SIG_BLOCK, &ending, &before);
  const pid_t parent = ::getpid();
  pid_t pid = -1;
  int error = 0;
  if (::pipe(fds) != 0) {
    error = errno;
  } else if ((pid = ::fork()) < 0) {
    error = errno;
    ::close(fds[0]);
    ::close(fds[1]);
  }
  if (pid == 0) {
    become_child(parent, before);
    ::close(fds[0]);
    // The child ends with _exit, so it never returns into the parent's code and runs none of the
    // exit handlers it copied. _exit does not flush stdio either, hence the fflush.
    write_all(fds[1], answer_of(task.run));
    std::fflush(nullptr);
    _exit(0);
  }
  if (pid > 0) keep_child(pid);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  if (pid < 0) {
    if (!out_of_processes(error)) throw RunFailed(std::string("cannot start a process: ") + strerror(error));
    fewer_why_ = strerror(error);
    // Shortage of processes or open files is not fatal. With other children running, the task goes
    // back to the schedule to be tried again later; with none, nothing could be waited for, so the
    // pool changes to running its tasks here.
    const double cost = task.seconds(1);
    queued_[id] = std::move(task);
    if (running_.empty()) {
      // Not one process: the tasks run here from now on, as with one job.
      here_ = true;
      schedule_.ended(id);
      schedule_.queue(id, cost);
    } else {
      schedule_.give_back(id, cost);
    }
    return;
  }
  ::close(fds[1]);
  // The parent's copy of the writing end is closed by now; if it stayed open, next() would never
  // see the end of this answer.
  running_.push_back({pid, fds[0], id, ""});
}

void ProcessPool::run_queued() {
  std::vector<std::size_t> ids;  // longest first
  // Marking each start as ended at once frees its place, so the loop goes on until the schedule
  // has nothing left to hand out.
  for (auto s = schedule_.starts(); !s.empty(); s = schedule_.starts()) {
    for (const RunSchedule::Start& st : s) ids.push_back(st.run), schedule_.ended(st.run);
  }
  // Inside run_side_by_side the tasks are numbered by their place in ids, not by the caller's id.
  // Its group path adds and strips a tag of its own, so "12" goes out as "kk12", comes back as
  // "k12" and is opened by answer_from().
  const RunSeconds seconds = [&](std::size_t i, int processes) { return queued_.at(ids[i]).seconds(processes); };
  // Each answer carries its own failure, so that one task's error does not stop the others.
  const std::vector<std::string> answers = run_side_by_side(ids.size(), seconds, here_ ? 1 : jobs_, [&](std::size_t i) {
    return answer_of(queued_.at(ids[i]).run);
  });
  for (std::size_t i = 0; i < ids.size(); ++i) {
    ready_.push_back(answer_from(ids[i], answers[i]));
    queued_.erase(ids[i]);
  }
}

// Call this only while busy() is true: with no child running, poll would wait on an empty set
// without end. In the forked case each call first fills the free places, then returns the first
// answer to be complete, in whatever order the tasks end.
ProcessPool::Answer ProcessPool::next() {
  if (ready_.empty() && !here_ && jobs_ > 1 && !under_mpi()) {
    for (const RunSchedule::Start& st : schedule_.starts()) {
      if (!here_) {
        start(st.run);
      } else {
        // An earlier start in this same round found that no process can be had, so the remaining
        // ones return to the queue for run_queued() below.
        schedule_.ended(st.run);
        schedule_.queue(st.run, queued_.at(st.run).seconds(1));
      }
    }
    if (!fewer_why_.empty()) say_fewer();
  }
  // Here the whole queue runs in one call; the answers wait in ready_ and the following calls hand
  // them out one at a time.
  if (ready_.empty() && (here_ || jobs_ == 1 || under_mpi())) run_queued();
  if (!ready_.empty()) {
    Answer a = std::move(ready_.front());
    ready_.pop_front();
    return a;
  }
  while (true) {
    // Built anew on each turn so that fds[i] belongs to running_[i]. An interrupted poll leaves
    // every revents at 0, and the loop simply polls again.
    std::vector<pollfd> fds;
    for (const Child& c : running_) fds.push_back({c.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
      throw RunFailed(std::string("cannot wait for the runs: ") + std::strerror(errno));
    }
    for (std::size_t i = 0; i < running_.size(); ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Child& c = running_[i];
      char buffer[65536];
      const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      // An answer may come in many pieces, and reading them as they come keeps a child from
      // blocking on a full pipe.
      if (n > 0) {
        c.bytes.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      // The end of the child's answer.
      ::close(c.fd);
      int status = 0;
      while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
      }
      forget_child(c.pid);
      Answer a = answer_from(c.id, c.bytes);
      // A child that died or exited with an error loses its answer even if bytes arrived, as they
      // may be cut short. A task that merely threw exits with 0, so its own message is kept.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) a.failure = ending_of(status), a.bytes.clear();
      schedule_.ended(c.id);
      // Erasing shifts the indices that fds relies on, so the function returns at once; other
      // finished children are found by the next call.
      running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
      return a;
    }
  }
}

}  // namespace qeldor::fullwave
