"""Bad settings files: the program starts, works and says nothing; one it cannot write is told
at the end of the run, what was not kept named; nothing else is lost. With notepad running and
its registrations in the data file."""
import filecmp
import json
import os
import re
import shutil
import statistics
import subprocess

import pytest

from desktop import MAIN, PROGRAM_FILES
from measure import measuring
from settings_file import close_popup, free_point, ini, our_popup, popup_head, set_ini, \
    start_shown
from waits import must, until

ROOT = os.getuid() == 0


@pytest.fixture(scope="module")
def data_before(desktop, registered):
    if not desktop.program_ended():
        assert desktop.quit_program()
    kept = desktop.suite.work / "data-before"
    shutil.copy(desktop.app / "QUIKMN.DAT", kept)
    return kept


@pytest.fixture(scope="class")
def bad_start(request, desktop, registered, data_before):
    """The program started with the class's settings file, hooked; closed at the end."""
    request.cls.prepare(desktop)
    start_shown(desktop)
    assert desktop.hook_ready(registered.caption)
    yield
    if not desktop.program_ended():
        assert desktop.quit_program()


@pytest.mark.usefixtures("bad_start")
class BadSettings:
    """With the class's settings file (its `prepare`): the program starts, works and says
    nothing."""

    def test_the_window_comes_up_on_the_screen(self, desktop):
        """The window's top edge lies on the 1024 x 768 screen, at least 24 pixels of it."""
        l, t, r, b = desktop.probe.window(MAIN)
        assert 0 <= t <= 768 - 24 and min(r, 1024) - max(l, 0) >= 24, \
            f"window at {(l, t, r, b)}"

    def test_a_middle_click_opens_the_popup(self, desktop, registered):
        x, y = free_point(desktop, registered.caption)
        desktop.x.click(2, at=(x, y))
        ours = until(lambda: our_popup(desktop), 5)
        why = f"clicked at {x} {y}; popup: {popup_head(desktop)}"
        if ours:
            close_popup(desktop, x, y)
        assert ours, why

    def test_nothing_is_said(self, desktop):
        assert desktop.probe.count(MAIN) == 1


def quit_told_what_was_not_kept(desktop):
    """The close command; at the end of the run one box names the file and what it did not
    keep; answered, the run ends."""
    desktop.probe.close(MAIN)
    text = must(desktop.box_text, 10, "the box at the end of the run")
    assert "QUIKMN.INI" in text and "メインウィンドウの位置" in text and "中ボタン代用機能" in text, \
        text
    assert desktop.box_answer(1)
    assert until(desktop.program_ended, 10)


class TestGarbageValues(BadSettings):
    @staticmethod
    def prepare(desktop):
        set_ini(desktop, "[Window]", "MainWndX=abc", "MainWndY=#%&", "MainWndIconic=maybe",
                b"\x81\xff\x01", "[Option]", "MButEmulation=xyz")


class TestHugeNumbers(BadSettings):
    @staticmethod
    def prepare(desktop):
        set_ini(desktop, "[Window]", "MainWndX=99999999999999", "MainWndY=-99999999999",
                "[Option]", "MButEmulation=4294967297")


class TestNegativeCoordinates(BadSettings):
    @staticmethod
    def prepare(desktop):
        set_ini(desktop, "[Window]", "MainWndX=-5000", "MainWndY=-3000")


class TestCoordinatesOffTheScreen(BadSettings):
    @staticmethod
    def prepare(desktop):
        set_ini(desktop, "[Window]", "MainWndX=3000", "MainWndY=2000")


class TestAReadOnlySettingsFile(BadSettings):
    @staticmethod
    def prepare(desktop):
        set_ini(desktop, "[Window]", "MainWndX=100", "MainWndY=120", "MainWndIconic=NO")
        shutil.copy(ini(desktop), desktop.suite.work / "ini-before")
        # Read-only as Windows has it, for root as well: Wine lets root write a file without
        # write bits.
        os.chmod(ini(desktop), 0o444)
        if ROOT:
            subprocess.run(["chattr", "+i", str(ini(desktop))], check=True)

    def test_a_read_only_settings_file_is_left_as_it_was(self, desktop):
        quit_told_what_was_not_kept(desktop)
        if ROOT:
            subprocess.run(["chattr", "-i", str(ini(desktop))], check=True)
        os.chmod(ini(desktop), 0o644)
        assert filecmp.cmp(ini(desktop), desktop.suite.work / "ini-before", shallow=False)


class TestADirectoryNamedQuikmnIni(BadSettings):
    @staticmethod
    def prepare(desktop):
        ini(desktop).unlink(missing_ok=True)
        ini(desktop).mkdir()

    def test_the_directory_is_left_as_it_was(self, desktop):
        quit_told_what_was_not_kept(desktop)
        left = ini(desktop).is_dir()
        ini(desktop).rmdir()
        assert left


def test_the_data_file_is_untouched_by_all_of_it(desktop, data_before):
    assert filecmp.cmp(desktop.app / "QUIKMN.DAT", data_before, shallow=False)


def start_up_median(desktop, exe, count, *caption):
    text = desktop.probe.ask("startup", exe, count, *caption).text
    return float(re.search(r"median ([0-9.]+) ms", text).group(1))


@measuring
def test_measure_start_up(desktop, note):
    """Start-up to the main window shown, with an empty store and with the largest store there
    can be (1,400 registrations of 20 items), beside a minimal Win32 program's. In rounds that
    take each in turn, so that the machine's load changes all three alike (each start's close
    takes Wine seconds, and a round stays within the probe's time for an answer): each round's
    median, its ratio to the minimal program's in the same round."""
    rounds = int(os.environ.get("QUIKMN_START_UP_ROUNDS", 6))
    largest = desktop.suite.work / "largest-store"
    largest.mkdir()
    for f in PROGRAM_FILES:
        shutil.copy(desktop.app / f, largest)
    apps = [{"name": f"Application {a:04d}",
             "middle": [{"id": 100 + i, "title": f"Command {i}"} for i in range(10)],
             "right": [{"id": 200 + i, "title": f"Right {i}"} for i in range(10)]}
            for a in range(1400)]
    desktop.write_data(json.dumps({"apps": apps}), largest)
    kept = desktop.suite.work / "data-kept"
    shutil.move(desktop.app / "QUIKMN.DAT", kept)
    minimal = desktop.winepath(desktop.app / "e2e-minimal-window.exe")
    programs = {"empty store": desktop.winepath(desktop.app / "QUIKMN.EXE"),
                "1,400 registrations x 20 items": desktop.winepath(largest / "QUIKMN.EXE")}
    times = {name: [] for name in ["a minimal Win32 program"] + list(programs)}
    ratios = {name: [] for name in programs}
    loads = []
    for _ in range(rounds):
        loads.append(float(open("/proc/loadavg").read().split()[0]))
        base = start_up_median(desktop, minimal, 3, "minimal")
        times["a minimal Win32 program"].append(base)
        for name, exe in programs.items():
            t = start_up_median(desktop, exe, 3)
            times[name].append(t)
            ratios[name].append(t / base)
    shutil.move(kept, desktop.app / "QUIKMN.DAT")
    note(f"{rounds} rounds of 3 starts each, load {min(loads):.1f}-{max(loads):.1f}")
    for name, values in times.items():
        line = (f"{name}: median {statistics.median(values):.0f} ms "
                f"({min(values):.0f}-{max(values):.0f})")
        if name in ratios:
            r = ratios[name]
            line += f", {statistics.median(r):.2f}x the minimal ({min(r):.2f}-{max(r):.2f})"
        note(line)
