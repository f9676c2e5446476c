"""The fixtures of an end-to-end group (one pytest run, one CTest test): a virtual display, a Wine
prefix with a copy of the program and the probe, and what the cases of the default locale's
groups start from (notepad with its registrations, the program hooked)."""
import sys

import pytest

from desktop import Desktop, Display, Suite
from waits import until


@pytest.fixture(scope="session")
def suite():
    return Suite()


@pytest.fixture(scope="session")
def display(suite):
    d = Display(suite)
    yield d
    d.end()


@pytest.fixture(scope="session")
def desktop(suite, display):
    """The group's prefix (named after its locale), its program folder and its probe."""
    if suite.locale == "ja":
        assert suite.ja_locale.joinpath("ja_JP.UTF-8").is_dir(), "no Japanese locale for Wine"
    d = Desktop(suite, display, suite.locale)
    yield d
    d.end()


@pytest.fixture(scope="session")
def note(request):
    """Prints a figure or a finding beside the cases' lines."""
    reporter = request.config.pluginmanager.get_plugin("terminalreporter")
    # Written past pytest's capture, which would keep a passing case's output to itself.
    capture = request.config.pluginmanager.get_plugin("capturemanager")

    def write(line):
        with capture.global_and_fixture_disabled():
            reporter.write_line(f"# {line}")
        sys.stdout.flush()

    return write


EN_NOTEPAD = "Untitled - Notepad"
EN_REGISTRATIONS = """{"apps":[{"name":"Untitled - Notepad","middle":[
  {"id":278,"title":"Select all"},{"separator":true},{"id":279,"title":"Time/Date"},
  {"id":281,"title":"Word wrap"},{"id":273,"title":"Cut"},{"id":274,"title":"Copy"}]}]}"""
JA_NOTEPAD = "(無題) - メモ帳"
JA_REGISTRATIONS = """{"apps":[{"name":"(無題) - メモ帳","middle":[
  {"id":279,"title":"日付と時刻"},{"separator":true},{"id":281,"title":"右端で折り返す"}]}]}"""


class Registered:
    """Notepad with its registrations and the program, hooked; (px, py) a point in notepad's
    edit area well away from the program's window (at the top left)."""

    def __init__(self, desktop, caption):
        self.caption = caption
        self.notepad = desktop.start("notepad", ["notepad.exe"])
        self.found = until(lambda: desktop.probe.client(caption), 30)
        assert self.found, (f"notepad '{caption}' did not start: its process "
                            f"{'runs' if self.notepad.poll() is None else 'ended'}, an "
                            f"'{EN_NOTEPAD}' {desktop.probe.window(EN_NOTEPAD) or 'is not there'}")
        self.place(desktop)

    def place(self, desktop):
        cx, cy = desktop.edit_centre(self.caption)
        self.cx, self.cy = cx, cy
        self.px, self.py = cx + 150, cy + 80


@pytest.fixture(scope="session")
def registered(suite, desktop):
    """The start of the groups that work in a registered notepad, in the group's locale. In
    the default locale notepad holds "PASTED" on the clipboard and an empty edit."""
    if suite.locale == "ja":
        desktop.write_data(JA_REGISTRATIONS)
        r = Registered(desktop, JA_NOTEPAD)
    else:
        desktop.write_data(EN_REGISTRATIONS)
        r = Registered(desktop, EN_NOTEPAD)
        # Something on the clipboard: a middle click that reaches notepad pastes it.
        desktop.put_on_clipboard(r.caption, (r.cx, r.cy))
    desktop.start_program()
    assert desktop.hook_ready(r.caption), "the hook does not run in notepad"
    return r
