"""The emulation mode in the settings file: Shift or Ctrl with a real right click stands in for
the middle button; with notepad running and the program closed."""
import pytest

from settings_file import (close_popup, free_point, has, ini_text, our_popup, popup_head,
                           set_ini, start_shown)


@pytest.fixture(scope="module", params=[(1, "shift"), (2, "ctrl")], ids=["1-shift", "2-ctrl"])
def mode(request, desktop, registered):
    number, key = request.param
    if not desktop.program_ended():
        assert desktop.quit_program()
    set_ini(desktop, "[Option]", f"MButEmulation={number}")
    start_shown(desktop)
    assert desktop.hook_ready(registered.caption)
    return number, key, free_point(desktop, registered.caption)


def right_click(desktop, x, y, key=None):
    """A real right click at (x, y), with KEY held if given: whose popup it opened (True for
    the program's, False for another's, None for none) and what it showed. The popup is
    closed again."""
    desktop.x.move(x, y)
    if key:
        desktop.x.key_click(key, 3, then=desktop.popup_open)
    else:
        desktop.x.click(3)
    assert desktop.popup_shown()
    whose = our_popup(desktop) if desktop.popup_open() else None
    shown = popup_head(desktop)
    close_popup(desktop, x, y)
    return whose, f"popup: {shown}"


def test_a_plain_right_click_goes_through_to_notepad(desktop, mode):
    """The plain click first: under Wine notepad's mouse messages carry the modifier keys only
    once it is the active window again, which its own context menu makes it."""
    whose, why = right_click(desktop, *mode[2])
    assert whose is False, why


def test_with_the_key_a_right_click_opens_the_middle_popup(desktop, mode):
    whose, why = right_click(desktop, *mode[2], key=mode[1])
    assert whose is True, why


def test_the_mode_is_written_back_at_the_end_of_the_run(desktop, mode):
    assert desktop.quit_program()
    assert has(desktop, f"MButEmulation={mode[0]}"), ini_text(desktop)
