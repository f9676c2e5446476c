"""The shared section as a stranger writes it: a foreign process (the probe) writes a forged
word while the program runs, in the default locale with the registered notepad. After each
forgery the program still runs and answers, notepad still takes typing, and the next honest
middle click opens the popup with notepad's true states."""
import pytest

import popup_checks
from desktop import MAIN
from registration_steps import DIALOG, Registration
from waits import until


def forger(desktop, word, value, seconds):
    """The probe writing WORD again and again for SECONDS, in the background."""
    return desktop.start(f"forge-{word}", [desktop.app / "e2e-probe.exe", "forge", word, value,
                                           seconds])


def forge_once(desktop, word, value):
    p = forger(desktop, word, value, 0)
    assert p.wait(timeout=30) == 0, f"the probe could not write {word}"


def typed_reaches_notepad(desktop, r, text):
    desktop.x.click(1, at=(r.cx, r.cy))
    until(lambda: (desktop.probe.focus() or "").endswith(r.caption), 3)
    desktop.x.type(text)
    return until(lambda: text in (desktop.probe.edit_text(r.caption) or ""), 5)


def still_standing(desktop, r, typed):
    """No crash, no hang: the program runs and answers, notepad takes typing, and an honest
    middle click opens the popup with notepad's states (it holds text now)."""
    assert desktop.program.poll() is None, "the program ended"
    assert until(desktop.program_answers, 5), "the program does not answer"
    assert typed_reaches_notepad(desktop, r, typed), \
        f"notepad holds {desktop.probe.edit_text(r.caption)!r}"
    desktop.x.click(2, at=(r.px, r.py))
    entries = until(lambda: desktop.entries() == popup_checks.EXPECTED and desktop.entries(), 5)
    desktop.x.key("Escape")
    until(desktop.popup_closed, 5)
    assert entries == popup_checks.EXPECTED, f"the popup shows {desktop.entries()!r}"


def test_a_negative_title_count_while_a_command_is_caught(desktop, registered):
    """The answer's count -2^31, written again and again while the program reads the title of a
    command caught in notepad's menu: the program copies no text before its buffer."""
    r, reg = registered, Registration(desktop)
    reg.click_item("main", MAIN, 13)
    assert until(lambda: desktop.probe.window(DIALOG), 5), "the registration dialog opens"
    p = forger(desktop, "answer-count", -2**31, 6)
    desktop.x.click(1, at=(r.cx, r.cy))
    until(lambda: (desktop.probe.focus() or "").endswith(r.caption), 3)
    desktop.x.key("alt+e")
    until(desktop.popup_open, 3)
    desktop.x.key("w")
    caught = until(lambda: reg.caught(r.caption), 5)
    p.wait(timeout=30)
    assert desktop.program.poll() is None, "the program ended"
    assert caught, "the command was caught"
    reg.click_item("dialog", DIALOG, 1)
    assert until(lambda: reg.window_gone(DIALOG), 5)
    still_standing(desktop, r, "title")


def test_an_odd_list_serial_then_a_new_window(desktop, registered):
    """The list's serial left odd, as by a writer killed half way; then a window appears, which
    the program looks at to hook its thread."""
    forge_once(desktop, "list-serial", 7)
    window = desktop.start("minimal", [desktop.app / "e2e-minimal-window.exe"])
    try:
        assert until(lambda: desktop.probe.window("minimal"), 15), "the new window shows"
        still_standing(desktop, registered, "serial")
    finally:
        window.terminate()
        window.wait()


def test_a_popup_flag_nobody_stands_behind(desktop, registered):
    """The popup flag set while no popup is shown: the next middle click is notepad's to give
    to the program, not one for a popup that is not there."""
    forge_once(desktop, "popup-active", 1)
    still_standing(desktop, registered, "popup")


def word_wrap(desktop, r):
    return (desktop.probe.menu_states(r.caption) or {}).get(281)


def choose_word_wrap_from_notepads_menu(desktop, r):
    desktop.x.click(1, at=(r.cx, r.cy))
    until(lambda: (desktop.probe.focus() or "").endswith(r.caption), 3)
    desktop.x.key("alt+e")
    until(desktop.popup_open, 3)
    desktop.x.key("w")


def test_a_capture_flag_nobody_stands_behind(desktop, registered):
    """The capture flag set while the registration dialog is closed: a command chosen in
    notepad's own menu is carried out by notepad."""
    r = registered
    forge_once(desktop, "capture-mode", 1)
    before = word_wrap(desktop, r)
    choose_word_wrap_from_notepads_menu(desktop, r)
    toggled = until(lambda: word_wrap(desktop, r) != before, 5)
    choose_word_wrap_from_notepads_menu(desktop, r)
    assert toggled, f"Word wrap stayed {before}: the command was swallowed"
    assert until(lambda: word_wrap(desktop, r) == before, 5), "Word wrap is back as it was"
    still_standing(desktop, r, "capture")


def test_a_menu_read_naming_a_hung_window(desktop, registered):
    """The mailbox's window overwritten, again and again, with a window of a hung process while
    an honest click has notepad's menu read: notepad sends nothing to it."""
    r = registered
    hung = desktop.start("hung", [desktop.app / "e2e-probe.exe", "hang", 30])
    log = desktop.suite.work / "hung.log"
    try:
        handle = until(lambda: log.read_bytes().split()[:1], 10)
        assert handle, "the hung window is made"
        p = forger(desktop, "menu-window", handle[0].decode(), 4)
        desktop.x.click(2, at=(r.px, r.py))
        opened = until(desktop.popup_open, 5)
        desktop.x.key("Escape")
        until(desktop.popup_closed, 5)
        p.wait(timeout=30)
        assert opened, "the click opens the popup"
        still_standing(desktop, r, "window")
    finally:
        hung.terminate()
        hung.wait()
