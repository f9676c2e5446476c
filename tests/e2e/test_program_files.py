"""Notepad registered by its program file, in the group's locale: its popup opens whatever the
caption, in the 64-bit and the 32-bit notepad, and a caption registration still wins where
both match. Then notepad listed among the programs never hooked: its processes get neither
hook DLL and keep their middle click."""
import os
import signal
from dataclasses import dataclass

import pytest

from desktop import MAIN, WINE64
from measure import measuring, pump_rate
from processes import hook_dlls, process_with
from registration_steps import DIALOG, Registration, shown_title
from waits import must, stays, until

# The suffix of notepad's caption, the titles registered, and Word wrap's title as the
# registration dialog proposes it from notepad's menu.
LOCALES = {"en": (" - Notepad", ["Time/Date", "Word wrap"], "Select all", "&Wrap long lines"),
           "ja": (" - メモ帳", ["日付と時刻", "右端で折り返す"], "すべて選択", "長い行を折り返す")}
SUFFIX, PROGRAM_TITLES, CAPTION_TITLE, WORD_WRAP = LOCALES[os.environ.get("E2E_LOCALE", "en")]
NAME_ROWS = ["ウィンドウタイトル", "プログラムファイル notepad.exe"]


@dataclass
class Notepad:
    process: object
    caption: str
    px: int = 0
    py: int = 0


@pytest.fixture(scope="module")
def program(suite, desktop):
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
    assert desktop.hook_ready(n.caption)
    desktop.x.click(2, at=(n.px, n.py))
    must(desktop.popup_shown, 5)
    if screenshot:
        desktop.shot(screenshot)
    p = desktop.probe.popup()
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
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


class TestRegisteringByProgram:
    """A command caught in the 32-bit notepad on c.txt: the dialog offers the caption and the
    program file, starts with the program's registration, and the user switches between the
    two with real clicks before registering under the program."""

    @pytest.fixture(scope="class")
    def caught(self, desktop, c):
        reg = Registration(desktop)
        # The notepads above the program's window and its dialog, which open at the bottom,
        # and the one to catch in alone.
        for name, x, y, w in (("a", 0, 0, 480), ("b", 0, 0, 480), ("c", 500, 0, 520)):
            assert desktop.probe.move(f"{name}.txt{SUFFIX}", x, y, w, 340)
        cx, cy = desktop.edit_centre(c.caption)
        c.px, c.py = cx + 100, cy + 60
        assert desktop.hook_ready(c.caption)
        assert reg.click_item("main", MAIN, 13)
        assert until(lambda: desktop.probe.window(DIALOG), 10), "the registration dialog opens"
        # From the keyboard: the probe reads no popup menu of a 32-bit process.
        cx, cy = desktop.edit_centre(c.caption)
        desktop.x.click(1, at=(cx, cy))
        must(lambda: (desktop.probe.focus() or "").endswith(c.caption), 3)
        desktop.x.key("alt+e")
        must(desktop.popup_open, 3)
        desktop.x.key("w")
        assert until(lambda: reg.whole_text("dialog", DIALOG, 10) == "NotePad.EXE", 5), \
            reg.whole_text("dialog", DIALOG, 10)
        return reg

    def test_both_names_offered_the_registered_program_first(self, desktop, caught):
        selection, _, _, entries = desktop.probe.combo(DIALOG, 16)
        assert [e[3] for e in entries] == NAME_ROWS
        assert selection == 1
        assert caught.selected_text("dialog", DIALOG, 10) == "NotePad.EXE"
        assert caught.item_text("main", MAIN, 10) == "NotePad.EXE", "its registration shown"

    def test_the_caption_row_proposes_the_captions_leading_name(self, desktop, c, caught):
        caught.choose_name_row(0)
        assert until(lambda: caught.whole_text("dialog", DIALOG, 10) == c.caption, 5)
        assert caught.selected_text("dialog", DIALOG, 10) == "c"

    def test_back_to_the_program_row_and_registered_under_it(self, desktop, c, caught):
        caught.choose_name_row(1)
        assert until(lambda: caught.selected_text("dialog", DIALOG, 10) == "NotePad.EXE", 5)
        assert caught.click_item("dialog", DIALOG, 13)  # the right button's list
        assert until(lambda: caught.main_rows(12) == [shown_title(WORD_WRAP)], 5), \
            caught.main_rows(12)
        assert desktop.box_closed(), desktop.box_text()
        assert caught.click_item("dialog", DIALOG, 1)
        assert until(lambda: caught.window_gone(DIALOG), 5)
        desktop.x.click(3, at=(c.px, c.py))
        assert until(desktop.popup_shown, 5), "a right click opens the program's right popup"
        p = desktop.probe.popup()
        desktop.x.key("Escape")
        must(desktop.popup_closed, 5)
        assert [e.text for e in p[1]] == [WORD_WRAP]


# ---- Programs never hooked


def test_a_hooked_notepads_process_maps_the_64_bit_dll(desktop, a):
    # What the cases below look for is there where the hook is.
    assert hook_dlls(process_with(desktop, "a.txt")) == ["QUIKMNHK.DLL"]


