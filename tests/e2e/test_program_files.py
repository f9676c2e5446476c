"""Notepad registered by its program file, in the group's locale: its popup opens whatever the
caption, in the 64-bit and the 32-bit notepad, and a caption registration still wins where
both match."""
import os
from dataclasses import dataclass

import pytest

from desktop import WINE64
from waits import until

LOCALES = {"en": (" - Notepad", ["Time/Date", "Word wrap"], "Select all"),
           "ja": (" - メモ帳", ["日付と時刻", "右端で折り返す"], "すべて選択")}
SUFFIX, PROGRAM_TITLES, CAPTION_TITLE = LOCALES[os.environ.get("E2E_LOCALE", "en")]


@dataclass
class Notepad:
    process: object
    caption: str
    px: int = 0
    py: int = 0


@pytest.fixture(scope="module")
def program(suite, desktop):
    if suite.locale == "ja":
        assert suite.ja_locale.joinpath("ja_JP.UTF-8").is_dir(), "no Japanese locale for Wine"
    desktop.write_data(
        '{"apps":[{"name":"NotePad.EXE","middle":[{"id":279,"title":"%s"},'
        '{"id":281,"title":"%s"}]},{"name":"b.txt%s","middle":[{"id":278,"title":"%s"}]}]}'
        % (PROGRAM_TITLES[0], PROGRAM_TITLES[1], SUFFIX, CAPTION_TITLE))
    desktop.start_program()


def open_notepad(desktop, name, loader, program):
    """Notepad on C:\\NAME.txt, and a point of its edit area to click at."""
    (desktop.prefix / "drive_c" / f"{name}.txt").write_bytes(b"")
    n = Notepad(desktop.start(name, [program, f"C:\\{name}.txt"], loader=loader),
                f"{name}.txt{SUFFIX}")
    assert until(lambda: desktop.probe.client(n.caption), 30), f"notepad shows {n.caption}"
    cx, cy = desktop.edit_centre(n.caption)
    n.px, n.py = cx + 100, cy + 60
    return n


def popup_titles(desktop, n, screenshot=None):
    """The titles of the popup a middle click opens there; Escape closes it."""
    desktop.hook_ready(n.caption)
    desktop.x.click(2, at=(n.px, n.py))
    until(desktop.popup_shown, 5)
    if screenshot:
        desktop.shot(screenshot)
    p = desktop.probe.popup()
    desktop.x.key("Escape")
    until(desktop.popup_closed, 5)
    return [e.text for e in p[1]] if p else None


@pytest.fixture(scope="module")
def a(desktop, program):
    return open_notepad(desktop, "a", WINE64, "notepad.exe")


def test_notepad_exe_registered_as_notepad_exe_opens_its_popup_in_a_txt(desktop, a):
    assert popup_titles(desktop, a, f"e2e-program-{desktop.suite.locale}") == PROGRAM_TITLES


def test_choosing_its_first_entry_there_makes_notepad_insert_the_time(desktop, a):
    assert desktop.choose_from_popup(a, 10)
    assert until(lambda: desktop.text_has_time(a.caption), 5)


def test_in_b_txt_the_caption_registration_wins_over_notepad_exe(desktop, program):
    b = open_notepad(desktop, "b", WINE64, "notepad.exe")
    assert popup_titles(desktop, b) == [CAPTION_TITLE]


@pytest.fixture(scope="module")
def c(desktop, program):
    return open_notepad(desktop, "c", "wine", "C:\\windows\\syswow64\\notepad.exe")


def test_the_notepad_on_c_txt_runs_as_a_32_bit_process(c):
    loader = os.readlink(f"/proc/{c.process.pid}/exe")
    assert loader == "/usr/lib/wine/wine", f"its loader is {loader}"


def test_the_32_bit_notepads_popup_in_c_txt_is_notepad_exes(desktop, c):
    assert popup_titles(desktop, c) == PROGRAM_TITLES
