// Soak runs in child processes, so that a crash or a hang takes only the
// child down, and the shrinking of a failing run to its shortest list.
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/soak.h"
#include "tests/support/soak_generator.h"

namespace dresk::soak {

namespace {

struct Shared {
  std::atomic<std::uint64_t> progress;  // actions finished
  std::atomic<int> ready;               // set once the child's program has started
  std::uint64_t failedAt;
  char kind[256];
  char message[2048];
  Stats stats;
};

void CopyText(char* to, std::size_t size, const std::string& from) {
  const std::size_t n = std::min(size - 1, from.size());
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// CPU time a process has used, in milliseconds; -1 when it cannot be read.
long CpuMillis(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  std::FILE* f = std::fopen(path, "r");
  if (f == nullptr) return -1;
  char line[1024];
  const bool got = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  const char* fields = got ? std::strrchr(line, ')') : nullptr;  // the name may hold blanks
  unsigned long user = 0, system = 0;
  if (fields == nullptr || std::sscanf(fields + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu",
                                       &user, &system) != 2) {
    return -1;
  }
  return static_cast<long>((user + system) * 1000 / static_cast<unsigned long>(sysconf(_SC_CLK_TCK)));
}

// Runs `body` in a forked child. The child counts its finished actions in
// shared memory. One that finishes nothing while it burns `hangMillis` of
// CPU time, or while ten times that (at least 10 s) passes, is killed and
// reported as hung at the action it was on. CPU time, not the clock, so that
// a busy machine does not make slow actions look like hangs.
Outcome RunInChild(const std::function<void(Shared&)>& body, int hangMillis, bool quiet) {
  void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::runtime_error("mmap failed");
  Shared* shared = new (memory) Shared();
  shared->progress = 0;
  shared->ready = 0;
  // The child ends with _exit (or is killed), so no destructor of its own
  // cleans up: it keeps its files in a scratch directory the parent removes.
  const support::TempDir scratch("dresk-soak-run");
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    setenv("TMPDIR", scratch.path().c_str(), 1);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (quiet) {
      std::FILE* null = std::freopen("/dev/null", "w", stderr);
      (void)null;
    }
    body(*shared);
    std::fflush(stdout);
    _exit(0);
  }
  Outcome out;
  int status = 0;
  const auto wallLimit = std::chrono::milliseconds(std::max(10000, 10 * hangMillis));
  std::uint64_t seen = 0;
  int wasReady = 0;
  auto lastWall = std::chrono::steady_clock::now();
  long lastCpu = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    const std::uint64_t now = shared->progress.load();
    const int ready = shared->ready.load();
    const long cpu = CpuMillis(pid);
    if (now != seen || ready != wasReady) {
      seen = now;
      wasReady = ready;
      lastWall = std::chrono::steady_clock::now();
      lastCpu = cpu;
    } else if ((ready && cpu >= 0 && cpu - lastCpu > hangMillis) ||
               std::chrono::steady_clock::now() - lastWall > wallLimit) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      out.status = Outcome::kHung;
      out.index = shared->progress.load();
      out.kind = "hang";
      out.message = "no action finished in " + std::to_string(cpu - lastCpu) + " ms of CPU time";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  out.stats = shared->stats;
  if (out.status != Outcome::kHung) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      out.status = Outcome::kPassed;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
      out.status = Outcome::kFailed;
      out.index = shared->failedAt;
      out.kind = shared->kind;
      out.message = shared->message;
    } else {
      out.status = Outcome::kCrashed;
      out.index = shared->progress.load();
      out.kind = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                     : "exit status " + std::to_string(WEXITSTATUS(status));
      out.message = "the program died (" + out.kind + ")";
    }
  }
  shared->~Shared();
  munmap(memory, sizeof(Shared));
  return out;
}

[[noreturn]] void ReportFailure(Shared& shared, std::uint64_t index, const Failure& f, const Stats& stats) {
  shared.failedAt = index;
  CopyText(shared.kind, sizeof shared.kind, f.kind);
  CopyText(shared.message, sizeof shared.message, f.message);
  shared.stats = stats;
  std::fflush(stdout);
  _exit(3);
}

// Replays a list in a fresh harness in this process; returns the first
// failure, and in `executed` which actions were reachable.
Failure ReplayHere(const std::vector<Action>& actions, const ExtraCheck& extra,
                   std::vector<bool>* executed = nullptr, Shared* shared = nullptr) {
  Harness h(extra);
  if (shared) shared->ready.store(1);
  if (executed) executed->assign(actions.size(), false);
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (h.Execute(actions[i])) {
      if (executed) (*executed)[i] = true;
      const Failure f = h.Check(actions[i]);
      if (f.failed()) {
        if (shared) ReportFailure(*shared, i, f, h.stats());
        return f;
      }
    }
    if (shared) shared->progress.store(i + 1, std::memory_order_relaxed);
  }
  return {};
}

