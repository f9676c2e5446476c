"""Registration by example, in the group's locale: a user with an empty data file catches
commands in notepad's own menu and registers the first at once as proposed, trims the caption's
name, edits an item's title, works the item commands, saves."""
import os
from dataclasses import dataclass

import pytest

from desktop import MAIN
from registration_steps import DIALOG, EDIT_DIALOG, SEPARATOR, Registration
from waits import must, until


@dataclass
class Walk:
    notepad: str
    time_title: str  # Time/Date's menu text
    wrap_title: str
    caption_selected: str  # the caption's proposal, selected once its row is chosen
    title_selected: str  # the title proposal's selected part, as registered
    time_row: str  # and as the list shows it, as a menu would
    wrap_row: str
    side: str  # the arrow that trims the caption's proposal
    steps: list  # what each step selects


WALKS = {
    "en": Walk("Untitled - Notepad", "&Time/Date\tF5", "&Wrap long lines", "Untitled ",
               "&Time/Date", "Time/Date", "Wrap long lines", "left", ["Untitled"]),
    "ja": Walk("(無題) - メモ帳", "日付と時刻(&T)\tF5", "長い行を折り返す(&W)", "",
               "日付と時刻", "日付と時刻", "長い行を折り返す", "right",
               ["(", "(無", "(無題", "(無題)"]),
}
PROGRAM = "notepad.exe"
WALK = WALKS[os.environ.get("E2E_LOCALE", "en")]


@pytest.fixture(scope="module")
def reg(suite, desktop):
    r = Registration(desktop)
    r.start(WALK.notepad)
    r.cx, r.cy = desktop.edit_centre(WALK.notepad)
    r.name = PROGRAM
    return r


def test_メニュー登録_opens_the_dialog(desktop, reg):
    reg.click_item("main", MAIN, 13)
    assert until(lambda: desktop.probe.window(DIALOG), 5)


def test_time_date_chosen_in_notepads_menu_is_caught_notepad_inserts_nothing(desktop, reg):
    reg.menu_command(WALK.notepad, 279)
    must(lambda: reg.whole_text("dialog", DIALOG, 11) == WALK.time_title, 5)
    text = desktop.probe.edit_text(WALK.notepad)
    assert text == "", f"notepad holds '{text}'"


def test_the_dialog_proposes_the_program_file_and_the_title_without_its_accelerator(reg):
    """The caption's leading part names the document (or nothing): the program file is the
    name that keeps matching notepad whatever file it opens."""
    app = reg.item_text("dialog", DIALOG, 10)
    title = reg.item_text("dialog", DIALOG, 11)
    assert (app, title) == (f"{PROGRAM}|{PROGRAM}", f"{WALK.title_selected}|{WALK.time_title}")


def test_the_dialog_is_in_front_with_the_focus_in_the_application_edit(desktop, reg):
    focus = desktop.probe.focus()
    desktop.shot(f"e2e-reg-caught-{desktop.suite.locale}")
    assert focus == f"10 {DIALOG}"


def test_中ボタン登録_at_once_registers_notepad_exe_and_shows_the_new_row(desktop, reg):
    """A real click on the button right after the catch, as a new user makes it."""
    reg.click_item("dialog", DIALOG, 12)
    must(lambda: reg.item_text("main", MAIN, 10) == reg.name, 5)
    assert (reg.item_text("main", MAIN, 10), reg.main_rows(11)) == \
        (reg.name, [WALK.time_row])
    assert desktop.box_closed(), desktop.box_text()


def test_the_captions_row_puts_the_caption_in_with_its_leading_part_selected(reg):
    reg.choose_name_row(0)
    assert until(lambda: reg.whole_text("dialog", DIALOG, 10) == WALK.notepad, 5)
    assert reg.selected_text("dialog", DIALOG, 10) == WALK.caption_selected


@pytest.mark.parametrize("expected", WALK.steps)
def test_an_arrow_step_selects(reg, expected):
    """The application name trimmed by whole characters with the arrow bar."""
    reg.arrow(14, WALK.side)
    assert until(lambda: reg.selected_text("dialog", DIALOG, 10) == expected, 5), \
        f"selected '{reg.selected_text('dialog', DIALOG, 10)}'"


def test_a_second_catch_proposes_the_registered_name_again(reg):
    reg.menu_command(WALK.notepad, 281)
    must(lambda: reg.whole_text("dialog", DIALOG, 11) == WALK.wrap_title, 5)
    assert reg.selected_text("dialog", DIALOG, 10) == reg.name


def test_右ボタン登録_puts_word_wrap_into_the_right_list(reg):
    reg.click_item("dialog", DIALOG, 13)
    must(lambda: reg.main_rows(12), 5)
    assert reg.main_rows(12) == [WALK.wrap_row]


def test_the_same_command_again_asks_to_replace_it(reg):
    """The same command again for the middle button: the replacement question."""
    reg.menu_command(WALK.notepad, 279)
    must(lambda: reg.whole_text("dialog", DIALOG, 11) == WALK.time_title, 5)
    reg.click_item("dialog", DIALOG, 12)
    assert reg.asks() == "重複する登録情報が存在しています．置き換えてよろしいですか"


def test_and_cancel_keeps_the_list_as_it_was(desktop, reg):
    desktop.box_answer(2)
    # Read once the main window answers again: None is no answer yet, not an empty list.
    assert until(lambda: reg.main_rows(11), 5) == [WALK.time_row]


