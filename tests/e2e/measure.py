"""Figures taken only when asked (QUIKMN_E2E_MEASURE=1), printed as "# " lines beside the
cases; no case depends on them."""
import os
import statistics
import subprocess
import time

import pytest

from desktop import DOUBLE_CLICK
from waits import must

MEASURE = os.environ.get("QUIKMN_E2E_MEASURE", "") not in ("", "0")
measuring = pytest.mark.skipif(not MEASURE, reason="measured only with QUIKMN_E2E_MEASURE=1")

STEPS = ["hook has the press", "query sent", "query received", "query answered",
         "answer back in the hook", "popup request received", "menu read starts",
         "menus told they open", "menu read answered", "answer taken", "popup built",
         "foreground taken", "menu loop entered", "popup told it opens",
         "popup seen by the probe"]


def _server_of(desktop):
    """This prefix's wineserver (Debian's is named wineserver64 or wineserver32)."""
    return desktop.find_process(
        lambda pid: open(f"/proc/{pid}/comm").read().startswith("wineserver"))


def pump_rate(desktop, exe, count, rounds):
    """The message rates of a fresh e2e-probe.exe or e2e-probe32.exe (pump-rate measures its own
    thread's hook chain, which a probe that stays up would carry hooks in from before), with
    it and this prefix's wineserver on one CPU meanwhile. Under Wine every message posted and
    retrieved is a request to the server: on two CPUs each request waits for one of them to
    wake, and the rate follows how busy the machine is more than the work a hook adds."""
    cpu = sorted(os.sched_getaffinity(0))[-1]
    server = _server_of(desktop)
    before = os.sched_getaffinity(server) if server else None
    if server:
        subprocess.run(["taskset", "-apc", str(cpu), str(server)], capture_output=True)
    try:
        status, out = desktop.wine(desktop.app / exe, "pump-rate", count, rounds,
                                   preexec_fn=lambda: os.sched_setaffinity(0, {cpu}))
    finally:
        if server:
            subprocess.run(["taskset", "-apc", ",".join(map(str, sorted(before))), str(server)],
                           capture_output=True)
    return out.strip()


def new_window_hooked(desktop, width):
    """How soon after its creation a new window's thread is hooked, over 20 windows of that
    width (64 or 32), each in a process of its own."""
    if width == 64:
        done = subprocess.run([desktop.probe_loader, "e2e-hook-latency.exe", "20", "QUIKMNHK.DLL"],
                              cwd=desktop.app, env=desktop.env, capture_output=True)
    else:
        done = subprocess.run(["wine", "e2e-hook-latency32.exe", "20", "QUIKHK32.DLL"],
                              cwd=desktop.app, env=desktop.env, capture_output=True)
    return done.stdout.decode("utf-8", "replace").replace("\r", "").strip()


def press_to_popup(desktop, x, y, count):
    """Real middle presses at (x, y), each timed from the moment it is handed to an xdotool
    already running to the moment a probe already watching first sees the popup shown (both
    on the wall clock); each popup is closed with Escape. The median, the spread and the count,
    and with a measurement build (QUIKMN_POPUP_TRACE) when each step of the click was reached."""
    watcher = subprocess.Popen([desktop.probe_loader, str(desktop.app / "e2e-probe.exe"),
                                "popup-times", str(count)], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, env=desktop.env, cwd=desktop.app)
    xdo = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, env=desktop.x.env,
                           text=True)

    def send(command):
        xdo.stdin.write(command + "\n")
        xdo.stdin.flush()

    delays, steps = [], []
    send(f"mousemove {x} {y}")
    pressed = -DOUBLE_CLICK
    for _ in range(count):
        if not watcher.stdout.readline():  # ready: no popup shown
            break
        # As long as a person would take before the next press, and a double-click time
        # after the one before: else it is a double click, which no popup answers.
        time.sleep(max(0.3, DOUBLE_CLICK - (time.monotonic() - pressed)))
        pressed = time.monotonic()
        t0 = time.time_ns() // 1000
        send("mousedown 2")
        line = watcher.stdout.readline().decode().strip()
        if not line:
            break
        words = line.split()
        delays.append((int(words[0]) - t0) / 1000)
        if len(words) > 1:
            steps.append([t0] + [float(w) for w in words])
        send("mouseup 2")
        # The release taken by the menu loop, which then answers a read again.
        assert desktop.popup_shown()
        send("key Escape")
    xdo.stdin.close()
    xdo.wait()
    watcher.kill()
    watcher.wait()
    must(desktop.popup_closed, 5)
    delays.sort()
    lines = [f"press to popup shown median {statistics.median_low(delays):.1f} ms, "
             f"{delays[0]:.1f}-{delays[-1]:.1f} ms over {len(delays)} presses"] if delays else \
        ["press to popup: no popup seen"]
    return lines + popup_steps(steps)


def popup_steps(presses):
    """Per step of the click: its median and range in ms since the press was handed to
    xdotool, and in how many presses it was reached. A press is its wall time, the popup seen,
    the steps in QmTraceStep's order (0 for one not reached), then the press's lag."""
    if not presses:
        return []
    names = STEPS + ["press lag behind its message time"]
    values = [[] for _ in names]
    for p in presses:
        t0, seen, marks, lag = p[0], p[1], p[2:-1], p[-1]
        for s, at in enumerate(marks[:len(STEPS) - 1]):
            if at > 0:
                values[s].append((at - t0) / 1000)
        values[len(STEPS) - 1].append((seen - t0) / 1000)
        values[len(STEPS)].append(lag)
    lines = []
    for name, v in zip(names, values):
        if v:
            v.sort()
            lines.append(f"  {name:<34} {statistics.median_low(v):6.1f} ({v[0]:.1f}-{v[-1]:.1f})"
                         f" ms, {len(v)} of {len(presses)}")
        else:
            lines.append(f"  {name:<34} not reached")
    return lines
