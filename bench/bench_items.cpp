// How long registration and computation take, and how much of that is the component's own work
// rather than time inside the stand-in host's calls.
//
// The shares are sampled: a timer interrupts the run every few microseconds and each tick counts
// for the host when it lands inside a host call or in the host's own code (the entry and exit of
// a host member, the destruction of a host object), else for the component; as a profiler
// attributes samples by function. Two shares come of it: over the calls of the data-model members
// (ticks that land while the session has one running), and over the whole pass, which also holds
// the host's work between the calls. Nothing is timed per call, so the component is not charged
// for the measurement. The trace is off throughout.
#include <benchmark/benchmark.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/names.h"
#include "catalogue/registry.h"
#include "testhost/session.h"

namespace {

// Ticks by [inside a member call][counted for the host].
std::atomic<long> ticks[2][2];

// The address ranges of the stand-in host's functions in this program, read once from its
// symbol table: its members, the session that drives the component, and the destruction of the
// objects it made. Empty when the table cannot be read (the depth marker alone decides then).
class HostCode {
 public:
  HostCode() {
    const int fd = open("/proc/self/exe", O_RDONLY);
    if (fd < 0) return;
    struct stat st {};
    void* map = fstat(fd, &st) == 0 ? mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                                    : MAP_FAILED;
    close(fd);
    if (map == MAP_FAILED) return;
    read(static_cast<const char*>(map), loadBase());
    munmap(map, static_cast<size_t>(st.st_size));
  }
  bool contains(uintptr_t pc) const {  // safe in a signal handler: no allocation
    auto it = std::upper_bound(ranges_.begin(), ranges_.end(), pc,
                               [](uintptr_t a, const std::pair<uintptr_t, uintptr_t>& r) { return a < r.first; });
    return it != ranges_.begin() && pc < std::prev(it)->second;
  }

 private:
  static bool isHost(std::string_view sym) {
    for (std::string_view p : {"_ZN2th", "_ZNK2th", "_ZZN2th", "_ZZNK2th"})
      if (sym.starts_with(p)) return true;
    // this-adjusting thunks of the host's members
    return sym.starts_with("_ZT") && (sym.find("_N2th") != sym.npos || sym.find("_NK2th") != sym.npos);
  }
  static uintptr_t loadBase() {
    uintptr_t base = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
          *static_cast<uintptr_t*>(out) = info->dlpi_addr;
          return 1;  // the first object is the program itself
        },
        &base);
    return base;
  }
  void read(const char* file, uintptr_t base) {
    const auto* eh = reinterpret_cast<const ElfW(Ehdr)*>(file);
    const auto* sh = reinterpret_cast<const ElfW(Shdr)*>(file + eh->e_shoff);
    for (int i = 0; i < eh->e_shnum; ++i) {
      if (sh[i].sh_type != SHT_SYMTAB) continue;
      const auto* syms = reinterpret_cast<const ElfW(Sym)*>(file + sh[i].sh_offset);
      const char* names = file + sh[sh[i].sh_link].sh_offset;
      for (size_t k = 0; k < sh[i].sh_size / sizeof(ElfW(Sym)); ++k)
        if (ELF64_ST_TYPE(syms[k].st_info) == STT_FUNC && syms[k].st_size && isHost(names + syms[k].st_name))
          ranges_.emplace_back(base + syms[k].st_value, base + syms[k].st_value + syms[k].st_size);
    }
    std::sort(ranges_.begin(), ranges_.end());
  }
  std::vector<std::pair<uintptr_t, uintptr_t>> ranges_;
};

const HostCode hostCode;

uintptr_t interruptedAt(const void* context) {
  const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
  return static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return static_cast<uintptr_t>(uc->uc_mcontext.pc);
#else
  (void)uc;
  return 0;
#endif
}

void onTick(int, siginfo_t*, void* context) {
  const bool host = th::inHost() || hostCode.contains(interruptedAt(context));
  ticks[th::inMemberCall()][host].fetch_add(1, std::memory_order_relaxed);
}

