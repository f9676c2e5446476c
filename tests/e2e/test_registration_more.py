"""Catches that go wrong for a hasty user or an odd window, and a second application, in the
default locale, with the program and notepad as registration_steps starts them."""
import pytest

from desktop import MAIN
from registration_steps import DIALOG, Registration, shown_title
from waits import must, until

NOTEPAD = "Untitled - Notepad"
LONG_NAME = "ab" + "あ" * 31
LONG = f"{LONG_NAME}.txt - Notepad"
REGEDIT = "Registry Editor"


@pytest.fixture(scope="module")
def reg(desktop):
    r = Registration(desktop)
    r.start(NOTEPAD)
    r.cx, r.cy = desktop.edit_centre(NOTEPAD)
    return r


def wrap(reg):
    return reg.menu_state(NOTEPAD, 281)


@pytest.fixture(scope="module")
def hasty(desktop, reg):
    """Two commands chosen from the keyboard one right after the other."""
    before = (desktop.probe.edit_text(NOTEPAD), wrap(reg))
    reg.click_item("main", MAIN, 13)
    must(lambda: desktop.probe.window(DIALOG), 5)
    desktop.x.click(1, at=(reg.cx, reg.cy))
    # The keys once notepad has the keyboard.
    must(lambda: (desktop.probe.focus() or "").endswith(NOTEPAD), 3)
    desktop.x.key("alt+e", "t", "alt+e", "w")
    must(lambda: reg.whole_text("dialog", DIALOG, 11) == "&Wrap long lines", 5)
    return before


def test_of_two_commands_caught_in_quick_succession_the_second_one_is_shown(reg, hasty):
    assert reg.item_text("dialog", DIALOG, 11) == "&Wrap long lines|&Wrap long lines"


def test_and_notepad_carried_out_neither(desktop, reg, hasty):
    assert (desktop.probe.edit_text(NOTEPAD), wrap(reg)) == hasty


def test_a_caption_of_70_bytes_fills_the_application_edit_with_62_whole_characters(desktop, reg):
    """A caption longer than 63 bytes: the first 63 at most, never half a character."""
    (desktop.prefix / "drive_c" / f"{LONG_NAME}.txt").write_bytes(b"")
    desktop.start("reg-long", ["notepad.exe", f"C:\\{LONG_NAME}.txt"])
    must(lambda: desktop.probe.client(LONG), 20)
    desktop.probe.move(LONG, *reg.clear_of(520, 340, MAIN, DIALOG), 520, 340)
    assert desktop.hook_ready(LONG)
    reg.menu_command(LONG, 279)
    # Cut to 63 bytes the caption shows no document's separator: it is proposed itself, in
    # place of the program file that the catch before proposed.
    must(lambda: reg.whole_text("dialog", DIALOG, 10) not in (None, "notepad.exe"), 5)
    assert reg.whole_text("dialog", DIALOG, 10) == "ab" + "あ" * 30, \
        f"application edit '{reg.item_text('dialog', DIALOG, 10)}'"


def test_escape_closes_the_dialog(desktop, reg):
    """Escape ends the dialog as 終了 does, capture mode included."""
    reg.click_item("dialog", DIALOG, 10)
    must(lambda: (desktop.probe.focus() or "").startswith(f"10 {DIALOG}"), 3)
    desktop.x.key("Escape")
    assert until(lambda: reg.window_gone(DIALOG), 5)


def test_and_capture_mode_ends_with_it(desktop, reg):
    text = desktop.probe.edit_text(LONG)
    reg.menu_command(LONG, 279)
    assert until(lambda: desktop.probe.edit_text(LONG) != text, 5)


@pytest.fixture(scope="module")
def regedit(desktop, reg):
    """A second application, registered the same way."""
    desktop.start("reg-regedit", ["regedit.exe"])
    must(lambda: desktop.probe.window(REGEDIT), 20)
    # Off the main window's button, then where the dialog leaves its menu bar in sight.
    desktop.probe.move(REGEDIT, *reg.clear_of(440, 300, MAIN), 440, 300)
    reg.click_item("main", MAIN, 13)
    must(lambda: desktop.probe.window(DIALOG), 5)
    place = reg.clear_of(440, 300, MAIN, DIALOG)
    assert place, f"no room beside {desktop.probe.window(MAIN)} {desktop.probe.window(DIALOG)}"
    desktop.probe.move(REGEDIT, *place, 440, 300)
    assert desktop.hook_ready(REGEDIT)
    reg.menu_command(REGEDIT, 32774)
    must(lambda: reg.caught(REGEDIT), 5)
    return reg.selected_text("dialog", DIALOG, 11)


def test_regedits_caption_is_proposed_whole_and_its_status_bar_commands_title_caught(
        reg, regedit):
    app = reg.item_text("dialog", DIALOG, 10)
    assert (app, bool(regedit)) == (f"{REGEDIT}|{REGEDIT}", True), \
        f"application edit '{app}', title '{regedit}'"


def test_中ボタン登録_registers_regedit(reg, regedit):
    reg.click_item("dialog", DIALOG, 12)
    must(lambda: reg.item_text("main", MAIN, 10) == REGEDIT, 5)
    assert (reg.item_text("main", MAIN, 10), reg.main_rows(11)) == \
        (REGEDIT, [shown_title(regedit)])


def test_a_middle_click_in_regedit_offers_it_and_the_status_bar_toggles(desktop, reg, regedit):
    reg.click_item("dialog", DIALOG, 1)
    must(lambda: reg.window_gone(DIALOG), 5)
    before = reg.menu_state(REGEDIT, 32774)
    l, t, r, b = desktop.probe.window(REGEDIT)
    desktop.x.click(2, at=(l + 60, b - 80))
    assert desktop.popup_shown()
    desktop.choose_entry(10)
    assert until(lambda: reg.menu_state(REGEDIT, 32774) != before, 5), \
        f"Status Bar state {before} -> {reg.menu_state(REGEDIT, 32774)}"
