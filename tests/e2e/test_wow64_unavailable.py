"""Copies of the program whose 32-bit side cannot run, beside the 64-bit notepad: a box says so
once the window is up, the program goes on, and the 64-bit notepad gets its popup."""
import shutil

import pytest

from desktop import MAIN, PROGRAM_FILES
from waits import must, stays, until

NARROW_TEXT = ("32ビット用のQUIKMN32.EXEまたはQUIKHK32.DLLが動作しません．"
               "32ビットのアプリケーションではポップアップメニューは使えません")


def removed(f):
    f.unlink()


def emptied(f):
    f.write_bytes(b"")


# (folder, what, file broken, how): with a DLL that does not load, the companion ends as
# soon as it starts: it is started again a few times, no more.
BROKEN = [("no-companion", "without QUIKMN32.EXE", "QUIKMN32.EXE", removed),
          ("no-hook32", "without QUIKHK32.DLL", "QUIKHK32.DLL", removed),
          ("bad-hook32", "with a QUIKHK32.DLL that does not load", "QUIKHK32.DLL", emptied)]


@pytest.fixture(scope="module")
def closed_first(desktop, registered):
    assert desktop.quit_program()
    return registered


@pytest.fixture(scope="module", params=BROKEN, ids=[b[0] for b in BROKEN])
def broken(request, desktop, closed_first, note):
    name, what, file, breaks = request.param
    folder = desktop.suite.work / name
    folder.mkdir()
    for f in PROGRAM_FILES + ["QUIKMN.DAT"]:
        shutil.copy(desktop.app / f, folder)
    breaks(folder / file)
    desktop.program = desktop.start(name, ["QUIKMN.EXE"], cwd=folder)
    # The companions seen while it starts, a look every 50 ms for 4 s.
    seen = set()
    stays(lambda: seen.update(desktop.companions(folder)) or True, 4)
    note(f"{what}: {len(seen)} companion processes seen")
    must(lambda: desktop.probe.window(MAIN), 15)
    must(desktop.box_open, 10)
    yield folder, name
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    assert desktop.quit_program()


def test_a_box_says_the_32_bit_side_cannot_run(desktop, broken):
    text = desktop.box_text()
    desktop.shot(f"e2e-{broken[1]}")
    assert text == NARROW_TEXT


def test_its_ok_button_closes_it(desktop, broken):
    assert desktop.box_answer(1)


def test_no_companion_is_left_running_and_the_box_comes_once(desktop, broken):
    folder = broken[0]
    quiet = stays(lambda: not desktop.companions(folder) and desktop.box_closed(), 1)
    assert quiet, f"running: {desktop.companions(folder)}, box: '{desktop.box_text()}'"


def test_the_64_bit_notepad_still_gets_its_popup(desktop, closed_first, broken):
    r = closed_first
    assert desktop.hook_ready(r.caption)
    desktop.x.click(2, at=(r.px, r.py))
    opened = until(desktop.popup_open, 5)
    desktop.shot(f"e2e-{broken[1]}-popup")
    assert opened, f"notepad holds '{desktop.probe.edit_text(r.caption)}'"
