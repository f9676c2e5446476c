// QUIKHK32.DLL's registration of its unwind tables, linked in place of the toolchain's own
// (crtbegin.o): that one first asks the process for the shared runtime libgcc_s_dw2-1.dll and,
// where a 32-bit application has it, registers this DLL's tables there; but this DLL unwinds
// with the runtime linked into it, which then finds no tables, so an exception it throws ends
// the application instead of being caught. Asking also costs a search of the whole DLL path
// (over a millisecond under Wine) in every application the hook loads into.
//
// The link puts this object straight after the DLL start-up code (frame_registration.specs), so
// the tables of every other object follow `kFramesBegin`; crtend.o still ends them and calls
// __gcc_register_frame at the start. 64-bit code unwinds by the system's tables instead.
#include <cstdlib>

// A label at the start of this object's part of the tables, which comes first.
asm(".section .eh_frame,\"dr\"\n"
    ".p2align 2\n"
    "qm_frames_begin:\n"
    ".text\n");

extern "C" {
extern const char kFramesBegin[] asm("qm_frames_begin");

// The linked runtime's own list of tables.
void __register_frame_info(const void* begin, void* bookkeeping);
void* __deregister_frame_info(const void* begin);

void __gcc_deregister_frame() { __deregister_frame_info(kFramesBegin); }

void __gcc_register_frame() {
    // The runtime's record of these tables; it needs six words.
    alignas(void*) static unsigned char bookkeeping[16 * sizeof(void*)];
    __register_frame_info(kFramesBegin, bookkeeping);
    std::atexit(__gcc_deregister_frame);
}
}
