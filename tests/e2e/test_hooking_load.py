"""Windows made on several threads while the program starts, on a loaded machine: every one of
them ends up with the hook running in its thread, and once the load is over answers a middle
click with its popup."""
import json
import os

import pytest

from test_faults import busy_loops
from waits import must, until

THREADS = 4


def caption(i):
    return f"load-{i}"


@pytest.fixture(scope="module")
def windows(desktop):
    """Each window's caption and whether the hook ran in its thread while the load lasted."""
    desktop.write_data(json.dumps({"apps": [
        {"name": caption(i), "middle": [{"id": 101, "title": f"one of {i}"}]}
        for i in range(THREADS)]}))
    log = desktop.suite.work / "windows.log"
    with busy_loops(max(2, (os.cpu_count() or 2) // 4), 60):
        maker = desktop.start("windows", [desktop.app / "e2e-probe.exe", "load-windows", THREADS,
                                          120])
        must(lambda: log.exists() and b"making" in log.read_bytes(), 15, "the windows' maker")
        desktop.start_program()
        for i in range(THREADS):
            must(lambda: desktop.probe.visible(caption(i)), 20, f"{caption(i)} shown")
        hooked = {i: desktop.hook_ready(caption(i), 30) for i in range(THREADS)}
    yield hooked
    maker.terminate()
    maker.wait()


@pytest.mark.parametrize("i", range(THREADS))
def test_each_window_made_under_load_gets_the_hook(desktop, windows, i):
    assert windows[i], f"the hook does not run in {caption(i)}; its thread answers: " \
        f"{desktop.probe.ask('answers', caption(i)).ok}"


@pytest.mark.parametrize("i", range(THREADS))
def test_and_answers_a_middle_click_with_its_popup(desktop, windows, i):
    l, t, r, b = desktop.probe.window(caption(i))
    desktop.x.click(2, at=((l + r) // 2, (t + b) // 2))
    entries = until(desktop.entries, 5)
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    assert entries and f"one of {i}" in entries, f"the popup shows {entries!r}"
