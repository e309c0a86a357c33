// How long registration and variable computation take, and how much of that is the component's
// own work rather than time inside the stand-in host's calls.
#include <benchmark/benchmark.h>

#include <chrono>

#include "catalogue/registry.h"
#include "testhost/session.h"

namespace {

void report(benchmark::State& state, const th::State& host, long long totalNanos) {
  double own = static_cast<double>(totalNanos - host.hostNanos);
  state.counters["own_share_%"] = totalNanos ? 100.0 * own / static_cast<double>(totalNanos) : 0;
  state.counters["host_share_%"] = totalNanos ? 100.0 * static_cast<double>(host.hostNanos) / totalNanos : 0;
}

template <class F>
void timed(benchmark::State& state, th::Session& s, F body) {
  s.host.state->tracing = false;
  long long total = 0;
  for (auto _ : state) {
    s.host.state->timing = true;
    auto t0 = std::chrono::steady_clock::now();
    body();
    total += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
    s.host.state->timing = false;
  }
  report(state, *s.host.state, total);
}

void BM_RegisterAllItems(benchmark::State& state) {
  th::Session s;
  timed(state, s, [&] { s.initAll(); });
}
BENCHMARK(BM_RegisterAllItems)->Unit(benchmark::kMillisecond);

void BM_ComputeEveryDefinedVariable(benchmark::State& state) {
  th::Session s;
  s.initAll();
  const auto& defs = cat::registry().variables;
  timed(state, s, [&] {
    for (auto& d : defs) benchmark::DoNotOptimize(s.computeVar(d.name));
  });
  state.counters["variables"] = static_cast<double>(defs.size());
}
BENCHMARK(BM_ComputeEveryDefinedVariable)->Unit(benchmark::kMicrosecond);

// The host's transaction lists grow by one per computation, as a host's would.
void BM_ComputeEveryCommand(benchmark::State& state) {
  th::Session s;
  s.initAll();
  const auto& defs = cat::registry().commands;
  timed(state, s, [&] {
    for (auto& d : defs) benchmark::DoNotOptimize(s.computeCmd(d.name));
  });
  state.counters["commands"] = static_cast<double>(defs.size());
}
BENCHMARK(BM_ComputeEveryCommand)->Unit(benchmark::kMicrosecond);

// The variable that makes the most host calls in one computation.
std::string heaviest() {
  th::Session s;
  s.initAll();
  std::string best;
  size_t most = 0;
  for (auto& d : cat::registry().variables) {
    s.host.clearTrace();
    s.computeVar(d.name);
    if (s.host.state->trace.size() > most) most = s.host.state->trace.size(), best = d.name;
  }
  return best;
}

void BM_HeaviestVariable(benchmark::State& state) {
  static const std::string name = heaviest();
  th::Session s;
  s.initAll();
  // Every variable computed once, as heaviest() found it: a copying variable finds its table filled.
  for (auto& d : cat::registry().variables) s.computeVar(d.name);
  timed(state, s, [&] { benchmark::DoNotOptimize(s.computeVar(name)); });
  state.SetLabel(name);
}
BENCHMARK(BM_HeaviestVariable)->Unit(benchmark::kMicrosecond);

// The largest table: 378 entries, six host calls each.
void BM_UnitsTable(benchmark::State& state) {
  th::Session s;
  s.initAll();
  s.host.clearTrace();
  s.computeVar("units_code");
  state.counters["host_calls"] = static_cast<double>(s.host.state->trace.size());
  timed(state, s, [&] { benchmark::DoNotOptimize(s.computeVar("units_code")); });
}
BENCHMARK(BM_UnitsTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
