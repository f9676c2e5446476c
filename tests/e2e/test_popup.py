"""The popup in Wine's notepad in the default locale; test_faults.py and test_wow64.py go on
from where it leaves notepad and the program."""
import re

import pytest

import popup_checks
from measure import measuring, new_window_hooked, press_to_popup, pump_rate
from waits import must, until

OTHER = "other.txt - Notepad"


class TestFirstPopup(popup_checks.FirstPopupCases):
    notepad, screenshot = "registered", "e2e-popup"


def test_and_notepad_carried_out_nothing(desktop, registered):
    assert desktop.probe.edit_text(registered.caption) == ""


def test_the_popup_does_not_make_the_main_window_the_active_one(desktop, registered):
    """On Windows the window made active for the popup comes in front of the application
    (Wine without a window manager stacks nothing anew): a window of the program that is never
    shown takes the foreground for it, and the main window stays where it was."""
    desktop.x.click(2, at=(registered.px, registered.py))
    must(desktop.popup_open, 5)
    active = desktop.probe.focus()
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    assert active is not None and not active.endswith(" クリメル"), active


def test_press_drag_and_release_on_time_date_makes_notepad_insert_the_time(desktop, registered):
    x, r = desktop.x, registered
    x.move(r.px, r.py)
    x.down(2)
    assert desktop.popup_shown()
    entry = desktop.entry(12)
    x.move(r.px + 5, r.py + 5)
    x.move(entry.x, entry.y)
    # Released once the menu has the entry under the pointer.
    must(lambda: "highlighted" in (desktop.entry(12) or entry).states, 5)
    x.up(2)
    must(desktop.popup_closed, 5)
    must(lambda: desktop.text_has_time(r.caption), 5)
    text = desktop.probe.edit_text(r.caption)
    assert re.match(r"^[0-9]+:[0-9]+", text), f"notepad holds '{text}'"


def test_a_click_outside_closes_the_popup_without_a_command(desktop, registered):
    r = registered
    text = desktop.probe.edit_text(r.caption)
    desktop.x.click(2, at=(r.px, r.py))
    assert desktop.popup_shown()
    desktop.x.click(1, at=(r.px - 100, r.py + 100))
    must(desktop.popup_closed, 5)
    assert desktop.probe.edit_text(r.caption) == text


def wrap(desktop, caption):
    return (desktop.probe.menu_states(caption) or {}).get(281)


def test_click_then_a_right_click_on_word_wrap_toggles_notepads_word_wrap(desktop, registered):
    r = registered
    before = wrap(desktop, r.caption)
    assert desktop.choose_from_popup(r, 13, 3)
    assert until(lambda: wrap(desktop, r.caption) != before, 5), \
        f"Word wrap state went from {before} to {wrap(desktop, r.caption)}"


class TestAnotherCaption:
    """A notepad with another caption is no registered application."""

    @pytest.fixture(scope="class")
    def other(self, desktop):
        (desktop.prefix / "drive_c" / "other.txt").write_bytes(b"")
        p = desktop.start("other", ["notepad.exe", "C:\\other.txt"])
        must(lambda: desktop.probe.client(OTHER), 20)
        yield p
        # Ended by its PID: closing it would ask whether to save the paste, over the other
        # notepad.
        p.terminate()
        p.wait()
        must(lambda: desktop.probe.window(OTHER) is None, 10)

    def test_a_notepad_started_while_the_program_runs_is_hooked_within_three_seconds(
            self, desktop, other):
        assert desktop.hook_ready(OTHER, 3)

    def test_a_notepad_whose_caption_does_not_match_gets_the_middle_click(self, desktop, other):
        ox, oy = desktop.edit_centre(OTHER)
        desktop.x.click(2, at=(ox + 100, oy + 60))
        assert until(lambda: desktop.probe.edit_text(OTHER) == "PASTED", 5)

    def test_and_no_popup_opened(self, desktop, other):
        assert desktop.popup_closed()


@measuring
def test_measure_with_the_hook(desktop, registered, note):
    r = registered
    note(f"64-bit, with the hook: {pump_rate(desktop, 'e2e-probe.exe', 20000, 5)}")
    for line in press_to_popup(desktop, r.px, r.py, 20):
        note(f"64-bit, xdotool: {line}")
    note(f"posted: {desktop.probe.ask('measure', r.caption, r.px, r.py, 2, 25).text}")
    note(f"64-bit, a new window: {new_window_hooked(desktop, 64)}")


def test_the_program_closes_on_its_close_command(desktop):
    assert desktop.quit_program()


@measuring
def test_measure_without_the_hook(desktop, note):
    note(f"64-bit, without the hook: {pump_rate(desktop, 'e2e-probe.exe', 20000, 5)}")
    # Here, before any copy of the program is killed: test_wow64.py tells why.
    note(f"32-bit, without the hook: {pump_rate(desktop, 'e2e-probe32.exe', 20000, 5)}")


def pastes(desktop, caption):
    return (desktop.probe.edit_text(caption) or "").count("PASTED")


def test_after_the_program_has_closed_a_middle_click_reaches_notepad_again(desktop, registered):
    r = registered
    before = desktop.probe.edit_text(r.caption)
    desktop.x.click(2, at=(r.px, r.py))
    must(lambda: desktop.probe.edit_text(r.caption) != before, 5)
    assert pastes(desktop, r.caption) > 0


class TestTheProgramKilledWhileHooked:
    @pytest.fixture(scope="class")
    def killed(self, desktop, registered):
        desktop.start_program()
        assert desktop.hook_ready(registered.caption)
        desktop.kill_program()
        return registered

    def test_notepad_still_answers_and_gets_the_click(self, desktop, killed):
        r = killed
        before = desktop.probe.edit_text(r.caption)
        desktop.x.click(2, at=(r.px, r.py))
        must(lambda: desktop.probe.edit_text(r.caption) != before, 5)
        assert pastes(desktop, r.caption) > 1

    def test_and_the_program_started_again_opens_the_popup(self, desktop, killed):
        desktop.start_program()
        assert desktop.hook_ready(killed.caption)
        assert desktop.middle_click_opens_popup(killed)
