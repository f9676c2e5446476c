"""Key items in notepad, registered by its program file, in the group's locale: the popup shows
each with its chord after a tab, and choosing one types the chord into notepad; a chord pressed
in notepad in capture mode is caught, registered, and carried out from the popup; so is the
close command of notepad's own (system) menu, on a second notepad."""
import pytest

from conftest import EN_NOTEPAD, JA_NOTEPAD, Registered
from desktop import MAIN
from measure import measuring
from registration_steps import DIALOG, Registration
from waits import must, until

TITLES = {"en": "Select all", "ja": "すべて選択"}
TEXT = "some words"


@pytest.fixture(scope="module")
def keyed(suite, desktop):
    """Notepad holding TEXT, the caret at its end, its registration a command and Ctrl+A."""
    desktop.write_data('{"apps":[{"name":"notepad.exe","middle":[{"id":279,"title":"Time"},'
                       '{"keys":"Ctrl+A","title":"%s"}]}]}' % TITLES[suite.locale])
    r = Registered(desktop, JA_NOTEPAD if suite.locale == "ja" else EN_NOTEPAD)
    # Clear of the main window and of the registration dialog beside it.
    desktop.probe.move(r.caption, 500, 0, 520, 400)
    must(lambda: desktop.probe.window(r.caption)[:2] == (500, 0), 5)
    r.place(desktop)
    caret_at_end(desktop, r)
    desktop.start_program()
    assert desktop.hook_ready(r.caption), "the hook does not run in notepad"
    return r


def caret_at_end(desktop, r):
    """Notepad has the keyboard and its caret is after TEXT, which it is given the first time."""
    for _ in range(3):
        desktop.x.click(1, at=(r.cx, r.cy))
        if until(lambda: (desktop.probe.focus() or "").endswith(r.caption), 2):
            break
    else:
        raise AssertionError(f"{r.caption} never took the focus: {desktop.probe.focus()!r}")
    if desktop.probe.edit_text(r.caption) == "":
        desktop.x.type(TEXT)
        must(lambda: desktop.probe.edit_text(r.caption) == TEXT, 5)
    desktop.x.key("End")
    must(lambda: selection(desktop, r) == f"{len(TEXT)} {len(TEXT)}", 5)


def selection(desktop, r):
    a = desktop.probe.ask("edit-sel", r.caption)
    return a.text if a.ok else None


def test_the_popup_shows_the_key_item_with_its_chord_after_a_tab(desktop, suite, keyed):
    desktop.x.click(2, at=(keyed.px, keyed.py))
    assert desktop.popup_shown()
    desktop.shot(f"e2e-keys-{suite.locale}")
    assert desktop.entry(11).text == f"{TITLES[suite.locale]}\tCtrl+A"
    assert "grayed" not in desktop.entry(11).states


def test_choosing_it_types_ctrl_a_into_notepad_which_selects_all(desktop, keyed):
    assert selection(desktop, keyed) == f"{len(TEXT)} {len(TEXT)}", "nothing selected yet"
    assert desktop.choose_entry(11)
    must(desktop.popup_closed, 5)
    assert until(lambda: selection(desktop, keyed) == f"0 {len(TEXT)}", 5), \
        f"notepad's selection is {selection(desktop, keyed)}"
    assert desktop.probe.edit_text(keyed.caption) == TEXT, "the keys typed nothing"


def test_no_key_of_the_chord_stays_down(desktop, keyed):
    for vk in (0x11, 0xA2, 0x41):  # Ctrl, the left Ctrl, A
        assert until(lambda: not desktop.probe.key_down(vk), 2), f"key {vk:#x} is held"


NO_MENU_BAR = ("このアプリケーションにはメニューがないため、コマンドは受け取れません．"
               "登録するキーの組み合わせ (Ctrl+S など) を押してください")


