"""Registration by example against Wine's 32-bit notepad, in a prefix of its own: the command
chosen in its menu (from the keyboard) is caught by the 32-bit hook, shown in the dialog and
registered, and the next middle click offers it and carries it out. Before that, in the same
fresh prefix, a section of another size squatting the shared name."""
import os

import pytest

from desktop import MAIN
from registration_steps import DIALOG, Registration
from waits import must, stays, until

NOTEPAD32 = "Untitled - Notepad"
NAME_TAKEN = ("フック用の共有メモリの名前を別のプログラムが使っているため、ポップアップメニューは"
              "使えません．そのプログラムが終わると使えるようになります")


@pytest.fixture(scope="module")
def notepad32(desktop):
    desktop.write_data('{"apps":[]}')
    p = desktop.start("capture-notepad32", ["C:\\windows\\syswow64\\notepad.exe"], loader="wine")
    assert until(lambda: desktop.probe.client(NOTEPAD32), 30), "the 32-bit notepad starts"
    return p


def test_32_bit_the_captures_notepad_is_a_32_bit_process(desktop, notepad32):
    loader = os.readlink(f"/proc/{notepad32.pid}/exe")
    desktop.probe.move(NOTEPAD32, 500, 0, 520, 400)
    assert loader == "/usr/lib/wine/wine", f"its loader is {loader}"


class TestAForeignSection:
    """Before the program has ever run in this prefix: a section of another layout under the
    shared section's name is refused, which leaves every application unhooked until the
    program that holds it ends."""

    @pytest.fixture(scope="class")
    def squatter(self, desktop, notepad32):
        p = desktop.start("squatter", [desktop.app / "e2e-probe.exe", "hold-section", 60])
        log = desktop.suite.work / "squatter.log"
        must(lambda: b"held" in log.read_bytes(), 10)
        desktop.start_program(companion=False)
        must(desktop.box_open, 10)
        yield p
        assert desktop.quit_program()
        p.terminate()
        p.wait()

    def test_a_box_says_why_no_application_gets_the_popup(self, desktop, squatter):
        assert desktop.box_text() == NAME_TAKEN

    def test_and_after_its_ok_the_program_runs_on_without_another_box(self, desktop, squatter):
        desktop.box_answer(1)
        # Wine keeps the box's window, hidden, for up to a second, and it holds the program's
        # caption: the main window is found visible again once it is gone.
        must(lambda: desktop.probe.visible(MAIN), 5)
        assert stays(lambda: desktop.probe.visible(MAIN) and desktop.box_closed(), 1)

    def test_once_the_other_program_has_ended_the_program_running_hooks_the_applications(
            self, desktop, squatter):
        squatter.terminate()
        squatter.wait()
        assert desktop.hook_ready(NOTEPAD32), "no menu read answered in the 32-bit notepad"


@pytest.fixture(scope="module")
def capture(desktop, notepad32):
    """From the keyboard (Alt+E, W: Wrap long lines): the probe reads the entries of a 64-bit
    process's drop-down only, which the mouse walk along the menu bar needs."""
    r = Registration(desktop)
    desktop.start_program()
    assert desktop.hook_ready(NOTEPAD32)
    r.click_item("main", MAIN, 13)
    must(lambda: desktop.probe.window(DIALOG), 5)
    r.before = r.menu_state(NOTEPAD32, 281)
    r.cx, r.cy = desktop.edit_centre(NOTEPAD32)
    desktop.x.click(1, at=(r.cx, r.cy))
    must(lambda: (desktop.probe.focus() or "").endswith(NOTEPAD32), 3)
    desktop.x.key("alt+e")
    must(desktop.popup_open, 3)
    desktop.x.key("w")
    must(lambda: r.whole_text("dialog", DIALOG, 11) == "&Wrap long lines", 5)
    return r


def test_32_bit_wrap_long_lines_chosen_in_notepads_menu_is_caught_notepad_keeps_its_state(
        capture):
    now = capture.menu_state(NOTEPAD32, 281)
    assert now == capture.before, f"Word wrap state {capture.before}, now {now}"


def test_32_bit_the_dialog_proposes_notepads_program_file_and_the_menu_title(desktop, capture):
    shown = (capture.item_text("dialog", DIALOG, 10), capture.item_text("dialog", DIALOG, 11))
    desktop.shot("e2e-reg-caught-32")
    assert shown == ("notepad.exe|notepad.exe", "&Wrap long lines|&Wrap long lines")


def test_32_bit_中ボタン登録_registers_it_for_the_middle_button(capture):
    capture.click_item("dialog", DIALOG, 12)
    must(lambda: capture.main_rows(11), 5)
    assert (capture.item_text("main", MAIN, 10), capture.main_rows(11)) == \
        ("notepad.exe", ["Wrap long lines"])


def test_32_bit_the_next_middle_click_offers_the_new_entry(desktop, capture):
    capture.click_item("dialog", DIALOG, 1)
    must(lambda: capture.window_gone(DIALOG), 5)
    # The dialog's end over: the program takes a query at once again.
    answers = until(desktop.program_answers, 5)
    wrap = capture.menu_state(NOTEPAD32, 281)
    desktop.x.click(2, at=(capture.cx + 100, capture.cy + 60))
    assert desktop.popup_shown(), (f"the program answers: {bool(answers)}; Word wrap "
                                   f"{wrap}, now {capture.menu_state(NOTEPAD32, 281)}; "
                                   f"active: {desktop.probe.focus()}")
    assert desktop.entries() == "10 checked |&Wrap long lines"


def test_32_bit_choosing_it_makes_notepad_toggle_wrap_long_lines(desktop, capture):
    desktop.choose_entry(10)
    assert until(lambda: capture.menu_state(NOTEPAD32, 281) != capture.before, 5)
