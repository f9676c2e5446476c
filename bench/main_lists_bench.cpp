// Filling the main window's two lists on a selection change, on the simulation.
#include <benchmark/benchmark.h>

#include "tests/support/main_window_harness.h"

namespace qm::test {
namespace {

// A registration with `range(0)` items in each list, chosen in turn with another one so that
// every iteration is a real change of the shown registration.
void BM_SelectionChangeFillsBothLists(benchmark::State& state) {
    CRegList store;
    for (const char* name : {"filled", "other"}) {
        auto reg = std::make_unique<CRegData>(name);
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            const auto id = static_cast<std::uint16_t>(100 + i);
            const std::string title = "Item " + std::to_string(i);
            reg->GetItemList(kMiddleButton).AppendItem(std::make_unique<CMenuData>(id, title));
            reg->GetItemList(kRightButton).AppendItem(std::make_unique<CMenuData>(id, title));
        }
        store.InsertApp(std::move(reg));
    }
    MainWindowHarness h(store);
    int entry = 0;
    for (auto _ : state) {
        h.Dlg().Lists().SelectApp(entry);
        entry ^= 1;
    }
    if (h.Rows(QM_MAIN_MIDDLE_LIST).size() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("the lists were not filled");
    }
}
BENCHMARK(BM_SelectionChangeFillsBothLists)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm::test
