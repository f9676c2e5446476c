// The hook on messages it does not act on, against an empty procedure called the same way: the
// rules as the simulation calls them, and what the Win32 DLL runs on every message of another
// application; building a popup against a large target menu.
#include <benchmark/benchmark.h>

#include "hook/msg_hook.h"
#include "hook/retrieval_filter.h"
#include "popup/popup_menu.h"
#include "tests/support/sim_harness.h"

namespace qm {
namespace {

using HookFn = std::intptr_t (*)(int, std::uintptr_t, Msg*, SharedHookState&, HookHost&) noexcept;

std::intptr_t EmptyHook(int, std::uintptr_t, Msg*, SharedHookState&, HookHost&) noexcept {
    return 0;
}

constexpr std::uint32_t kMenuReadMessage = 0xC123;

// The portable part of the DLL's entry, as the DLL calls it in an application other than the
// program (which it tells by one compare, left out here); the filter out of line, as there.
[[gnu::noinline]] std::intptr_t DllFilter(int, std::uintptr_t wParam, Msg* record,
                                          SharedHookState& state, HookHost& host) noexcept {
    const Retrieval how{(wParam & 1) != 0, false, kMenuReadMessage};
    return FilterRetrieved(*record, how, state, host).message;
}

std::intptr_t DllEntry(int code, std::uintptr_t wParam, Msg* record, SharedHookState& state,
                       HookHost& host) noexcept {
    if (code < 0 ||
        FilterLeavesAlone(record->message, (wParam & 1) != 0, kMenuReadMessage, state)) {
        return 0;
    }
    return DllFilter(code, wParam, record, state, host);
}

class NullHost : public HookHost {
public:
    std::intptr_t CallNextHook(int, std::uintptr_t, Msg*) noexcept override { return 0; }
    std::optional<std::intptr_t> SendToMain(Hwnd, std::uint32_t, std::uintptr_t, std::intptr_t,
                                            std::uint32_t) noexcept override {
        return 0;
    }
    void PostToMain(Hwnd, std::uint32_t, std::uintptr_t, std::intptr_t) noexcept override {}
    bool IsWindowAlive(Hwnd) noexcept override { return true; }
    std::uint32_t Now() noexcept override { return 0; }
    void LetProgramTakeForeground() noexcept override {}
};

void RunHook(benchmark::State& state, HookFn hook) {
    SharedHookState shared;
    shared.mainWindow = 0x500;
    NullHost host;
    Msg messages[2] = {{0x600, kWmMouseMove, 0, 0x00100010, 0, {}},
                       {0x600, kWmKeyDown, 'A', 0, 0, {}}};
    benchmark::DoNotOptimize(hook);
    std::size_t i = 0;
    for (auto _ : state) {
        Msg& record = messages[i++ & 1];
        benchmark::DoNotOptimize(hook(0, 1, &record, shared, host));
        benchmark::ClobberMemory();
    }
}

void BM_HookOnIgnoredMessage(benchmark::State& state) { RunHook(state, &MsgHookProc); }
void BM_DllOnIgnoredMessage(benchmark::State& state) { RunHook(state, &DllEntry); }
void BM_EmptyHook(benchmark::State& state) { RunHook(state, &EmptyHook); }
BENCHMARK(BM_HookOnIgnoredMessage);
BENCHMARK(BM_DllOnIgnoredMessage);
BENCHMARK(BM_EmptyHook);

void BM_BuildPopupMenu(benchmark::State& state) {
    test::SimHarness h;
    const Hwnd target =
        h.system.CreateWindow(h.system.CreateTask(), {"Target", kNoWindow, 0, {}, nullptr});
    const Hmenu bar = h.system.CreateMenu();
    for (int s = 0; s < 10; ++s) {
        const Hmenu sub = h.system.CreateMenu();
        for (int i = 0; i < 50; ++i) {
            const auto id = static_cast<std::uint16_t>(100 + s * 50 + i);
            h.system.AppendMenu(sub, kMfString | (i % 7 == 0 ? kMfGrayed : 0u), id, "command");
        }
        h.system.AppendMenu(bar, kMfString, 0, "menu", sub);
    }
    h.system.SetMenu(target, bar);
    CRegData& reg = h.Register("Target", {});
    for (int i = 0; i < 50; ++i) {
        reg.GetItemList(kMiddleButton)
            .AppendItem(
                std::make_unique<CMenuData>(static_cast<std::uint16_t>(100 + i * 9), "item"));
    }
    for (auto _ : state) {
        const Hmenu popup = h.platform.CreatePopupMenu();
        BuildPopupMenu(h.platform, h.platform, reg, 11, target, popup, 10);
        h.platform.DestroyMenu(popup);
    }
}
BENCHMARK(BM_BuildPopupMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