def test_and_a_hooked_32_bit_notepads_the_32_bit_one(desktop, c):
    assert hook_dlls(process_with(desktop, "c.txt")) == ["QUIKHK32.DLL"]


@measuring
def test_measure_the_probes_hooked(desktop, program, note):
    note(f"64-bit, hooked: {pump_rate(desktop, 'e2e-probe.exe', 20000, 5)}")
    note(f"32-bit, hooked: {pump_rate(desktop, 'e2e-probe32.exe', 20000, 5)}")


@pytest.fixture(scope="module")
def listed(desktop, a, c):
    """The program started again with notepad listed (in another case) in QUIKMN.INI, and the
    probes too, for their message rates; then a window of a program not listed and a 64-bit
    and a 32-bit notepad, all started since."""
    desktop.probe.close(MAIN)
    # After a registration the close asks whether to save: not.
    must(lambda: desktop.program_ended() or desktop.box_open(), 10)
    if desktop.box_open():
        assert desktop.box_answer(7)
    assert until(desktop.program_ended, 10)
    (desktop.app / "QUIKMN.INI").write_bytes(
        b"[Option]\r\nExcludePrograms=game.exe; NOTEPAD.EXE;e2e-probe.exe;E2E-PROBE32.EXE\r\n")
    desktop.start_program()
    desktop.start("minimal", ["e2e-minimal-window.exe"])
    assert until(lambda: desktop.probe.window("minimal"), 20), "the minimal window shows"
    return {64: open_notepad(desktop, "x64", WINE64, "notepad.exe"),
            32: open_notepad(desktop, "x32", "wine", "C:\\windows\\syswow64\\notepad.exe")}


def test_a_program_not_listed_is_hooked_as_it_starts(desktop, listed):
    assert until(lambda: hook_dlls(process_with(desktop, "e2e-minimal-window")) ==
                 ["QUIKMNHK.DLL"], 5)


# A new window's thread is hooked within a second when it is hooked at all.
@pytest.mark.parametrize("width", [64, 32])
def test_listed_as_notepad_exe_a_notepad_started_since_has_neither_hook_dll(desktop, listed,
                                                                             width):
    pid = process_with(desktop, f"x{width}.txt")
    assert stays(lambda: hook_dlls(pid) == [], 3), f"it maps {hook_dlls(pid)}"


@measuring
def test_measure_the_probes_listed(desktop, listed, note):
    note(f"64-bit, listed: {pump_rate(desktop, 'e2e-probe.exe', 20000, 5)}")
    note(f"32-bit, listed: {pump_rate(desktop, 'e2e-probe32.exe', 20000, 5)}")


# Without a window manager the newest window lies on top: the 32-bit notepad first, then ended,
# which uncovers the 64-bit one. notepad.exe is registered all the same.
@pytest.mark.parametrize("width", [32, 64])
def test_a_middle_click_in_a_listed_notepad_pastes_and_opens_no_popup(desktop, listed, width):
    n = listed[width]
    desktop.put_on_clipboard(n.caption, desktop.edit_centre(n.caption))
    desktop.x.click(2, at=(n.px, n.py))
    pasted = until(lambda: desktop.probe.edit_text(n.caption) == "PASTED", 5)
    text = desktop.probe.edit_text(n.caption)
    no_popup = desktop.popup_closed()
    os.kill(process_with(desktop, f"x{width}.txt"), signal.SIGTERM)
    must(lambda: not desktop.probe.window(n.caption), 10)
    assert pasted, f"it holds {text!r}"
    assert no_popup


# ---- A program taken off the list while it runs

OPTIONS = "オプション設定"


@pytest.fixture(scope="module")
def unlisted(desktop, listed):
    """A notepad started while notepad.exe is listed, so never hooked; then notepad.exe taken
    off the list in the options dialog, and no window made anywhere since."""
    n = open_notepad(desktop, "y64", WINE64, "notepad.exe")
    pid = process_with(desktop, "y64.txt")
    assert stays(lambda: hook_dlls(pid) == [], 2), f"it maps {hook_dlls(pid)}"
    reg = Registration(desktop)
    assert reg.click_item("main", MAIN, 19)
    must(lambda: desktop.probe.visible(OPTIONS), 5)
    assert desktop.probe.set_text("dialog", OPTIONS, 13, "game.exe;e2e-probe.exe;E2E-PROBE32.EXE")
    assert reg.click_item("dialog", OPTIONS, 1)
    must(lambda: not desktop.probe.visible(OPTIONS), 5)
    return n, pid


def test_taken_off_the_list_the_running_notepads_first_middle_click_opens_the_popup(
        desktop, unlisted):
    n, pid = unlisted
    desktop.put_on_clipboard(n.caption, desktop.edit_centre(n.caption))
    before = desktop.probe.edit_text(n.caption)
    opened = desktop.middle_click_opens_popup(n)
    assert (opened, desktop.probe.edit_text(n.caption)) == (True, before), \
        f"maps {hook_dlls(pid)}"


def test_and_it_maps_the_hook_dll(unlisted):
    _, pid = unlisted
    assert hook_dlls(pid) == ["QUIKMNHK.DLL"]