def test_終了_closes_the_dialog(reg):
    reg.click_item("dialog", DIALOG, 1)
    assert until(lambda: reg.window_gone(DIALOG), 5)


def test_the_next_middle_click_shows_the_new_entry(desktop, reg):
    reg.px, reg.py = reg.cx + 100, reg.cy + 60
    desktop.x.click(2, at=(reg.px, reg.py))
    assert desktop.popup_shown()
    entries = desktop.entries()
    assert entries.splitlines()[0] == f"10 |{WALK.title_selected}", entries


def test_choosing_it_makes_notepad_insert_the_time(desktop, reg):
    desktop.choose_entry(10)
    assert until(lambda: desktop.text_has_time(WALK.notepad), 5)


def test_a_right_click_offers_the_right_list_and_word_wrap_toggles(desktop, reg):
    before = reg.menu_state(WALK.notepad, 281)
    desktop.x.click(3, at=(reg.px, reg.py))
    assert desktop.popup_shown()
    desktop.choose_entry(10)
    must(desktop.popup_closed, 5)
    assert until(lambda: reg.menu_state(WALK.notepad, 281) != before, 5)


def test_with_the_dialog_closed_notepads_own_menu_works_again(desktop, reg):
    before = desktop.probe.edit_text(WALK.notepad)
    reg.menu_command(WALK.notepad, 279)
    assert until(lambda: desktop.probe.edit_text(WALK.notepad) != before, 5)


def test_項目編集_opens_メニュー項目編集_with_the_application_and_the_title_selected(desktop, reg):
    """The item commands."""
    reg.click_row("main", MAIN, 11, 0)
    reg.click_item("main", MAIN, 16)
    # Shown, not merely there: the window exists before its controls do, and it is shown once
    # they hold the registration (a first run read both edits as absent).
    assert until(lambda: desktop.probe.visible(EDIT_DIALOG), 5), "the edit dialog opens"
    shown = (reg.item_text("dialog", EDIT_DIALOG, 10), reg.item_text("dialog", EDIT_DIALOG, 11))
    hint = reg.item_text("dialog", EDIT_DIALOG, 17)
    assert shown == (f"{reg.name}|{reg.name}", f"{WALK.title_selected}|{WALK.title_selected}")
    assert hint.startswith("タイトルを書き換えて"), hint


def type_at_the_titles_end(desktop, reg, text):
    """A click in the title edit, the caret to its end, the text typed: nothing selected."""
    assert reg.click_item("dialog", EDIT_DIALOG, 11)
    desktop.x.key("End")
    desktop.x.type(text)


def test_a_title_typed_anew_is_registered_whole_over_the_item(desktop, reg):
    type_at_the_titles_end(desktop, reg, " now")
    edited = WALK.title_selected + " now"
    assert until(lambda: reg.whole_text("dialog", EDIT_DIALOG, 11) == edited, 5)
    reg.click_item("dialog", EDIT_DIALOG, 12)
    assert reg.asks() == "重複する登録情報が存在しています．置き換えてよろしいですか"
    desktop.box_answer(1)
    assert until(lambda: reg.main_rows(11) == [WALK.time_row + " now"], 5), reg.main_rows(11)


def test_終了_asks_before_text_typed_since_is_thrown_away(desktop, reg):
    type_at_the_titles_end(desktop, reg, "!")
    assert until(lambda: reg.whole_text("dialog", EDIT_DIALOG, 11).endswith("!"), 5)
    reg.click_item("dialog", EDIT_DIALOG, 1)
    assert reg.asks() == "入力した内容はまだ登録されていません．終了してよろしいですか"
    desktop.box_answer(1)
    assert until(lambda: reg.window_gone(EDIT_DIALOG), 5)
    assert reg.main_rows(11) == [WALK.time_row + " now"]


def test_分離バー_inserts_a_separator_before_the_selected_row(reg):
    reg.click_row("main", MAIN, 11, 0)
    reg.click_item("main", MAIN, 18)
    must(lambda: len(reg.main_rows(11)) == 2, 5)
    assert reg.main_rows(11)[0] == SEPARATOR, reg.main_rows(11)


def test_項目削除_deletes_the_selected_row(reg):
    reg.click_row("main", MAIN, 11, 1)
    reg.click_item("main", MAIN, 14)
    must(lambda: len(reg.main_rows(11)) == 1, 5)
    assert reg.main_rows(11) == [SEPARATOR]


def test_データ保管_saves_what_the_main_window_shows(desktop, reg):
    reg.click_item("main", MAIN, 17)
    must(lambda: reg.dump_matches_window(desktop.app / "QUIKMN.DAT")[0], 5)
    same, why = reg.dump_matches_window(desktop.app / "QUIKMN.DAT")
    assert same, why


def test_全削除_asks_first(reg):
    reg.click_item("main", MAIN, 15)
    assert reg.asks() == f"{reg.name}\nアプリケーションの全登録データを削除してよろしいですか"


def test_cancel_keeps_the_application(desktop, reg):
    desktop.box_answer(2)
    assert reg.main_rows(10) == [reg.name]


def test_ok_removes_it_from_the_combobox_both_lists_empty(desktop, reg):
    reg.click_item("main", MAIN, 15)
    must(desktop.box_open, 5)
    desktop.box_answer(1)
    must(lambda: not any((reg.main_rows(10), reg.main_rows(11), reg.main_rows(12))), 5)
    rows = (reg.main_rows(10), reg.main_rows(11), reg.main_rows(12))
    desktop.shot(f"e2e-reg-main-{desktop.suite.locale}")
    assert rows == ([], [], [])
