"""The shared section's name held by a section of another program when the program starts, in a
fresh prefix with notepad up and programs listed never to be hooked: the program says why no
application gets the popup, and once that program ends it works as after a plain start: the
popup with notepad's states, the list in force, the 32-bit companion running."""
import pytest

import popup_checks
from conftest import EN_NOTEPAD, EN_REGISTRATIONS, Registered
from desktop import MAIN
from settings_file import set_ini
from test_wow64_capture import NAME_TAKEN
from waits import until

LISTED = "game.exe;viewer.exe"


@pytest.fixture(scope="module")
def squatted(desktop):
    """The squatter holds the name before anything of the program has run in the prefix."""
    squatter = desktop.start("squatter", [desktop.app / "e2e-probe.exe", "hold-section", 60])
    log = desktop.suite.work / "squatter.log"
    assert until(lambda: b"held" in log.read_bytes(), 10), "the squatter holds the name"
    desktop.write_data(EN_REGISTRATIONS)
    set_ini(desktop, "[Option]", "MButEmulation=0", f"ExcludePrograms={LISTED}")
    notepad = Registered(desktop, EN_NOTEPAD)
    desktop.start_program(companion=False)
    box = until(desktop.box_text, 10)
    desktop.box_answer(1)
    squatter.terminate()
    squatter.wait()
    return notepad, box


def test_the_box_says_why(squatted):
    assert squatted[1] == NAME_TAKEN


def test_once_the_squatter_ends_a_middle_click_opens_the_popup(desktop, squatted):
    r = squatted[0]
    assert desktop.hook_ready(r.caption), "the hook does not run in notepad"
    desktop.x.click(2, at=(r.px, r.py))
    entries = until(lambda: desktop.entries() == popup_checks.EXPECTED_EMPTY and desktop.entries(),
                    5)
    desktop.x.key("Escape")
    until(desktop.popup_closed, 5)
    assert entries == popup_checks.EXPECTED_EMPTY, f"the popup shows {desktop.entries()!r}"


def test_and_the_programs_never_hooked_are_those_of_the_settings_file(desktop, squatted):
    assert (desktop.probe.ask("excluded").text or "").strip() == LISTED


def test_and_the_companion_runs_for_the_32_bit_applications(desktop, squatted):
    assert until(desktop.companions, 15), "no companion runs"
    assert desktop.program.poll() is None and until(desktop.program_answers, 5)
