#include "hook/dll/excluded_programs.h"

#include <atomic>
#include <string_view>

#include "text/program_names.h"

namespace qm::dll {

namespace {

constexpr UINT kCp932 = 932;
// A program file name longer than this is no name the user could list.
constexpr std::size_t kNameBytes = 2 * MAX_PATH + 1;

std::optional<bool> ListHas(const SharedHookState& state, const char* programFile) noexcept {
    char names[SharedProgramList::kMaxBytes + 1];
    if (!state.excludedPrograms.Read(names)) return std::nullopt;
    return ProgramListHas(names, programFile);
}

}  // namespace

bool ProgramFileOf(HANDLE process, char* out, std::size_t capacity) noexcept {
    wchar_t path[MAX_PATH * 2];
    DWORD length = static_cast<DWORD>(std::size(path));
    if (!QueryFullProcessImageNameW(process, 0, path, &length)) return false;
    std::wstring_view file(path, length);
    if (const std::size_t slash = file.find_last_of(L"\\/"); slash != std::wstring_view::npos) {
        file.remove_prefix(slash + 1);
    }
    BOOL defaulted = FALSE;
    // The length is passed explicitly, so no NUL is written and one byte is held back for it. A
    // character without a CP932 form sets `defaulted`, and the name is then refused rather than
    // compared with a substitute in it.
    const int bytes = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, file.data(),
                                          static_cast<int>(file.size()), out,
                                          static_cast<int>(capacity) - 1, nullptr, &defaulted);
    if (bytes <= 0 || defaulted) return false;
    out[bytes] = '\0';
    return true;
}

std::optional<bool> IsExcludedProcess(HANDLE process, const SharedHookState& state) noexcept {
    char programFile[kNameBytes];
    if (!ProgramFileOf(process, programFile, sizeof programFile)) return false;
    return ListHas(state, programFile);
}

bool ThisProcessExcluded(const SharedHookState& state) noexcept {
    // The list's serial this process was last looked at for (odd: never), and what it gave.
    static std::atomic<std::uint32_t> lookedAt{1};
    static std::atomic<bool> excluded{false};
    const std::uint32_t serial = state.excludedPrograms.Serial();
    // An odd serial is a list being written (or a stranger's word): no look until it is whole.
    if (serial != lookedAt.load(std::memory_order_relaxed) && serial % 2 == 0) {
        if (const std::optional<bool> listed = IsExcludedProcess(GetCurrentProcess(), state)) {
            excluded = *listed;
            lookedAt = serial;
        }
    }
    return excluded.load(std::memory_order_relaxed);
}

}  // namespace qm::dll
