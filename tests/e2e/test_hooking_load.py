"""Windows made on several threads while the program starts, on a loaded machine: every one of
them ends up with the hook running in its thread and answers a middle click with its popup."""
import json
import os

import pytest

from test_faults import busy_loops
from waits import until

THREADS = 4


def caption(i):
    return f"load-{i}"


@pytest.fixture(scope="module")
def windows(desktop):
    desktop.write_data(json.dumps({"apps": [
        {"name": caption(i), "middle": [{"id": 101, "title": f"one of {i}"}]}
        for i in range(THREADS)]}))
    with busy_loops(max(2, (os.cpu_count() or 2) // 4), 40):
        maker = desktop.start("windows", [desktop.app / "e2e-probe.exe", "load-windows", THREADS,
                                          120])
        log = desktop.suite.work / "windows.log"
        until(lambda: b"making" in log.read_bytes(), 15)
        desktop.start_program()
        yield
        maker.terminate()
        maker.wait()


@pytest.mark.parametrize("i", range(THREADS))
def test_each_window_has_the_hook_and_its_popup(desktop, windows, i):
    assert until(lambda: desktop.probe.visible(caption(i)), 20), f"{caption(i)} shows"
    assert desktop.hook_ready(caption(i), 20), \
        f"the hook does not run in {caption(i)}; its thread answers: " \
        f"{desktop.probe.ask('answers', caption(i)).ok}"
    l, t, r, b = desktop.probe.window(caption(i))
    desktop.x.click(2, at=((l + r) // 2, (t + b) // 2))
    entries = until(desktop.entries, 5)
    desktop.x.key("Escape")
    until(desktop.popup_closed, 5)
    assert entries and f"one of {i}" in entries, f"the popup shows {entries!r}"
