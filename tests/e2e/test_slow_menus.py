"""The popup over applications slow to bring their menus up to date (e2e-slow-menus): one
that takes a second is waited for and shows its states; one that takes longer than the wait
gets none of its commands offered, and a click on one carries out nothing."""
import pytest

from waits import must, stays, until

REGISTRATIONS = """{"apps":[
  {"name":"Slow by 1 s","middle":[{"id":101,"title":"Ready"},{"id":102,"title":"Not now"}]},
  {"name":"Slow by 2 s","middle":[{"id":101,"title":"Ready"},{"id":102,"title":"Not now"}]}]}"""


class Slow:
    """The application at `top` on the left, beside the others, clear of the program's window
    in the bottom-right corner."""

    def __init__(self, desktop, caption, ms, top):
        self.caption = caption
        desktop.start(f"slow-{ms}", [desktop.app / "e2e-slow-menus.exe", caption, ms])
        assert until(lambda: desktop.probe.inside(caption), 30), f"'{caption}' did not start"
        desktop.probe.move(caption, 20, top, 400, 300)
        must(lambda: desktop.probe.inside(caption)[1] >= top, 5)
        l, t, r, b = desktop.probe.inside(caption)
        self.px, self.py = (l + r) // 2, (t + b) // 2


@pytest.fixture(scope="module")
def slow(desktop):
    desktop.write_data(REGISTRATIONS)
    apps = {ms: Slow(desktop, f"Slow by {ms // 1000} s", ms, top)
            for ms, top in ((1000, 20), (2000, 400))}
    desktop.start_program()
    yield apps
    assert desktop.quit_program()


def popup_of(desktop, app):
    """A middle click in the application; the popup's entries once it is shown (the menu read
    comes first), and the popup left open."""
    desktop.x.click(2, at=(app.px, app.py))
    if not until(desktop.popup_open, 8) or not desktop.popup_shown():
        return None
    return desktop.entries()


def test_an_application_a_second_slow_is_waited_for_and_its_states_shown(desktop, slow):
    entries = popup_of(desktop, slow[1000])
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    assert entries == "10 |Ready\n11 grayed |Not now", f"entries: {entries}"


def test_an_application_slower_than_the_wait_gets_none_of_its_commands_offered(desktop, slow):
    app = slow[2000]
    entries = popup_of(desktop, app)
    chosen = entries is not None and desktop.choose_entry(11)
    if desktop.popup_open():
        desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    assert entries == "10 grayed |Ready\n11 grayed |Not now", f"entries: {entries}"
    assert chosen
    assert stays(lambda: desktop.probe.window(app.caption) is not None, 3), \
        "a command reached the application"
