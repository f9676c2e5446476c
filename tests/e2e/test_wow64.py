"""Against Wine's 32-bit notepad (the prefix's syswow64), which the program's 32-bit companion
hooks; after test_faults.py, with the program and the 64-bit notepad running, no popup open."""
import os
import time

import pytest

import popup_checks
from desktop import MAIN
from dialogs import OPTIONS
from measure import measuring, new_window_hooked, press_to_popup, pump_rate
from waits import must, until, within_ms


def loader_of(process):
    return os.readlink(f"/proc/{process.pid}/exe")


def test_the_notepad_cases_above_ran_against_the_64_bit_notepad(registered):
    assert loader_of(registered.notepad) == "/usr/lib/wine/wine64"


def test_the_program_runs_its_32_bit_companion(desktop):
    assert desktop.companions()


@pytest.fixture(scope="module")
def notepad32(desktop, registered):
    """The 32-bit notepad in the 64-bit one's place under the registered caption, with
    "PASTED" on the clipboard and an empty edit."""
    r = registered
    r.notepad.terminate()
    r.notepad.wait()
    must(lambda: desktop.probe.window(r.caption) is None, 10)
    r.notepad = desktop.start("notepad32", ["C:\\windows\\syswow64\\notepad.exe"], loader="wine")
    assert until(lambda: desktop.probe.client(r.caption), 20), "the 32-bit notepad starts"
    r.place(desktop)
    desktop.put_on_clipboard(r.caption, (r.cx, r.cy))
    return r


def test_the_32_bit_notepad_runs_as_a_32_bit_process(notepad32):
    assert loader_of(notepad32.notepad) == "/usr/lib/wine/wine"


def test_the_32_bit_hook_reads_the_32_bit_notepads_menu(desktop, notepad32):
    assert desktop.hook_ready(notepad32.caption)


class Test32BitFirstPopup(popup_checks.FirstPopupCases):
    notepad, screenshot = "notepad32", "e2e-popup-32"


def test_32_bit_choosing_time_date_makes_notepad_insert_the_time(desktop, notepad32):
    r = notepad32
    assert desktop.choose_from_popup(r, 12)
    assert until(lambda: desktop.text_has_time(r.caption), 5), \
        f"notepad holds '{desktop.probe.edit_text(r.caption)}'"


def test_32_bit_the_popup_follows_notepads_changed_states(desktop, notepad32):
    """With text in it, notepad enables Select all, and so does the popup."""
    r = notepad32
    desktop.x.click(2, at=(r.px, r.py))
    assert desktop.popup_shown()
    entries = desktop.entries()
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    assert entries == popup_checks.EXPECTED


@measuring
def test_measure_32_bit_with_the_hook(desktop, notepad32, note):
    note(f"32-bit, with the hook: {pump_rate(desktop, 'e2e-probe32.exe', 5000, 5)}")
    for line in press_to_popup(desktop, notepad32.px, notepad32.py, 20):
        note(f"32-bit, xdotool: {line}")
    note(f"32-bit, a new window: {new_window_hooked(desktop, 32)}")


def kill_companion(desktop, note, where=""):
    """Kills the companion by its PID (the program started it); why it was not started again
    within two seconds, or None."""
    killed = desktop.companions()
    if not killed:
        return "no companion runs"
    os.kill(killed[0], 9)
    at = time.monotonic()
    def started_again():
        return [p for p in desktop.companions() if p not in killed]
    again = within_ms(started_again, 2000)
    # How long it took, when it took longer: the next case wants it running.
    late = again or until(started_again, 10)
    took = f"{(time.monotonic() - at) * 1000:.0f} ms"
    if again:
        note(f"companion started again {took} after it was killed{where}")
        return None
    return "none after 2 s; " + (f"one after {took}" if late else "none after 10 s")


def test_a_killed_companion_is_started_again_within_two_seconds(desktop, note):
    """Killed while the program runs."""
    why = kill_companion(desktop, note)
    assert why is None, why


def test_32_bit_after_that_a_middle_click_opens_the_popup_within_three_seconds(desktop, notepad32):
    assert desktop.middle_click_opens_popup(notepad32, 3.0)


@pytest.fixture
def notepad32_aside(desktop, notepad32):
    """The 32-bit notepad moved off the program's window for the time of a case (without a
    window manager nothing raises the program's window over it), then put back."""
    left, top, right, bottom = desktop.probe.window(notepad32.caption)
    program_right = desktop.probe.window(MAIN)[2]
    desktop.probe.move(notepad32.caption, program_right + 10, top, right - left, bottom - top)
    yield
    desktop.probe.move(notepad32.caption, left, top, right - left, bottom - top)


def test_a_companion_killed_while_the_options_dialog_is_open_is_started_again(
        desktop, note, notepad32_aside):
    """The program learns of the end from a message to a window of its own, which a modal loop
    (its options dialog's) dispatches as the main loop does."""
    button = next((c for c in desktop.probe.dialog(MAIN) or [] if c[0] == 19), None)
    assert button, "the options button"
    desktop.x.click(1, at=(button[2], button[3]))
    # Without a window manager Wine may take the first click on the program for activation.
    if not until(lambda: desktop.probe.visible(OPTIONS), 2):
        desktop.x.click(1, at=(button[2], button[3]))
    assert until(lambda: desktop.probe.visible(OPTIONS), 5), "the options dialog opens"
    why = kill_companion(desktop, note, ", in a dialog")
    desktop.probe.close(OPTIONS)
    assert until(lambda: not desktop.probe.visible(OPTIONS), 5), "the options dialog closes"
    assert why is None, why


class TestTheProgramKilled:
    @pytest.fixture(scope="class")
    def killed(self, desktop, notepad32):
        desktop.kill_program()
        return notepad32

    def test_32_bit_the_next_middle_click_reaches_notepad_within_a_second(self, desktop,
                                                                          killed):
        r = killed
        pastes = (desktop.probe.edit_text(r.caption) or "").count("PASTED")
        desktop.x.click(2, at=(r.px, r.py))
        assert within_ms(
            lambda: (desktop.probe.edit_text(r.caption) or "").count("PASTED") > pastes,
            1000), f"notepad holds '{desktop.probe.edit_text(r.caption)}'"

    def test_and_the_companion_ends_with_the_program(self, desktop, killed):
        """It has no one to work for."""
        assert until(lambda: not desktop.companions(), 5)

    @pytest.fixture(scope="class")
    def started_again(self, desktop, killed):
        desktop.start_program(companion=False)
        return killed

    def test_the_program_started_again_starts_its_companion_again(self, desktop,
                                                                  started_again):
        assert until(desktop.companions, 5)

    def test_32_bit_and_the_program_started_again_opens_the_popup(self, desktop,
                                                                  started_again):
        assert desktop.hook_ready(started_again.caption)
        assert desktop.middle_click_opens_popup(started_again)


def test_closing_the_program_ends_its_companion(desktop):
    assert desktop.quit_program()
    assert until(lambda: not desktop.companions(), 5)


@measuring
def test_measure_closed_after_killed_copies(desktop, note):
    """Whether the applications still pay for the killed copies' hooks after the program has
    closed (under Wine a global hook would stay in every chain), beside the rates that
    test_popup.py measured before the first kill."""
    note(f"64-bit, closed after killed copies: {pump_rate(desktop, 'e2e-probe.exe', 20000, 5)}")
    note(f"32-bit, closed after killed copies: {pump_rate(desktop, 'e2e-probe32.exe', 20000, 5)}")
