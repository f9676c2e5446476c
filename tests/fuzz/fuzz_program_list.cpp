// The list of programs never hooked as a stranger may have left it in the shared section: a
// read ends, gives a NUL-terminated text within its room or none, and the next write makes
// the list whole again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

#include "platform/shared_program_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    alignas(qm::SharedProgramList) unsigned char memory[sizeof(qm::SharedProgramList)] = {};
    std::memcpy(memory, data, std::min(size, sizeof memory));
    auto* list = std::launder(reinterpret_cast<qm::SharedProgramList*>(memory));
    char names[qm::SharedProgramList::kMaxBytes + 1];
    const std::optional<std::uint32_t> read = list->Read(names);
    if (std::memchr(names, '\0', sizeof names) == nullptr) __builtin_trap();
    if (read && *read % 2 != 0) __builtin_trap();
    // What follows the list's bytes is written, or a name of the program's own.
    std::string_view written = "game.exe";
    if (size > sizeof memory) {
        written = {reinterpret_cast<const char*>(data) + sizeof memory, size - sizeof memory};
    }
    list->Write(written);
    const std::optional<std::uint32_t> again = list->Read(names);
    if (!again || *again % 2 != 0 || (read && *again == *read)) __builtin_trap();
    std::string_view expected = written.substr(0, qm::SharedProgramList::kMaxBytes);
    expected = expected.substr(0, expected.find('\0'));
    if (std::string_view(names) != expected) __builtin_trap();
    return 0;
}
