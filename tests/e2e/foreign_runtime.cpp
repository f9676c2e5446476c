// e2e-foreign-runtime32 RUNTIME HOOK: a 32-bit application built with GCC's shared runtime
// (RUNTIME, libgcc_s_dw2-1.dll), which it has loaded when the hook DLL (HOOK, QUIKHK32.DLL)
// comes into it. The hook DLL unwinds its exceptions with the runtime linked into it; were its
// unwind tables registered with the application's runtime instead, its own would find none and
// an exception caught inside the DLL would end the application. Prints, a line each, whether the
// application's runtime can unwind its own code (that the question works) and the DLL's.
#include <windows.h>

#include <cstdio>

namespace {

struct UnwindBases {
    void* text;
    void* data;
    void* function;
};
using FindUnwindEntry = const void* (*)(void* pc, UnwindBases* bases);

void* Function(HMODULE module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(module, name));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::printf("usage: e2e-foreign-runtime32 RUNTIME HOOK\n");
        return 2;
    }
    const HMODULE runtime = LoadLibraryW(argv[1]);
    const HMODULE hook = LoadLibraryW(argv[2]);
    if (runtime == nullptr || hook == nullptr) {
        std::printf("not loaded: %s\n", runtime == nullptr ? "the runtime" : "the hook DLL");
        return 1;
    }
    const auto find = reinterpret_cast<FindUnwindEntry>(Function(runtime, "_Unwind_Find_FDE"));
    void* const hookCode = Function(hook, "QmHookState");
    if (find == nullptr || hookCode == nullptr) {
        std::printf("a function is missing\n");
        return 1;
    }
    UnwindBases bases{};
    std::printf("the runtime unwinds its own code: %s\n",
                find(reinterpret_cast<void*>(find), &bases) != nullptr ? "yes" : "no");
    std::printf("the runtime unwinds the hook DLL's code: %s\n",
                find(hookCode, &bases) != nullptr ? "yes" : "no");
    return 0;
}
