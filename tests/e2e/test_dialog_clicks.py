"""The clicks right after one of the program's dialogs closes, in a registered notepad of the
default locale: a middle click into notepad a moment after the options dialog, the About
dialog or the registration dialog closes opens the popup, as it does at any other time."""
import pytest

from desktop import MAIN
from waits import must, until

DIALOGS = [("options dialog", 19, "オプション設定"), ("About dialog", 20, "クリメルについて"),
           ("registration dialog", 13, "メニュー項目登録")]


def centre(desktop, caption, id):
    return next(((c[2], c[3]) for c in desktop.probe.dialog(caption) or [] if c[0] == id),
                None)


def opened(desktop, button, caption):
    """The main window's button opens the dialog. The first click on the program's window
    after notepad's can be taken for its activation only; then a second one."""
    for _ in range(2):
        desktop.x.click(1, at=centre(desktop, MAIN, button))
        if until(lambda: desktop.probe.visible(caption), 3):
            return True
    return False


@pytest.fixture(scope="module", params=DIALOGS, ids=[d[0] for d in DIALOGS])
def closed(request, desktop, registered):
    """The dialog opened, closed with its 終了, and 0.3 s after that click a middle press in
    notepad, all in one xdotool run."""
    name, button, caption = request.param
    r = registered
    desktop.x.move(r.px, r.py)
    assert opened(desktop, button, caption), f"the {name} did not open"
    x, y = centre(desktop, caption, 1)
    desktop.x.sequence([1, 2], "mousemove", x, y, "sleep", 0.1, "click", 1, "sleep", 0.3,
                       "mousemove", r.px, r.py, "click", 2)
    return request.param


def test_a_middle_click_0_3_s_after_the_dialog_closes_opens_the_popup(desktop, registered,
                                                                      closed):
    name, button, caption = closed
    opened = until(desktop.popup_open, 5)
    why = (f"the {name} is {'still open' if desktop.probe.visible(caption) else 'gone'}, no "
           f"popup, notepad holds '{desktop.probe.edit_text(registered.caption)}'")
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    desktop.shot(f"e2e-after-dialog-{button}")
    assert opened, why


def test_and_the_dialog_is_gone(desktop, closed):
    assert not desktop.probe.visible(closed[2])
