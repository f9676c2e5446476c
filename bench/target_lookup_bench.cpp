// The lookup of a click's target on the simulation at a store of many registrations: found by
// its caption's leading part, the path of most clicks.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "hook/target_lookup.h"
#include "tests/support/sim_harness.h"

namespace qm {
namespace {

std::string AppName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "App %05d", (i * 7919) % 100000);
    return name;
}

void RegisterApps(test::SimHarness& h, int apps) {
    for (int i = 0; i < apps; ++i) h.Register(AppName(i), {{101, "Open"}});
}

void BM_TargetByCaption(benchmark::State& state) {
    test::SimHarness h;
    const int apps = static_cast<int>(state.range(0));
    RegisterApps(h, apps);
    sim::FakeTargetApp target(h.system, AppName(apps / 2) + " - document.txt");
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindPopupTarget(h.platform, *h.app.m_pRegList, target.Edit(), 11));
    }
}
BENCHMARK(BM_TargetByCaption)->Arg(10)->Arg(10000)->Repetitions(10)->ReportAggregatesOnly();

}  // namespace
}  // namespace qm