class TestCapture:
    """With the registration dialog open: a click in a window without a menu bar, then
    Ctrl+Shift+Home (notepad would select back to the start) pressed in notepad."""

    @pytest.fixture(scope="class")
    def reg(self, desktop, keyed):
        r = Registration(desktop)
        r.click_item("main", MAIN, 13)
        must(lambda: desktop.probe.window(DIALOG), 5)
        return r

    @pytest.fixture(scope="class")
    def bare(self, desktop, keyed, reg):
        """A window without a menu bar, clear of the others (over the dialog's buttons, it
        would take their clicks)."""
        p = desktop.start("minimal", [desktop.app / "e2e-minimal-window.exe"])
        must(lambda: desktop.probe.window("minimal"), 20)
        x, y = reg.clear_of(200, 100, MAIN, DIALOG, keyed.caption)
        desktop.probe.move("minimal", x, y, 200, 100)
        must(lambda: desktop.probe.window("minimal")[:2] == (x, y), 5)
        yield desktop.probe.window("minimal")
        p.terminate()
        p.wait()

    def test_a_window_without_a_menu_bar_is_told_in_the_dialog(self, desktop, reg, bare):
        """Told as the window comes to the foreground where the system tells of that; Wine 8
        does not, and there the first key typed into it tells."""
        hint = lambda: reg.item_text("dialog", DIALOG, 17)
        assert hint() != NO_MENU_BAR
        l, t, r, b = bare
        desktop.x.click(1, at=((l + r) // 2, (t + b) // 2))
        must(lambda: (desktop.probe.focus() or "").endswith("minimal"), 5)
        desktop.x.key("x")
        assert until(lambda: hint() == NO_MENU_BAR, 5), hint()

    def test_the_chord_is_caught_into_the_dialog_with_its_name_as_title(self, desktop, keyed,
                                                                          reg):
        caret_at_end(desktop, keyed)
        desktop.x.key("ctrl+shift+Home")
        assert until(lambda: reg.item_text("dialog", DIALOG, 11) ==
                     "Ctrl+Shift+Home|Ctrl+Shift+Home", 5), reg.item_text("dialog", DIALOG, 11)
        assert reg.whole_text("dialog", DIALOG, 10) == "notepad.exe"
        assert reg.item_text("dialog", DIALOG, 17) != NO_MENU_BAR, "notepad has a menu bar"

    def test_and_notepad_never_saw_it(self, desktop, keyed, reg):
        assert selection(desktop, keyed) == f"{len(TEXT)} {len(TEXT)}"

    def test_中ボタン登録_adds_the_key_item_to_notepads_list(self, desktop, reg):
        reg.click_item("dialog", DIALOG, 12)
        must(lambda: len(reg.main_rows(11)) == 3, 5)
        assert reg.main_rows(11)[2] == "Ctrl+Shift+Home"
        reg.click_item("dialog", DIALOG, 1)
        must(lambda: desktop.probe.window(DIALOG) is None, 5)

    def test_after_the_dialog_the_chord_reaches_notepad_again(self, desktop, keyed, reg):
        caret_at_end(desktop, keyed)
        desktop.x.key("ctrl+shift+Home")
        assert until(lambda: selection(desktop, keyed) == f"0 {len(TEXT)}", 5), \
            selection(desktop, keyed)

    def test_the_registered_chord_is_carried_out_from_the_popup(self, desktop, keyed, reg):
        caret_at_end(desktop, keyed)
        assert desktop.choose_from_popup(keyed, 12)
        assert until(lambda: selection(desktop, keyed) == f"0 {len(TEXT)}", 5), \
            selection(desktop, keyed)


SECOND = {"en": "second.txt - Notepad", "ja": "second.txt - メモ帳"}


class TestWindowMenu:
    """Close chosen in the window's own menu (Alt+Space) of notepad while the dialog is open,
    registered, and carried out from the popup of a second notepad."""

    @pytest.fixture(scope="class")
    def caught(self, desktop, keyed):
        r = Registration(desktop)
        r.click_item("main", MAIN, 13)
        must(lambda: desktop.probe.window(DIALOG), 5)
        caret_at_end(desktop, keyed)
        desktop.x.key("alt+space")
        must(desktop.popup_open, 5)
        assert desktop.choose_entry(0xF060)
        must(desktop.popup_closed, 5)
        return r

    def test_close_is_caught_with_its_title_and_notepad_stays(self, desktop, keyed, caught):
        assert until(lambda: "Alt+F4" in (caught.whole_text("dialog", DIALOG, 11) or ""), 5), \
            caught.item_text("dialog", DIALOG, 11)
        assert "Alt+F4" not in caught.selected_text("dialog", DIALOG, 11)
        assert desktop.probe.window(keyed.caption), "notepad did not close"

    def test_中ボタン登録_adds_it(self, desktop, caught):
        caught.click_item("dialog", DIALOG, 12)
        must(lambda: len(caught.main_rows(11)) == 4, 5)
        caught.click_item("dialog", DIALOG, 1)
        must(lambda: desktop.probe.window(DIALOG) is None, 5)

    def test_the_popup_of_a_second_notepad_closes_it(self, desktop, suite, caught):
        (desktop.prefix / "drive_c" / "second.txt").write_bytes(b"")
        desktop.start("second", ["notepad.exe", "C:\\second.txt"])
        caption = SECOND[suite.locale]
        must(lambda: desktop.probe.client(caption), 20)
        assert desktop.hook_ready(caption)
        cx, cy = desktop.edit_centre(caption)
        desktop.x.click(2, at=(cx, cy))
        assert desktop.popup_shown()
        assert "grayed" not in desktop.entry(13).states
        assert desktop.choose_entry(13)
        assert until(lambda: desktop.probe.window(caption) is None, 5), "the second notepad closed"


@measuring
def test_measure_choice_to_the_chord_carried_out(desktop, keyed, note):
    r = keyed
    note(f"key item: {desktop.probe.ask('measure-keys', r.caption, r.px, r.py, 1, 25).text}")