Outcome ReplayInChild(const std::vector<Action>& actions, const Options& o, bool quiet) {
  return RunInChild([&](Shared& shared) { ReplayHere(actions, o.extra, nullptr, &shared); }, o.hangMillis, quiet);
}

// Delta debugging: the smallest list found that fails the same way.
std::vector<Action> Shrink(std::vector<Action> list, const Outcome& target, const Options& o,
                           int* candidatesRun) {
  int runs = 0;
  const auto fails = [&](const std::vector<Action>& c) {
    if (runs >= o.shrinkBudget) return false;
    ++runs;
    return ReplayInChild(c, o, o.quietCandidates).SameAs(target);
  };
  const auto slice = [](const std::vector<Action>& v, std::size_t from, std::size_t to) {
    return std::vector<Action>(v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(to));
  };
  // Most failures depend on the last few actions: try growing tails first.
  for (std::size_t tail = 1; tail < list.size(); tail *= 4) {
    auto candidate = slice(list, list.size() - tail, list.size());
    if (fails(candidate)) {
      list = std::move(candidate);
      break;
    }
  }
  std::size_t n = 2;
  while (list.size() >= 2 && runs < o.shrinkBudget) {
    const std::size_t chunk = (list.size() + n - 1) / n;
    bool reduced = false;
    for (std::size_t start = 0; start < list.size() && !reduced; start += chunk) {
      const std::size_t end = std::min(list.size(), start + chunk);
      auto part = slice(list, start, end);
      if (n > 2 && fails(part)) {
        list = std::move(part);
        n = 2;
        reduced = true;
        break;
      }
      std::vector<Action> rest = slice(list, 0, start);
      rest.insert(rest.end(), list.begin() + static_cast<std::ptrdiff_t>(end), list.end());
      if (!rest.empty() && fails(rest)) {
        list = std::move(rest);
        n = std::max<std::size_t>(n - 1, 2);
        reduced = true;
      }
    }
    if (!reduced) {
      if (n >= list.size()) break;
      n = std::min(list.size(), n * 2);
    }
  }
  // Actions that were not reachable in the final list change nothing.
  if (target.status == Outcome::kFailed) {
    std::vector<bool> executed;
    ReplayHere(list, o.extra, &executed);
    std::vector<Action> kept;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (executed[i]) kept.push_back(list[i]);
    }
    if (kept.size() < list.size() && fails(kept)) list = std::move(kept);
  }
  if (candidatesRun) *candidatesRun = runs;
  return list;
}

}  // namespace

Outcome RunGenerated(std::uint64_t seed, std::uint64_t count, const Options& o) {
  return RunInChild(
      [&](Shared& shared) {
        Harness h(o.extra);
        Generator g(seed);
        shared.ready.store(1);
        for (std::uint64_t i = 0; i < count; ++i) {
          const Action a = g.Next(h);
          h.Execute(a);
          const Failure f = h.Check(a);
          if (f.failed()) ReportFailure(shared, i, f, h.stats());
          shared.progress.store(i + 1, std::memory_order_relaxed);
          if ((i & 1023) == 0) shared.stats = h.stats();
        }
        shared.stats = h.stats();
      },
      o.hangMillis, false);
}

std::vector<Action> Regenerate(std::uint64_t seed, std::uint64_t count, const ExtraCheck& extra) {
  std::vector<Action> out;
  if (count == 0) return out;
  Harness h(extra);
  Generator g(seed);
  out.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    out.push_back(g.Next(h));
    if (i + 1 < count) h.Execute(out.back());
  }
  return out;
}

std::string Report::Text() const {
  std::ostringstream s;
  s << "soak seed " << seed << " failed at action " << outcome.index << ": " << outcome.message << "\n"
    << "shortest list found (" << minimal.size() << " actions, " << candidatesRun
    << " replays), to paste into soak::ReplayScript or dresk-replay:\n"
    << "# soak seed " << seed << ": " << outcome.kind << "\n"
    << FormatScript(minimal);
  return s.str();
}

Report Soak(std::uint64_t seed, std::uint64_t count, const Options& o) {
  Report r;
  r.seed = seed;
  const auto start = std::chrono::steady_clock::now();
  r.outcome = RunGenerated(seed, count, o);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (r.outcome.status == Outcome::kPassed) return r;
  std::vector<Action> actions = Regenerate(seed, r.outcome.index + 1, o.extra);
  r.minimal = Shrink(std::move(actions), r.outcome, o, &r.candidatesRun);
  if (r.outcome.status == Outcome::kCrashed) {
    // Once more with its own report (a sanitizer's, say) visible.
    ReplayInChild(r.minimal, o, false);
  }
  return r;
}

std::string ReplayScript(const std::string& script, const ExtraCheck& extra) {
  std::vector<Action> actions;
  std::string problem;
  if (!ParseScript(script, &actions, &problem)) return "malformed script: " + problem;
  const Failure f = ReplayHere(actions, extra);
  return f.failed() ? f.kind + ": " + f.message : std::string();
}


}  // namespace dresk::soak
