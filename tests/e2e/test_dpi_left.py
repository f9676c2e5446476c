"""At 144 DPI (E2E_DPI=144) on a monitor left of the primary one: a middle click in notepad
there opens the popup at the pointer, at negative x. The display is an X screen of 2048 x 768
without RandR, which a stand-in libXinerama (xinerama_left.c, preloaded into the Wine
programs) splits for Wine into the primary monitor on the right half and a second one on the
left half."""
import subprocess

import pytest

from desktop import HERE, Display
from waits import until

NOTEPAD = "Untitled - Notepad"


@pytest.fixture(scope="session")
def display(suite):
    """This group's display instead of the usual one."""
    library = suite.work / "libXinerama.so.1"
    subprocess.run(["gcc", "-O1", "-shared", "-fPIC", "-Wl,-soname,libXinerama.so.1", "-o",
                    str(library), str(HERE / "xinerama_left.c"), "-lX11"], check=True)
    d = Display(suite, ["-screen", "0", "2048x768x24", "-extension", "RANDR"],
                {"LD_PRELOAD": str(library)})
    yield d
    d.end()


def x_of(x):
    """X counts from the left monitor's left edge, Wine from the primary's."""
    return x + 1024


@pytest.fixture(scope="module")
def left(desktop):
    desktop.write_data("""{"apps":[{"name":"Untitled - Notepad","middle":[
      {"id":278,"title":"Select all"},{"id":279,"title":"Time/Date"}]}]}""")
    desktop.start("notepad", ["notepad.exe"])
    assert until(lambda: desktop.probe.client(NOTEPAD), 20), "notepad did not start"
    desktop.start_program()
    # Wine scales a move of notepad, which is not DPI-aware; where it lands is read back.
    desktop.probe.move(NOTEPAD, -1200, 150, 900, 600)
    return desktop.probe.client(NOTEPAD)


def test_notepad_is_on_the_monitor_left_of_the_primary_one(left):
    assert left[2] < 0, f"notepad's edit is at {left}"


class TestAMiddleClickThere:
    @pytest.fixture(scope="class")
    def popup(self, desktop, left):
        """Where the popup opened by a middle click in the middle of notepad's edit is, and
        where the pointer was."""
        assert desktop.hook_ready(NOTEPAD)
        px, py = (left[0] + left[2]) // 2, (left[1] + left[3]) // 2
        desktop.x.click(2, at=(x_of(px), py))
        at = until(desktop.probe.popup_window, 5)
        desktop.shot("e2e-dpi-left-popup")
        return at, (px, py)

    def test_at_144_dpi_on_the_left_monitor_it_opens_the_popup_at_the_pointer(self, popup):
        at, pointer = popup
        assert at and at[:2] == pointer, f"popup {at}, not at the pointer {pointer}"

    def test_and_its_time_date_makes_notepad_insert_the_time(self, desktop, popup):
        entry = until(lambda: desktop.entry(11), 5)
        assert entry, f"no Time/Date entry in {desktop.probe.popup()}"
        desktop.x.click(1, at=(x_of(entry.x), entry.y))
        assert until(lambda: desktop.text_has_time(NOTEPAD), 5)
