#pragma once
// The game binary as a child process, for the benchmarks that measure the real game: pinned to
// one core (the one the benchmark runs on, or FW_BENCH_CPU), with the given environment laid
// over this process's own, and what the run cost that core.
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace benchgame {

struct ChildRun {
  std::chrono::steady_clock::time_point started;
  double wallSeconds = 0;  // start to exit
  double cpuSeconds = 0;   // user + system time of the child (its threads included)
  double peakMb = 0;       // peak resident memory
  bool ok = false;         // exited with code 0
};

// `env` holds NAME=value entries that replace this process's own of the same names.
inline ChildRun runChild(std::vector<std::string> args, const std::vector<std::string>& env) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envs = env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    bool replaced = false;
    for (const std::string& mine : env)
      replaced = replaced || v.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
    if (!replaced) envs.push_back(v);
  }
  std::vector<char*> envp;
  for (std::string& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  // One core: the child inherits this affinity.
  cpu_set_t keep, one;
  sched_getaffinity(0, sizeof keep, &keep);
  CPU_ZERO(&one);
  const char* pinned = std::getenv("FW_BENCH_CPU");
  CPU_SET(pinned && *pinned ? std::atoi(pinned) : sched_getcpu(), &one);
  sched_setaffinity(0, sizeof one, &one);
  ChildRun r;
  r.started = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data());
  sched_setaffinity(0, sizeof keep, &keep);
  if (spawned != 0) return r;
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - r.started).count();
  r.peakMb = static_cast<double>(use.ru_maxrss) / 1024.0;
  r.cpuSeconds = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                 static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

}  // namespace benchgame