// Ticks every `micros` of wall time while it lives.
class Sampler {
 public:
  explicit Sampler(long micros) {
    struct sigaction sa {};
    sa.sa_sigaction = onTick;
    sa.sa_flags = SA_RESTART | SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGPROF, &sa, nullptr);
    sigevent ev{};
    ev.sigev_notify = SIGEV_SIGNAL;
    ev.sigev_signo = SIGPROF;
    if (timer_create(CLOCK_MONOTONIC, &ev, &timer_) != 0) throw std::runtime_error("no sampling timer");
    itimerspec every{};
    every.it_interval.tv_nsec = every.it_value.tv_nsec = micros * 1000;
    timer_settime(timer_, 0, &every, nullptr);
  }
  ~Sampler() {
    timer_delete(timer_);
    signal(SIGPROF, SIG_IGN);
  }
  Sampler(const Sampler&) = delete;
  Sampler& operator=(const Sampler&) = delete;

 private:
  timer_t timer_{};
};

struct Ticks {
  long host = 0, own = 0;
  long samples() const { return host + own; }
  double ownPercent() const {
    return samples() ? 100.0 * static_cast<double>(own) / static_cast<double>(samples()) : 0;
  }
  Ticks& operator+=(const Ticks& t) {
    host += t.host, own += t.own;
    return *this;
  }
};

struct Shares {
  Ticks calls;  // while a data-model member runs
  Ticks pass;   // all of them, the host's work between the calls included
  long long hostCalls = 0;
};

// Runs the body while sampling every `micros` (a tick costs tens of microseconds on some virtual
// machines, so ticks stay sparse and runs long enough to gather many).
template <class F>
Shares sampled(th::Session& s, long micros, F&& body) {
  s.host.state->tracing = false;
  const long long calls = s.host.state->hostCalls;
  for (auto& t : ticks) t[0] = t[1] = 0;
  {
    Sampler sampler(micros);
    body();
  }
  const Ticks inside{ticks[1][1], ticks[1][0]};
  Ticks pass{ticks[0][1], ticks[0][0]};
  pass += inside;
  return {inside, pass, s.host.state->hostCalls - calls};
}

enum class Goal { None, OnCalls, OnPass };

void report(benchmark::State& state, const Shares& sum, Goal goal = Goal::None, double goalPercent = 0) {
  state.counters["compute_call_own_share_%"] = sum.calls.ownPercent();
  state.counters["compute_call_samples"] = static_cast<double>(sum.calls.samples());
  state.counters["pass_own_share_%"] = sum.pass.ownPercent();
  state.counters["pass_samples"] = static_cast<double>(sum.pass.samples());
  state.counters["host_calls"] = static_cast<double>(sum.hostCalls) / static_cast<double>(state.iterations());
  if (goal != Goal::None) {
    const Ticks& judged = goal == Goal::OnCalls ? sum.calls : sum.pass;
    // A short run gathers too few ticks for the share to say anything (one tick is 2% of 50).
    constexpr long kFewest = 500;
    char label[96];
    std::snprintf(label, sizeof label, "%s own share goal <= %.0f%%: %s",
                  goal == Goal::OnCalls ? "compute-call" : "pass", goalPercent,
                  judged.samples() < kFewest           ? "too few samples to tell"
                  : judged.ownPercent() <= goalPercent ? "met"
                                                       : "missed");
    state.SetLabel(label);
  }
}

template <class F>
void timed(benchmark::State& state, th::Session& s, F body, Goal goal = Goal::None, double goalPercent = 0) {
  auto shares = sampled(s, 250, [&] {
    for (auto _ : state) body();
  });
  report(state, shares, goal, goalPercent);
}

// Every item of a kind, or of every kind, computed once (the session's passes).
void computeEveryVariable(th::Session& s) { s.computeEvery(hm::ItemKind::Variable); }
void computeEveryCommand(th::Session& s) { s.computeEvery(hm::ItemKind::Command); }
void computeEveryMenu(th::Session& s) { s.computeEvery(hm::ItemKind::Menu); }
void computeEveryMethod(th::Session& s) { s.computeEvery(hm::ItemKind::Method); }
void computeEveryRelation(th::Session& s) { s.computeEvery(hm::ItemKind::RefreshRelation); }
void computeEveryArray(th::Session& s) { s.computeEvery(hm::ItemKind::ItemArray); }
void computeEveryItem(th::Session& s) { s.computeEveryItem(); }

// A session with every item registered and computed once, as a host holds it after its first
// pass (a copying variable finds its table filled, arrays are computed).
struct Warm {
  th::Session s;
  Warm() {
    s.host.state->tracing = false;
    s.initAll();
    computeEveryItem(s);
  }
};

