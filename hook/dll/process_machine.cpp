#include "hook/dll/process_machine.h"

namespace qm::dll {

namespace {

// GetProcessInformation's ProcessMachineTypeInfo and its answer (Windows 11): the one way to
// tell an x64 process emulated on ARM64 from a native one, which IsWow64Process2 answers alike.
constexpr int kProcessMachineTypeInfo = 9;
struct MachineInformation {
    USHORT processMachine;
    USHORT reserved;
    ULONG attributes;
};

template <class Procedure>
Procedure FromKernel(const char* name) {
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel == nullptr ? nullptr
                             : reinterpret_cast<Procedure>(
                                   reinterpret_cast<void (*)()>(GetProcAddress(kernel, name)));
}

// The system's own machine, for the systems that have only x86 and x64.
USHORT NativeMachine() {
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    return system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ? IMAGE_FILE_MACHINE_AMD64
                                                                         : IMAGE_FILE_MACHINE_I386;
}

}  // namespace

USHORT ProcessMachine(HANDLE process) noexcept {
    using GetInformation = BOOL(WINAPI*)(HANDLE, int, void*, DWORD);
    using IsWow64Process2Procedure = BOOL(WINAPI*)(HANDLE, USHORT*, USHORT*);
    static const auto getInformation = FromKernel<GetInformation>("GetProcessInformation");
    static const auto isWow64Process2 = FromKernel<IsWow64Process2Procedure>("IsWow64Process2");
    if (getInformation != nullptr) {
        MachineInformation information{};
        if (getInformation(process, kProcessMachineTypeInfo, &information, sizeof information)) {
            return information.processMachine;
        }
    }
    // Windows 10 from 1511: a process under WOW64 names its machine, any other runs the system's.
    if (isWow64Process2 != nullptr) {
        USHORT machine = IMAGE_FILE_MACHINE_UNKNOWN;
        USHORT native = IMAGE_FILE_MACHINE_UNKNOWN;
        if (!isWow64Process2(process, &machine, &native)) return 0;
        return machine != IMAGE_FILE_MACHINE_UNKNOWN ? machine : native;
    }
    BOOL wow64 = FALSE;
    if (!IsWow64Process(process, &wow64)) return 0;
    return wow64 ? IMAGE_FILE_MACHINE_I386 : NativeMachine();
}

}  // namespace qm::dll
