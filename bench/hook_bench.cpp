// The hook on messages it does not act on, against an empty procedure called the same way;
// building a popup against a large target menu.
#include <benchmark/benchmark.h>

#include "hook/msg_hook.h"
#include "hook/popup_menu.h"
#include "tests/support/sim_harness.h"

namespace qm {
namespace {

using HookFn = std::intptr_t (*)(int, std::uintptr_t, Msg*, SharedHookState&, HookHost&) noexcept;

std::intptr_t EmptyHook(int, std::uintptr_t, Msg*, SharedHookState&, HookHost&) noexcept {
    return 0;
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
    shared.g_hwndMain = 0x500;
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
void BM_EmptyHook(benchmark::State& state) { RunHook(state, &EmptyHook); }
BENCHMARK(BM_HookOnIgnoredMessage);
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
        reg.m_pMiddleItems->AppendItem(
            std::make_unique<CMenuData>(static_cast<std::uint16_t>(100 + i * 9), "item"));
    }
    for (auto _ : state) {
        const Hmenu popup = h.platform.CreatePopupMenu();
        BuildPopupMenu(h.platform, h.platform, h.platform, reg, 11, target, popup, 10);
        h.platform.DestroyMenu(popup);
    }
}
BENCHMARK(BM_BuildPopupMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
