"""The emulation mode in the settings file: Shift or Ctrl with a real right click stands in for
the middle button; with notepad running and the program closed."""
import pytest

from settings_file import (close_popup, free_point, has, ini_text, our_popup, popup_head,
                           set_ini, start_shown, their_popup)


@pytest.fixture(scope="module", params=[(1, "shift"), (2, "ctrl")], ids=["1-shift", "2-ctrl"])
def mode(request, desktop, registered):
    number, key = request.param
    if not desktop.program_ended():
        desktop.quit_program()
    set_ini(desktop, "[Option]", f"MButEmulation={number}")
    start_shown(desktop)
    desktop.hook_ready(registered.caption)
    return number, key, free_point(desktop, registered.caption)


def test_a_plain_right_click_goes_through_to_notepad(desktop, mode):
    """The plain click first: under Wine notepad's mouse messages carry the modifier keys only
    once it is the active window again, which its own context menu makes it."""
    _, _, (x, y) = mode
    desktop.x.click(3, at=(x, y))
    desktop.popup_shown()
    theirs = their_popup(desktop)
    why = popup_head(desktop)
    close_popup(desktop, x, y)
    assert theirs, f"popup: {why}"


def test_with_the_key_a_right_click_opens_the_middle_popup(desktop, mode):
    _, key, (x, y) = mode
    desktop.x.move(x, y)
    desktop.x.key_click(key, 3, then=desktop.popup_open)
    desktop.popup_shown()
    ours = our_popup(desktop)
    why = popup_head(desktop)
    close_popup(desktop, x, y)
    assert ours, f"popup: {why}"


def test_the_mode_is_written_back_at_the_end_of_the_run(desktop, mode):
    desktop.quit_program()
    assert has(desktop, f"MButEmulation={mode[0]}"), ini_text(desktop)
