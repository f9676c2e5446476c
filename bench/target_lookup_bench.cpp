// The lookup of a click's target on the simulation at a store of many registrations: found by
// its caption's leading part, the path of most clicks; by the program file of its process once
// that has been read; in no registered application.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "popup/target_lookup.h"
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
        benchmark::DoNotOptimize(FindPopupTarget(h.platform, h.app.Store(), target.Edit(), 11));
    }
}
BENCHMARK(BM_TargetByCaption)->Arg(10)->Arg(10000)->Repetitions(10)->ReportAggregatesOnly();

// The caption matches nothing; the program file is looked up in a mix of spellings.
void LookUpByProgram(benchmark::State& state, const char* programFile) {
    test::SimHarness h;
    RegisterApps(h, static_cast<int>(state.range(0)));
    for (const char* name : {"EDITOR.EXE", "editor.ex", "editor.exe - x", "Viewer.exe"}) {
        h.Register(name, {{101, "Open"}});
    }
    sim::FakeTargetApp target(h.system, "MEMO.TXT - Editor", {100, 100}, programFile);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindPopupTarget(h.platform, h.app.Store(), target.Edit(), 11));
    }
}

void BM_TargetByProgram(benchmark::State& state) { LookUpByProgram(state, "editor.exe"); }
BENCHMARK(BM_TargetByProgram)->Arg(10)->Arg(10000)->Repetitions(10)->ReportAggregatesOnly();

void BM_TargetNotRegistered(benchmark::State& state) { LookUpByProgram(state, "other.exe"); }
BENCHMARK(BM_TargetNotRegistered)->Arg(10)->Arg(10000)->Repetitions(10)->ReportAggregatesOnly();

}  // namespace
}  // namespace qm
