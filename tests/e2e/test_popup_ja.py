"""The popup in the Japanese notepad; the settings file's placement and emulation cases follow
it in the same group."""
from conftest import JA_NOTEPAD
from waits import until


def test_notepads_japanese_caption_is_無題_メモ帳(desktop, registered):
    assert desktop.probe.client(JA_NOTEPAD)


def test_the_cp932_registration_matches_the_japanese_caption_and_shows_its_titles(
        desktop, registered):
    r = registered
    desktop.x.click(2, at=(r.px, r.py))
    assert desktop.popup_shown()
    desktop.shot("e2e-popup-ja")
    assert desktop.entries() == "10 |日付と時刻\n0 separator |\n12 checked |右端で折り返す"


def test_choosing_日付と時刻_makes_the_japanese_notepad_insert_the_time(desktop, registered):
    assert desktop.choose_entry(10)
    assert until(lambda: desktop.text_has_time(registered.caption), 5)
    desktop.shot("e2e-main-ja")
