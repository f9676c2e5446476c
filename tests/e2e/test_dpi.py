"""At 144 DPI (E2E_DPI=144): the program, DPI-aware by its manifest, opens the popup at the
pointer in notepad, and each of its dialogs shows every text whole."""
import shutil

import pytest

from desktop import MAIN
from settings_file import free_point
from waits import must, until

OPTIONS, ABOUT, VIEWER, REGISTRATION = ("オプション設定", "クリメルについて", "クリメル ヘルプ",
                                        "メニュー項目登録")


def test_at_144_dpi_a_middle_click_opens_the_popup_at_the_pointer(desktop, registered):
    """The program's window is larger at 144 DPI: the click goes where it leaves notepad's edit
    in sight."""
    shutil.copy(desktop.suite.bin / "QUIKMN.HLP", desktop.app)
    point = free_point(desktop, registered.caption)
    assert point, f"notepad's edit is covered by the program's window {desktop.probe.window(MAIN)}"
    px, py = point
    desktop.x.click(2, at=(px, py))
    at = until(desktop.probe.popup_window, 5)
    desktop.shot("e2e-dpi-popup")
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    assert at and at[:2] == (px, py), f"popup {at}, not at the pointer {px} {py}"


def click(desktop, caption, id):
    """A real click on the window's control."""
    c = next((c for c in desktop.probe.dialog(caption) or [] if c[0] == id), None)
    if c:
        desktop.x.click(1, at=(c[2], c[3]))


def opened(desktop, caption, id, dialog):
    """The button opens the dialog. Wine without a window manager takes a first click on a
    window that is not active for its activation only; a person clicks again."""
    for _ in range(2):
        click(desktop, caption, id)
        if until(lambda: desktop.probe.visible(dialog), 3):
            return True
    return False


def closed(desktop, caption, id):
    click(desktop, caption, id)
    return until(lambda: not desktop.probe.visible(caption), 5)


# What opens each window before it is looked at, and what closes it after.
WINDOWS = [("main window", MAIN, None, None),
           ("options dialog", OPTIONS, (MAIN, 19), 2),
           ("About box", ABOUT, (MAIN, 20), None),
           ("help viewer", VIEWER, (ABOUT, 11), 2),
           ("registration dialog", REGISTRATION, (MAIN, 13), 1)]


@pytest.mark.parametrize("name, caption, opener, closer", WINDOWS, ids=[w[0] for w in WINDOWS])
def test_at_144_dpi_the_window_shows_every_text_whole(desktop, registered, name, caption, opener,
                                                      closer):
    """Every label and button of the window shows its text whole, in the dialogs' font
    (res/quikmn.rc) at the display's DPI: Wine gives no other process a control's font."""
    if opener:
        opened(desktop, *opener, caption)
    rows = desktop.probe.ask("fits", caption, "MS UI Gothic", 9).lines
    desktop.shot(f"e2e-dpi-{name.replace(' ', '-')}")
    if closer and caption != REGISTRATION:
        closed(desktop, caption, closer)
    clipped = [r for r in rows if " fits|" not in r]
    assert rows and not clipped, f"{'/'.join(clipped)} (of {len(rows)} texts)"


def test_at_144_dpi_each_dialog_closes_again(desktop):
    assert closed(desktop, REGISTRATION, 1)
