"""The main window's place across runs, in the settings file beside the program; with notepad
and the program running."""
import pytest

from desktop import MAIN
from settings_file import has, ini, ini_text, start_shown
from waits import must, until


@pytest.fixture(scope="module")
def moved(desktop, registered):
    """The user moves the window (as a window manager does: the X window is moved) and
    closes the program."""
    window = desktop.x.search(f"^{MAIN}$")[0]
    before = desktop.probe.window(MAIN)
    desktop.x.xdotool("windowmove", window, 240, 180)
    must(lambda: desktop.probe.window(MAIN) != before, 5)
    place = desktop.probe.window(MAIN)
    assert desktop.quit_program()
    return place


def test_the_close_writes_the_placement_beside_the_program(desktop, moved):
    assert has(desktop, f"MainWndX={moved[0]}.*MainWndIconic=NO.*MButEmulation=0"), \
        f"the settings file holds: {ini_text(desktop)}"


def test_moved_closed_and_started_again_the_window_is_where_it_was(desktop, moved):
    start_shown(desktop)
    assert desktop.probe.window(MAIN) == moved


def iconic(desktop):
    return (desktop.probe.state(MAIN) or "").startswith("iconic")


def test_main_wnd_iconic_yes_and_a_normal_start_it_starts_minimised(desktop, moved):
    assert desktop.quit_program()
    f = ini(desktop)
    f.write_bytes(f.read_bytes().replace(b"MainWndIconic=NO", b"MainWndIconic=YES"))
    start_shown(desktop)
    minimised = until(lambda: iconic(desktop), 5)
    desktop.shot(f"e2e-iconic-{desktop.env['LANG']}")
    assert minimised, f"state {desktop.probe.state(MAIN)}"


def test_closed_minimised_the_position_of_the_last_restored_close_is_kept(desktop, moved):
    assert desktop.quit_program()
    assert has(desktop, f"MainWndX={moved[0]} .*MainWndIconic=YES"), \
        f"the settings file holds: {ini_text(desktop)}"
