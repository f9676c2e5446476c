"""The Wine processes of a test's prefix, as /proc shows them."""
import os

from desktop import WINE64

WINE32 = "/usr/lib/wine/wine"
HOOK_DLLS = ("QUIKMNHK.DLL", "QUIKHK32.DLL")


def is_wine_process_with(pid, text):
    """The process runs a Wine loader and its command line holds TEXT."""
    return (os.readlink(f"/proc/{pid}/exe") in (WINE64, WINE32) and
            text.encode() in open(f"/proc/{pid}/cmdline", "rb").read())


def process_with(desktop, text):
    """The Wine process of this prefix whose command line holds TEXT: the program itself, not
    the job that started it (whose PID need not be the process's)."""
    return desktop.find_process(lambda pid: is_wine_process_with(pid, text))


def processes_with(desktop, text):
    """Every such process."""
    return desktop.find_processes(lambda pid: is_wine_process_with(pid, text))


def hook_dlls(pid):
    """The program's hook DLLs that the process maps, by their file names."""
    if pid is None:
        return None
    names = {line.split()[-1].rsplit("/", 1)[-1].upper()
             for line in open(f"/proc/{pid}/maps") if "/" in line}
    return sorted(names & set(HOOK_DLLS))