void BM_RegisterAllItems(benchmark::State& state) {
  th::Session s;
  timed(state, s, [&] { s.initAll(); });
}
BENCHMARK(BM_RegisterAllItems)->Unit(benchmark::kMillisecond);

// The goal: the component's own time at most a tenth of its compute calls, over every item.
void BM_ComputeEveryItem(benchmark::State& state) {
  Warm w;
  timed(
      state, w.s, [&] { computeEveryItem(w.s); }, Goal::OnCalls, 10);
}
BENCHMARK(BM_ComputeEveryItem)->Unit(benchmark::kMicrosecond);

template <void (*Pass)(th::Session&)>
void BM_ComputeEvery(benchmark::State& state) {
  Warm w;
  timed(state, w.s, [&] { Pass(w.s); });
}
BENCHMARK(BM_ComputeEvery<computeEveryVariable>)->Name("BM_ComputeEveryVariable")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeEvery<computeEveryCommand>)->Name("BM_ComputeEveryCommand")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeEvery<computeEveryMenu>)->Name("BM_ComputeEveryMenu")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeEvery<computeEveryMethod>)->Name("BM_ComputeEveryMethod")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeEvery<computeEveryRelation>)->Name("BM_ComputeEveryRelation")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeEvery<computeEveryArray>)->Name("BM_ComputeEveryArray")->Unit(benchmark::kMicrosecond);

// The variable that makes the most host calls in one computation.
std::string heaviest() {
  Warm w;
  w.s.host.state->tracing = true;
  std::string best;
  size_t most = 0;
  for (auto n : cat::kVariableNames) {
    w.s.host.clearTrace();
    w.s.computeVar(std::string(n));
    if (w.s.host.state->trace.size() > most) most = w.s.host.state->trace.size(), best = n;
  }
  return best;
}

void BM_HeaviestVariable(benchmark::State& state) {
  static const std::string name = heaviest();
  Warm w;
  timed(state, w.s, [&] { benchmark::DoNotOptimize(w.s.computeVar(name)); });
  state.SetLabel(name);
}
BENCHMARK(BM_HeaviestVariable)->Unit(benchmark::kMicrosecond);

// The largest table: 378 entries, six host calls each.
void BM_UnitsTable(benchmark::State& state) {
  Warm w;
  timed(state, w.s, [&] { benchmark::DoNotOptimize(w.s.computeVar("units_code")); });
}
BENCHMARK(BM_UnitsTable)->Unit(benchmark::kMicrosecond);

// The cold first pass of a process: registration, the registry set up, every item computed
// once. It happens once per process, so it runs in fresh child processes before any benchmark
// has built anything, and their samples add up.
struct Cold {
  Shares shares;
  double seconds = 0;  // the median run
};

Cold coldPass() {
  th::Session s;
  const auto t0 = std::chrono::steady_clock::now();
  Cold c;
  c.shares = sampled(s, 200, [&] {
    s.initAll();
    computeEveryItem(s);
  });
  c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return c;
}

Cold coldPasses(int runs) {
  Cold sum;
  std::vector<double> seconds;
  for (int i = 0; i < runs; ++i) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("no child process");
    if (child == 0) {
      close(fds[0]);
      const Cold c = coldPass();
      const bool whole = write(fds[1], &c, sizeof c) == static_cast<ssize_t>(sizeof c);
      _exit(whole ? 0 : 1);
    }
    close(fds[1]);
    Cold c;
    const bool whole = read(fds[0], &c, sizeof c) == static_cast<ssize_t>(sizeof c);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!whole || status != 0) throw std::runtime_error("a cold pass failed");
    sum.shares.calls += c.shares.calls;
    sum.shares.pass += c.shares.pass;
    sum.shares.hostCalls = c.shares.hostCalls;
    seconds.push_back(c.seconds);
  }
  std::sort(seconds.begin(), seconds.end());
  sum.seconds = seconds[seconds.size() / 2];
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  const Cold cold = coldPasses(20);
  benchmark::RegisterBenchmark("BM_ColdFirstPass",
                               [cold](benchmark::State& state) {
                                 for (auto _ : state) state.SetIterationTime(cold.seconds);
                                 report(state, cold.shares, Goal::OnPass, 20);  // host_calls: one pass's
                               })
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
