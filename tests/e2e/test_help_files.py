"""Help files the viewer cannot show whole, in the default locale."""
import shutil
import time

import pytest

from dialogs import VIEWER, Dialogs
from waits import must, until


@pytest.fixture(scope="module")
def oh(suite, desktop):
    shutil.copy(suite.bin / "QUIKMN.HLP", desktop.app)
    d = Dialogs(desktop, "Untitled - Notepad", "Time/Date")
    yield d
    assert d.exit()


@pytest.fixture(scope="module")
def hlp(suite, oh):
    return oh.d.app / "QUIKMN.HLP"


def title(oh):
    return oh.text(VIEWER, 10)


def test_no_help_file_the_viewer_says_so(oh, hlp):
    hlp.unlink()
    oh.help_index()
    must(lambda: title(oh), 5)
    assert title(oh) == "ヘルプファイルが見つかりません"


def test_an_empty_help_file_the_viewer_says_so(oh, hlp):
    hlp.write_bytes(b"")
    oh.help_index()
    assert until(lambda: title(oh) == "ヘルプファイルにトピックがありません", 5), title(oh)


def test_a_help_file_cut_inside_a_double_byte_character_shows_what_it_holds(oh, hlp):
    """Cut inside the last character of the index title: what comes before it is shown."""
    hlp.write_bytes(b"@index \x83\x4e\x83\x8a\x83")
    oh.help_index()
    assert until(lambda: title(oh) == "クリ", 5), title(oh)


def test_a_10_mb_help_file_the_viewer_shows_its_index_and_says_it_shows_only_the_beginning(
        suite, oh, hlp, note):
    """10 MB: the beginning is shown with a note, at once."""
    filler = (b"x" * 100 + b"\n") * 100000
    hlp.write_bytes((suite.bin / "QUIKMN.HLP").read_bytes() + filler)
    t0 = time.monotonic()
    oh.help_index()
    must(lambda: title(oh) == "クリメル ヘルプ目次", 10)
    note(f"a 10 MB help file: About, ヘルプ and the index shown in "
         f"{(time.monotonic() - t0) * 1000:.0f} ms (clicks and probes included)")
    assert any("ヘルプファイルが大きすぎるため" in t for t in oh.texts(VIEWER))
