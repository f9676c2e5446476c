"""A data file that does not read, at a start under Wine: kept aside under a name that says so,
the user told where, the backup's registrations put back; the next save touches neither."""
import pytest

from desktop import MAIN
from waits import must, until

BAD = b"not a data file"
KEPT = "QUIKMN.DAT.unreadable"
TOLD = ("データファイルの読み込みでエラーが発生しました\n"
        f"読み込めなかったデータファイルは、プログラムと同じフォルダーに {KEPT} という名前で残しました")
RECOVERED = "データファイルがなかったため、バックアップファイルから復元しました"


@pytest.fixture(scope="module")
def bad_start(desktop, registered):
    """The program ended, its data file spoilt with a good backup beside it, started again."""
    if not desktop.program_ended():
        assert desktop.quit_program()
    good = (desktop.app / "QUIKMN.DAT").read_bytes()
    (desktop.app / "QUIKMN.BAK").write_bytes(good)
    (desktop.app / "QUIKMN.DAT").write_bytes(BAD)
    desktop.program = desktop.start("quikmn-bad-data", ["QUIKMN.EXE"])
    must(desktop.box_open, 15)
    yield good
    if not desktop.program_ended():
        desktop.quit_program()


def test_the_start_says_the_data_file_did_not_read_and_where_it_is_kept(desktop, bad_start):
    text = desktop.box_text()
    desktop.shot("e2e-unreadable-data")
    assert text == TOLD


def test_the_unreadable_file_is_kept_under_that_name(desktop, bad_start):
    assert (desktop.app / KEPT).read_bytes() == BAD
    assert desktop.box_answer(1)


def test_then_the_backup_is_put_back_and_said_so(desktop, bad_start):
    must(desktop.box_open, 5)
    assert desktop.box_text() == RECOVERED
    assert desktop.box_answer(1)
    must(lambda: desktop.probe.window(MAIN), 15)
    assert (desktop.app / "QUIKMN.DAT").read_bytes() == bad_start


def test_the_main_window_shows_the_backups_registrations(desktop, registered, bad_start):
    assert until(lambda: desktop.probe.combo(MAIN, 10), 5)[2] == registered.caption
