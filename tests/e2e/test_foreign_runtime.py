"""The 32-bit hook DLL in a 32-bit application built with GCC's shared runtime
(e2e-foreign-runtime32.exe, which has it loaded first): the DLL's unwind tables stay with the
runtime linked into the DLL, which is the one that unwinds its exceptions."""


def test_the_hook_dll_keeps_its_unwind_tables_from_the_applications_runtime(suite, desktop):
    runtime = suite.bin / "shared-runtime" / "libgcc_s_dw2-1.dll"
    assert runtime.is_file(), f"no {runtime}: the toolchain has no shared runtime to load"
    status, out = desktop.wine(suite.bin / "e2e-foreign-runtime32.exe", desktop.winepath(runtime),
                               desktop.winepath(suite.bin / "QUIKHK32.DLL"))
    assert status == 0, out
    assert "the runtime unwinds its own code: yes" in out.splitlines(), out
    assert "the runtime unwinds the hook DLL's code: no" in out.splitlines(), out
