"""The options dialog, the About dialog and the help viewer under Wine, with real clicks and
keys, in the group's locale."""
import os
import shutil

import pytest

from desktop import MAIN
from dialogs import ABOUT, OPTIONS, VIEWER, Dialogs
from waits import must, until

NOTEPADS = {"en": ("Untitled - Notepad", "Time/Date"), "ja": ("(無題) - メモ帳", "日付と時刻")}
MODES = ["代用機能なし", "Shift + 右ボタン", "Ctrl + 右ボタン"]
LOC = os.environ.get("E2E_LOCALE", "en")


@pytest.fixture(scope="module")
def oh(suite, desktop):
    shutil.copy(suite.bin / "QUIKMN.HLP", desktop.app)
    return Dialogs(desktop, *NOTEPADS[suite.locale])


def test_with_no_mode_chosen_shift_right_press_reaches_notepad(oh):
    """Mode 0 at the first start: Shift + right is the right button, and notepad opens its own
    context menu."""
    oh.back_to_notepad()
    oh.right_press("shift")
    ours = oh.ours()
    if oh.d.popup_open():
        oh.close_popup()
    assert not ours


def test_オプション_opens_the_options_dialog_with_its_texts(oh):
    assert oh.open(MAIN, 19, OPTIONS)
    has, why = oh.has_texts(OPTIONS, "中ボタン代用機能", "終了", "ｷｬﾝｾﾙ")
    assert has, why


def test_the_three_modes_in_order_the_first_chosen_at_the_first_start(oh):
    assert (oh.modes(), oh.selected()) == (MODES, 0)


def test_screenshot_of_the_options_dialog(oh):
    drawn, why = oh.snap(f"options-{LOC}", OPTIONS)
    assert drawn, why


def test_終了_closes_the_options_dialog(oh):
    oh.choose(1)
    oh.click(OPTIONS, 1)
    assert until(lambda: oh.gone(OPTIONS), 5)


def test_with_shift_右ボタン_chosen_shift_right_press_opens_the_middle_popup_at_once(oh):
    oh.back_to_notepad()
    oh.right_press("shift")
    ours, popup = oh.ours(), oh.d.probe.popup()
    oh.close_popup()
    assert ours, f"popup: {popup}"


def test_the_dialog_opens_on_the_mode_in_force(oh):
    assert oh.open(MAIN, 19, OPTIONS)
    assert oh.selected() == 1


def test_ｷｬﾝｾﾙ_after_choosing_ctrl_ctrl_right_press_is_no_middle_click(oh):
    oh.choose(2)
    oh.click(OPTIONS, 2)
    must(lambda: oh.gone(OPTIONS), 5)
    oh.back_to_notepad()
    oh.right_press("ctrl")
    ours = oh.ours()
    if oh.d.popup_open():
        oh.close_popup()  # notepad's own context menu
    assert not ours


def test_and_shift_right_press_still_is(oh):
    oh.right_press("shift")
    ours = oh.ours()
    oh.close_popup()
    assert ours


def test_ヘルプ_opens_the_about_dialog_with_its_texts(oh):
    assert oh.open(MAIN, 20, ABOUT)
    has, why = oh.has_texts(ABOUT, "ヘルプ", "終了", "(icon)", "クリメル", "Version 1.00",
                            "本ソフトウェアは無保証です", "詳しくはヘルプをご覧ください")
    assert has, why


def test_screenshot_of_the_about_dialog(oh):
    drawn, why = oh.snap(f"about-{LOC}", ABOUT)
    assert drawn, why


def test_escape_closes_the_about_dialog_without_help(oh):
    oh.d.x.key("Escape")
    must(lambda: oh.gone(ABOUT), 5)
    assert oh.gone(ABOUT) and oh.d.probe.window(VIEWER) is None


def test_its_ヘルプ_closes_the_about_dialog_and_opens_the_viewer(oh):
    assert oh.open(MAIN, 20, ABOUT)
    oh.click(ABOUT, 11)
    must(lambda: oh.shown(VIEWER), 5)
    assert until(lambda: oh.gone(ABOUT), 5)


def test_the_viewer_shows_the_index_of_quikmn_hlp(oh):
    assert oh.text(VIEWER, 10) == "クリメル ヘルプ目次"


# Where a line of the topic may end and the next begin, as the viewer wraps Japanese text.
PHRASE_ENDS = " \t、。，．」』）)！？"
PHRASE_STARTS = "「『（("


def test_the_viewer_wraps_the_text_between_phrases(oh):
    wraps = oh.d.probe.ask("wraps", VIEWER, 11).lines
    assert wraps, "the index is longer than a line"
    inside = [w for w in wraps if w[0] not in PHRASE_ENDS and w[-1] not in PHRASE_STARTS]
    assert not inside, f"lines broken inside a phrase at {inside} (of {len(wraps)} wraps)"


def test_screenshot_of_the_help_viewer(oh):
    drawn, why = oh.snap(f"help-{LOC}", VIEWER)
    assert drawn, why


def test_a_double_click_on_a_link_in_the_index_opens_its_topic(oh):
    link = next(row for row in oh.links() if row[3] == "中ボタン代用機能 (オプション)")
    oh.d.x.move(link[1], link[2])
    oh.d.x.double_click(1)
    assert until(lambda: oh.text(VIEWER, 10) == "中ボタン代用機能 (オプション)", 5), \
        f"title: {oh.text(VIEWER, 10)}"


def test_the_topic_names_the_modes_as_the_dialog_does(oh):
    assert any("Ctrl + 右ボタン" in t for t in oh.texts(VIEWER))


