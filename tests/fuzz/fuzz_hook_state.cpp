// The hook's shared words as a stranger writes them, between records of every kind:
// the rules and the filter read them without fault, and each record costs a bounded number of
// sends to the main window, whatever the words and the program's answers say.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>

#include "fuzz_bytes.h"
#include "hook/retrieval_filter.h"

namespace {

// A program and a system that answer as the bytes say.
class ForgedHost final : public qm::HookHost {
public:
    explicit ForgedHost(FuzzBytes& bytes) : bytes_(bytes) {}
    std::intptr_t CallNextHook(int, std::uintptr_t, qm::Msg*) noexcept override { return 0; }
    std::optional<std::intptr_t> SendToMain(qm::Hwnd, std::uint32_t, std::uintptr_t, std::intptr_t,
                                            std::uint32_t timeoutMs) noexcept override {
        ++sends;
        now_ += bytes_.Take<std::uint8_t>() % (timeoutMs + 1);
        if (bytes_.Take<std::uint8_t>() % 4 == 0) return std::nullopt;
        return bytes_.Take<std::int8_t>();
    }
    void PostToMain(qm::Hwnd, std::uint32_t, std::uintptr_t, std::intptr_t) noexcept override {}
    bool IsWindowAlive(qm::Hwnd) noexcept override { return bytes_.Take<std::uint8_t>() % 8 != 0; }
    std::uint32_t Now() noexcept override { return now_ += bytes_.Take<std::uint8_t>(); }
    void LetProgramTakeForeground() noexcept override {}
    int sends = 0;

private:
    FuzzBytes& bytes_;
    std::uint32_t now_ = 0xFFFFF000;  // the clock wraps during the run
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    alignas(qm::SharedHookState) unsigned char memory[sizeof(qm::SharedHookState)] = {};
    auto* state = std::launder(reinterpret_cast<qm::SharedHookState*>(memory));
    FuzzBytes bytes(data, size);
    ForgedHost host(bytes);
    // Besides the mouse's: a key, a command, the menu read's.
    constexpr std::uint32_t kOthers[] = {qm::kWmKeyDown, qm::kWmCommand, 0xC123};
    while (bytes.Left()) {
        const std::uint8_t step = bytes.Take<std::uint8_t>();
        if (step % 2 != 0) {  // a stranger writes a word somewhere in the state
            const std::size_t at = bytes.Take<std::uint16_t>() % (sizeof memory - 3);
            const auto word = bytes.Take<std::uint32_t>();
            std::memcpy(memory + at, &word, sizeof word);
            continue;
        }
        const std::uint8_t kind = static_cast<std::uint8_t>(step / 2 % 0x14);
        const qm::Msg record{bytes.Take<std::uint32_t>(),
                             kind < 3 ? kOthers[kind] : 0x200u + kind - 3,
                             bytes.Take<std::uint16_t>(),
                             bytes.Take<std::int32_t>(),
                             0,
                             {bytes.Take<std::int16_t>(), bytes.Take<std::int16_t>()}};
        const std::uint8_t how = bytes.Take<std::uint8_t>();
        const qm::Retrieval retrieval{(how & 1) != 0, (how & 2) != 0, 0xC123};
        host.sends = 0;
        qm::FilterRetrieved(record, retrieval, *state, host);
        // At most: the popup flag asked about, then the query.
        if (host.sends > 3) __builtin_trap();
    }
    return 0;
}
