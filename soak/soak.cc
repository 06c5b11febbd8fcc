// The soak: runs thousands of random sessions through both built programs
// and checks every run: it ends within its time bound with status 0 or 1 and
// exactly one of the endings the programs define, the ending its session
// was made for, at most one report file, and every row that the console
// shows standing in the report in the same order.
//
//   soak REFERENCE SINGLE [--sessions N] [--seed S] [--jobs J] [--keep DIR]
//
// Session i is made from seed S + i, so one failure can be made again
// alone; with --keep, the input of each failing run is written to DIR.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/process.h"
#include "soak/rows.h"
#include "soak/sessions.h"

namespace {

using namespace qeldor::runs;

constexpr double SECONDS_PER_RUN = 30;  // a run still going then has hung
constexpr int FAILURES_SHOWN = 10;

struct Program {
  std::string path;
  bool single;
  const char* name;
};

struct Tally {
  std::mutex lock;
  std::map<std::string, long> endings;  // by program and ending
  std::map<std::string, long> plans;
  long runs = 0, rows = 0, failed = 0;
};

std::string ending_name(const Verdict& v, int status) {
  if (status == 0) return v.stopped ? "stop line" : "no stop line";
  return "failure " + std::to_string(v.failure);
}

// Runs one session through one program; the problem found, or "".
std::string soak_one(const Program& program, const Session& session, Tally& tally) {
  const std::string folder = make_folder();
  Launch launch;
  launch.program = program.path;
  launch.folder = folder;
  launch.input = session.input;
  launch.seconds = SECONDS_PER_RUN;
  const Ending e = run(launch);
  const auto files = files_in(folder);
  remove_folder(folder);

  if (e.timed_out) return "no end within the time bound";
  if (e.signal != 0) return "ended by signal " + std::to_string(e.signal);
  const Verdict v = judge_ending(e.status, e.out, e.err, program.single);
  if (!v.problem.empty()) return v.problem;
  if (!may_end_with(session.plan, v.failure))
    return "ended with " + ending_name(v, e.status) + ", made for: " + plan_name(session.plan);
  if (files.size() > 1) return "more than one file written";
  if (e.status == 0 && files.size() != 1) return "a normal end without a report file";
  const std::vector<std::string> shown = console_rows(e.out);
  const std::string rows = judge_rows(
      shown, report_rows(files.empty() ? std::string() : files.front().second), e.status == 0);
  if (!rows.empty()) return rows;

  std::lock_guard<std::mutex> hold(tally.lock);
  ++tally.endings[std::string(program.name) + ": " + ending_name(v, e.status)];
  tally.rows += long(shown.size());
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: soak REFERENCE SINGLE [--sessions N] [--seed S] [--jobs J] [--keep DIR]\n");
    return 2;
  }
  const Program programs[] = {{argv[1], false, "qeldor"}, {argv[2], true, "qeldor-single"}};
  long sessions = 1000;
  unsigned long long seed = 1;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  std::string keep;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--sessions") sessions = std::atol(argv[i + 1]);
    else if (option == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (option == "--jobs") jobs = unsigned(std::max(1, std::atoi(argv[i + 1])));
    else if (option == "--keep") keep = argv[i + 1];
  }

  Tally tally;
  std::atomic<long> next{0};
  const auto started = std::chrono::steady_clock::now();
  const auto work = [&] {
    for (long i; (i = next++) < sessions;) {
      std::mt19937_64 rng(seed + std::uint64_t(i));
      const Session session = random_session(rng);
      {
        std::lock_guard<std::mutex> hold(tally.lock);
        ++tally.plans[plan_name(session.plan)];
      }
      for (const Program& program : programs) {
        std::string problem;
        try {
          problem = soak_one(program, session, tally);
        } catch (const std::exception& error) {
          problem = error.what();
        }
        std::lock_guard<std::mutex> hold(tally.lock);
        ++tally.runs;
        if (problem.empty()) continue;
        if (++tally.failed <= FAILURES_SHOWN)
          std::printf("FAILED: session %ld (seed %llu), %s: %s\n", i, seed + i, program.name,
                      problem.c_str());
        if (!keep.empty()) {
          std::ofstream(keep + "/soak-" + std::to_string(i) + "-" + program.name + ".txt",
                        std::ios::binary)
              << session.input;
        }
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned j = 0; j < jobs; ++j) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::printf("soak: %ld sessions, %ld runs in %.1f s on %u jobs, %ld rows shown and found in "
              "the reports\n",
              sessions, tally.runs, seconds, jobs, tally.rows);
  for (const auto& [plan, count] : tally.plans) std::printf("  made for %-30s %6ld\n", plan.c_str(), count);
  for (const auto& [ending, count] : tally.endings)
    std::printf("  %-40s %6ld\n", ending.c_str(), count);
  // A soak that never saw a row would show nothing about the report.
  if (tally.rows == 0 && sessions > 0) {
    std::printf("FAILED: no run showed a row\n");
    return 1;
  }
  std::printf("soak: %ld runs ended as defined, %ld did not\n", tally.runs - tally.failed,
              tally.failed);
  return tally.failed == 0 ? 0 : 1;
}
