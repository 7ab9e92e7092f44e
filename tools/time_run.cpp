// Runs a command and measures it, for the comparison of bench/compare.sh:
//
//   time_run SECONDS FILE COMMAND [ARGUMENT...]
//
// Starts COMMAND (looked up in PATH) with the standard streams of time_run,
// in a process group of its own, and waits at most SECONDS for it to end.
// Then writes one line to FILE: the wall time in seconds, from just before
// the start to just after the end, and the peak resident memory in KiB of
// the command and of the processes it waited for (as the system reports it
// for a child that ended, which is what /usr/bin/time prints as %M).
//
// Exit status: the command's; 128 plus the signal's number when a signal
// ended it; 124 when it ran out of time (its process group is then killed);
// 126 when it could not be started, 127 when it was not found, 125 on a
// wrong call. SIGINT, SIGTERM and SIGHUP are passed on to the command's group.
//
// Why not /usr/bin/time and timeout under bash: each program that bash starts
// forks the shell first, which on a virtual machine costs milliseconds; a
// measurement that starts three programs took about 17 ms for `true` on the
// machine of bench/README. Spawned this way, `true` takes about 1 ms, and the
// small inputs' times hold the conversion, not the measurement.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

extern char** environ;

namespace {

constexpr int ExitTimedOut = 124;
constexpr int ExitUsage = 125;
constexpr int ExitCannotRun = 126;
constexpr int ExitNotFound = 127;

// Seconds on the monotonic clock.
double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

int Usage() {
  std::fputs("usage: time_run SECONDS FILE COMMAND [ARGUMENT...]\n", stderr);
  return ExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  char* end = nullptr;
  const double limit = std::strtod(argv[1], &end);
  if (end == argv[1] || *end != '\0' || !(limit > 0) || limit > 1e6) return Usage();

  // The signals are taken with sigtimedwait: blocked here, unblocked in the
  // command.
  sigset_t waited;
  sigemptyset(&waited);
  sigaddset(&waited, SIGCHLD);
  sigaddset(&waited, SIGINT);
  sigaddset(&waited, SIGTERM);
  sigaddset(&waited, SIGHUP);
  sigprocmask(SIG_BLOCK, &waited, nullptr);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  const double start = Now();
  const double deadline = start + limit;
  pid_t pid = 0;
  const int spawnError = posix_spawnp(&pid, argv[3], nullptr, &attr, argv + 3, environ);
  posix_spawnattr_destroy(&attr);
  if (spawnError != 0) {
    std::fprintf(stderr, "time_run: cannot run %s: %s\n", argv[3], std::strerror(spawnError));
    return spawnError == ENOENT ? ExitNotFound : ExitCannotRun;
  }

  int status = 0;
  rusage usage{};
  bool timedOut = false;
  for (;;) {
    const double left = deadline - Now();
    const auto whole = static_cast<time_t>(left > 0 ? left : 0);
    timespec wait{whole, left > 0 ? static_cast<long>((left - static_cast<double>(whole)) * 1e9) : 0};
    siginfo_t info{};
    const int sig = sigtimedwait(&waited, &info, &wait);
    if (sig == SIGCHLD) {
      const pid_t ended = wait4(pid, &status, WNOHANG, &usage);
      if (ended == pid) break;
    } else if (sig > 0) {
      kill(-pid, sig);
    } else if (errno == EAGAIN) {
      timedOut = true;
      kill(-pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      break;
    }
  }
  const double seconds = Now() - start;

  if (std::FILE* out = std::fopen(argv[2], "w")) {
    std::fprintf(out, "%.6f %ld\n", seconds, usage.ru_maxrss);
    if (std::fclose(out) != 0) std::fprintf(stderr, "time_run: cannot write %s\n", argv[2]);
  } else {
    std::fprintf(stderr, "time_run: cannot write %s: %s\n", argv[2], std::strerror(errno));
    return ExitUsage;
  }
  if (timedOut) return ExitTimedOut;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : ExitCannotRun;
}
