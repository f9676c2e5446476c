"""How often the program, its companion and the prefix's wineserver wake while nothing happens,
with many notepads open (a change that polls shows here at once); only when measuring.
QUIKMN_IDLE_NOTEPADS the counts of notepads (three in five 64-bit, the others 32-bit),
QUIKMN_IDLE_CYCLES the rounds of QUIKMN_IDLE_SECONDS with the program running and as long with
it closed, the same windows open. Wake-ups are voluntary and involuntary context switches over
all of a process's threads, CPU its user and system time. Then how soon after its creation a
new window's thread is hooked, each width."""
import glob
import os
import statistics
import time

from measure import _server_of, measuring, new_window_hooked
from processes import hook_dlls, processes_with
from waits import must, until

NOTEPAD = "Untitled - Notepad"
TICKS = os.sysconf("SC_CLK_TCK")


def wakeups(pid):
    n = 0
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            for line in open(status):
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    n += int(line.split()[1])
        except OSError:
            pass
    return n


def cpu_ticks(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def sample(seconds, pids):
    """Per PID, its wake-ups/s and CPU ms/min over the next `seconds`."""
    before = [(wakeups(p), cpu_ticks(p)) for p in pids]
    time.sleep(seconds)  # the quiet time measured
    return [((wakeups(p) - w) / seconds, (cpu_ticks(p) - c) * 1000 / TICKS * 60 / seconds)
            for p, (w, c) in zip(pids, before)]


def quiet_seconds(pid, seconds):
    """The process woke once a second at most in each of the next `seconds` seconds."""
    for _ in range(seconds):
        before = wakeups(pid)
        time.sleep(1)
        if wakeups(pid) - before > 1:
            return False
    return True


def spread(values):
    v = sorted(values)
    return f"{statistics.median_low(v):.2f} ({v[0]:.2f}-{v[-1]:.2f})"


@measuring
def test_measure_idle(desktop, note):
    desktop.write_data('{"apps":[{"name":"Untitled - Notepad","middle":'
                       '[{"id":279,"title":"Time/Date"}]}]}')
    cycles = int(os.environ.get("QUIKMN_IDLE_CYCLES", 5))
    seconds = int(os.environ.get("QUIKMN_IDLE_SECONDS", 30))
    for count in (int(c) for c in os.environ.get("QUIKMN_IDLE_NOTEPADS", "5 50").split()):
        wide = (count * 3 + 4) // 5
        notepads = [desktop.start(f"notepad-{i}", ["notepad.exe"]) if i < wide else
                    desktop.start(f"notepad-{i}", ["C:\\windows\\syswow64\\notepad.exe"],
                                  loader="wine") for i in range(count)]
        assert until(lambda: desktop.probe.count(NOTEPAD) == count, 120), \
            f"{desktop.probe.count(NOTEPAD)} of {count} notepads open"
        server = _server_of(desktop)
        rows = {"program": [], "companion": [], "with": [], "without": [], "ratio": []}
        for round in range(1, cycles + 1):
            desktop.start_program()
            assert until(desktop.companions, 10), f"no companion in round {round}"
            # The start's work done, and every notepad has its hook DLL. A thread loads it with
            # the first message it retrieves once hooked: each look posts one.
            unhooked = []

            def all_hooked():
                desktop.probe.ask("post-null", NOTEPAD)
                unhooked[:] = [pid for pid in processes_with(desktop, "notepad")
                               if not hook_dlls(pid)]
                return not unhooked
            assert until(all_hooked, 30), f"processes without a hook DLL: {unhooked}"
            # And the program's own start over, the look at every window that follows its last
            # event among it: three seconds in which it woke once a second at most.
            assert until(lambda: quiet_seconds(desktop.program.pid, 3), 60), \
                f"the program never settled in round {round}"
            got = sample(seconds, [desktop.program.pid, desktop.companions()[0], server])
            assert desktop.quit_program(), f"the program still runs in round {round}"
            must(lambda: not desktop.companions(), 5)
            without = sample(seconds, [server])[0]
            for key, value in zip(("program", "companion", "with"), got):
                rows[key].append(value)
            rows["without"].append(without)
            rows["ratio"].append(got[2][0] / without[0] if without[0] > 0 else 0)
            note(f"round {round}: wake-ups/s, CPU ms/min: program {got[0][0]:.2f} "
                 f"{got[0][1]:.1f}, companion {got[1][0]:.2f} {got[1][1]:.1f}, wineserver "
                 f"{got[2][0]:.2f} {got[2][1]:.1f}, without the program {without[0]:.2f} "
                 f"{without[1]:.1f}")
        # And how soon a window that appears now has its thread hooked.
        desktop.start_program()
        must(desktop.companions, 10)
        note(f"with {count} notepads, 64-bit: {new_window_hooked(desktop, 64)}")
        note(f"with {count} notepads, 32-bit: {new_window_hooked(desktop, 32)}")
        assert desktop.quit_program()

        def both(key):
            return (f"{spread([v[0] for v in rows[key]])} wake-ups/s, "
                    f"{spread([v[1] for v in rows[key]])} ms CPU/min")
        note(f"idle with {count} notepads ({wide} 64-bit), {cycles} rounds of {seconds} s, "
             "median (range):")
        note(f"  QUIKMN.EXE    {both('program')}")
        note(f"  QUIKMN32.EXE  {both('companion')}")
        note(f"  wineserver    {both('with')}; without the program {both('without')}; "
             f"with/without {spread(rows['ratio'])}x")
        for p in notepads:
            p.kill()
            p.wait()
        must(lambda: desktop.probe.count(NOTEPAD) == 0, 30)
