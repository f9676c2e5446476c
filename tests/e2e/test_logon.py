"""The options dialog's "ログオン時に起動する" with real clicks: it writes the program's path in
quotes to the user's Run key, shows that when it opens again, and removes it; a Run value for a
copy elsewhere shows unchecked and is left alone by 終了."""
import pytest

from desktop import MAIN
from dialogs import OPTIONS, Dialogs
from waits import until

RUN_KEY = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"
START_AT_LOGON = 12
ELSEWHERE = '"D:\\Tools\\QUIKMN.EXE"'


@pytest.fixture(scope="module")
def logon(desktop):
    return Dialogs(desktop, "Untitled - Notepad", "Time/Date")


def run_value(desktop):
    """The data of the Run value QUIKMN, or None."""
    status, out = desktop.wine("reg", "query", RUN_KEY, "/v", "QUIKMN")
    for line in out.splitlines() if status == 0 else []:
        words = line.split(None, 2)
        if len(words) == 3 and words[0] == "QUIKMN" and words[1] == "REG_SZ":
            return words[2]
    return None


def checked(desktop):
    a = desktop.probe.ask("checked", OPTIONS, START_AT_LOGON)
    return a.text.strip() == "1" if a.ok else None


def closed_by(logon, id):
    logon.click(OPTIONS, id)
    return until(lambda: logon.gone(OPTIONS), 5)


def ours(desktop):
    return '"%s"' % desktop.winepath(desktop.app / "QUIKMN.EXE")


def test_without_a_run_value_the_check_box_opens_unchecked(logon):
    assert logon.open(MAIN, 19, OPTIONS)
    assert checked(logon.d) is False, f"the value is {run_value(logon.d)}"


def test_checked_and_終了_writes_the_programs_quoted_path_to_the_run_key(logon):
    logon.click(OPTIONS, START_AT_LOGON)
    assert until(lambda: checked(logon.d), 3), "the click checks the box"
    assert closed_by(logon, 1)
    assert run_value(logon.d) == ours(logon.d)


def test_opened_again_the_check_box_shows_it_checked(logon):
    assert logon.open(MAIN, 19, OPTIONS)
    assert checked(logon.d) is True


def test_unchecked_and_ｷｬﾝｾﾙ_keeps_the_value(logon):
    logon.click(OPTIONS, START_AT_LOGON)
    assert until(lambda: checked(logon.d) is False, 3), "the click unchecks the box"
    assert closed_by(logon, 2)
    assert run_value(logon.d) == ours(logon.d)


def test_unchecked_and_終了_removes_the_value(logon):
    assert logon.open(MAIN, 19, OPTIONS)
    logon.click(OPTIONS, START_AT_LOGON)
    assert until(lambda: checked(logon.d) is False, 3), "the click unchecks the box"
    assert closed_by(logon, 1)
    assert run_value(logon.d) is None


def test_a_run_value_for_a_copy_elsewhere_shows_unchecked_and_終了_leaves_it(logon):
    status, _ = logon.d.wine("reg", "add", RUN_KEY, "/v", "QUIKMN", "/t", "REG_SZ", "/d",
                             ELSEWHERE, "/f")
    assert status == 0
    assert logon.open(MAIN, 19, OPTIONS)
    assert checked(logon.d) is False
    assert closed_by(logon, 1)
    assert run_value(logon.d) == ELSEWHERE
