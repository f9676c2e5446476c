"""The session ends while the program runs: nothing is asked and nothing is written. This ends
every program of the prefix."""
import filecmp
import shutil

import pytest

from settings_file import ini, ini_text, set_ini, start_shown
from waits import must


@pytest.fixture(scope="module")
def session_ended(desktop, registered):
    """The other programs go first: a notepad holding changed text would hold the end of the
    session up."""
    desktop.end_server()
    set_ini(desktop, "[Option]", "MButEmulation=1")
    shutil.copy(ini(desktop), desktop.suite.work / "ini-before")
    start_shown(desktop)
    desktop.wine("wineboot", "--end-session", "--force", "--shutdown")
    must(desktop.program_ended, 10)
    yield
    ini(desktop).unlink(missing_ok=True)


def test_the_program_ends_with_the_session(desktop, session_ended):
    assert desktop.program_ended()


def test_and_writes_nothing_at_a_shutdown(desktop, session_ended):
    assert filecmp.cmp(ini(desktop), desktop.suite.work / "ini-before", shallow=False), \
        f"the settings file holds: {ini_text(desktop)}"
