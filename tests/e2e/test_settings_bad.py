"""Bad settings files: the program starts, works and says nothing; nothing else is lost. With
notepad running and its registrations in the data file."""
import filecmp
import json
import os
import shutil
import subprocess

import pytest

from desktop import MAIN
from measure import measuring
from settings_file import close_popup, free_point, ini, our_popup, popup_head, set_ini, \
    start_shown
from waits import until

ROOT = os.getuid() == 0


@pytest.fixture(scope="module")
def data_before(desktop, registered):
    if not desktop.program_ended():
        desktop.quit_program()
    kept = desktop.suite.work / "data-before"
    shutil.copy(desktop.app / "QUIKMN.DAT", kept)
    return kept


@pytest.fixture(scope="class")
def bad_start(request, desktop, registered, data_before):
    """The program started with the class's settings file, hooked; closed at the end."""
    request.cls.prepare(desktop)
    start_shown(desktop)
    desktop.hook_ready(registered.caption)
    yield
    if not desktop.program_ended():
        desktop.quit_program()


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
        desktop.quit_program()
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
        desktop.quit_program()
        left = ini(desktop).is_dir()
        ini(desktop).rmdir()
        assert left


def test_the_data_file_is_untouched_by_all_of_it(desktop, data_before):
    assert filecmp.cmp(desktop.app / "QUIKMN.DAT", data_before, shallow=False)


@measuring
def test_measure_start_up(desktop, note):
    """Start-up to the main window shown, with an empty store and with the largest store there
    can be (1,400 registrations of 20 items)."""
    exe = desktop.winepath(desktop.app / "QUIKMN.EXE")
    kept = desktop.suite.work / "data-kept"
    shutil.move(desktop.app / "QUIKMN.DAT", kept)
    minimal = desktop.winepath(desktop.app / "e2e-minimal-window.exe")
    note(f"a minimal Win32 program: {desktop.probe.ask('startup', minimal, 15, 'minimal').text}")
    note(f"empty store: {desktop.probe.ask('startup', exe, 15).text}")
    apps = [{"name": f"Application {a:04d}",
             "middle": [{"id": 100 + i, "title": f"Command {i}"} for i in range(10)],
             "right": [{"id": 200 + i, "title": f"Right {i}"} for i in range(10)]}
            for a in range(1400)]
    desktop.write_data(json.dumps({"apps": apps}))
    note(f"1,400 registrations x 20 items: {desktop.probe.ask('startup', exe, 15).text}")
    shutil.move(kept, desktop.app / "QUIKMN.DAT")