def test_戻る_goes_back_to_the_index(oh):
    oh.click(VIEWER, 14)
    assert until(lambda: oh.text(VIEWER, 10) == "クリメル ヘルプ目次", 5)


def test_closed_over_the_main_window_the_viewer_leaves_nothing_that_takes_the_next_click(oh):
    """Closed with 閉じる where it covers the main window's オプション button, 0.3 s before a
    click there: the click opens the options dialog (a hidden viewer would have taken it)."""
    button = oh.control(MAIN, 19)
    vl, vt, vr, vb = oh.d.probe.window(VIEWER)
    width, height = vr - vl, vb - vt
    # Over the button, the viewer's own buttons on the 1024 x 768 screen.
    left = max(0, min(button[2] - 20, 1024 - width))
    top = max(0, min(button[3] - 20, 768 - height))
    assert left < button[2] < left + width and top < button[3] < top + height, "room to cover"
    assert oh.d.probe.move(VIEWER, left, top, width, height)
    must(lambda: oh.d.probe.window(VIEWER)[:2] == (left, top), 5)
    close = oh.control(VIEWER, 2)
    # Active first: a click on the program's window after another's may be taken for its
    # activation only.
    title = oh.control(VIEWER, 10)
    oh.d.x.click(1, at=(title[2], title[3]))
    must(lambda: (oh.d.probe.focus() or "").endswith(VIEWER), 5)
    oh.d.x.sequence([1], "mousemove", close[2], close[3], "click", 1, "sleep", 0.3,
                    "mousemove", button[2], button[3], "click", 1)
    opened = until(lambda: oh.shown(OPTIONS), 5)
    gone = oh.gone(VIEWER)
    if opened:
        oh.click(OPTIONS, 2)
        must(lambda: oh.gone(OPTIONS), 5)
    assert (gone, opened) == (True, True)
    oh.help_index()  # open again: the program's close must close it


def test_closing_the_program_closes_the_viewer(oh):
    assert oh.exit()
    assert oh.gone(VIEWER)


def test_started_again_the_program_keeps_the_mode(oh):
    """The mode in the settings file."""
    oh.d.start_program()
    assert oh.open(MAIN, 19, OPTIONS)
    assert oh.selected() == 1


def test_and_shift_right_press_opens_the_middle_popup(oh):
    oh.click(OPTIONS, 2)
    must(lambda: oh.gone(OPTIONS), 5)
    assert oh.d.hook_ready(oh.notepad)
    oh.back_to_notepad()
    oh.right_press("shift")
    must(oh.d.popup_open, 5)
    ours, popup, focus = oh.ours(), oh.d.probe.popup(), oh.d.probe.focus()
    oh.close_popup()
    assert ours, f"popup: {popup}, active: {focus}"


def test_mode_7_in_the_settings_file_the_options_dialog_shows_no_choice(oh):
    assert oh.exit()
    ini = oh.d.app / "QUIKMN.INI"
    text = ini.read_bytes()
    ini.write_bytes(b"\n".join(b"MButEmulation=7\r" if line.startswith(b"MButEmulation=")
                               else line for line in text.split(b"\n")))
    oh.d.start_program()
    assert oh.d.hook_ready(oh.notepad)
    assert oh.open(MAIN, 19, OPTIONS)
    assert oh.selected() == -1


@pytest.fixture(scope="module")
def kept_by_終了(oh):
    oh.click(OPTIONS, 1)
    must(lambda: oh.gone(OPTIONS), 5)
    oh.back_to_notepad()


@pytest.mark.parametrize("key", ["none", "shift"])
def test_mode_7_kept_by_終了_the_right_button_stays_the_right_button(oh, kept_by_終了, key):
    oh.right_press(key)
    ours = oh.ours()
    if oh.d.popup_open():
        oh.close_popup()
    assert not ours


def test_and_the_settings_file_still_holds_7(oh):
    assert oh.exit()
    assert b"\nMButEmulation=7" in b"\n" + (oh.d.app / "QUIKMN.INI").read_bytes()


# Names with kana and kanji (trail bytes 0x5B and 0x5C among them), in CP932 as the program
# has always written them: whatever the system's code page, they read and come back the same.
NAMES = "ゲーム.exe;表示.exe"
MORE = NAMES + ";ソフト.exe"


def test_japanese_names_in_the_settings_file_show_in_the_options_dialog(oh):
    ini = oh.d.app / "QUIKMN.INI"
    kept = [line for line in ini.read_bytes().split(b"\r\n")
            if line and not line.startswith(b"ExcludePrograms=")]
    ini.write_bytes(b"\r\n".join(kept + [b"[Option]", b"ExcludePrograms=" + NAMES.encode("cp932"),
                                         b""]))
    oh.d.start_program()
    oh.d.hook_ready(oh.notepad)
    assert oh.open(MAIN, 19, OPTIONS)
    shown = oh.d.probe.item("dialog", OPTIONS, 13)
    assert shown and shown[2].endswith("|" + NAMES), shown


def test_and_a_japanese_name_added_there_is_written_in_cp932(oh):
    assert oh.d.probe.set_text("dialog", OPTIONS, 13, MORE)
    oh.click(OPTIONS, 1)
    assert until(lambda: oh.gone(OPTIONS), 5)
    assert oh.exit()
    text = (oh.d.app / "QUIKMN.INI").read_bytes()
    assert b"\r\nExcludePrograms=" + MORE.encode("cp932") + b"\r\n" in text, text
