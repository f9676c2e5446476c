"""The main window as a user works it, in the group's locale: the combobox and the two lists,
and reordering a list by dragging a row. Real X input on the program's window; its controls
read from outside by the probe, the pointer and the icon from the X server."""
import json
import subprocess

import pytest

from desktop import HERE, MAIN
from waits import must, until

REGISTRATIONS = """{"apps":[
 {"name":"Untitled - Notepad",
  "middle":[{"id":278,"title":"Select all"},{"separator":true},{"id":279,"title":"Time/Date"},
            {"id":281,"title":"Word wrap"}],
  "right":[{"id":273,"title":"Cut"},{"id":274,"title":"Copy"}]},
 {"name":"(無題) - メモ帳",
  "middle":[{"id":279,"title":"日付と時刻"},{"separator":true},{"id":281,"title":"右端で折り返す"},
            {"id":278,"title":"すべて選択"}],
  "right":[{"id":273,"title":"切り取り"},{"id":274,"title":"コピー"}]},
 {"name":"アプリ","middle":[{"id":1,"title":"x"}]},
 {"name":"abc","middle":[{"id":1,"title":"x"}]},
 {"name":"電卓","middle":[{"id":1,"title":"x"}]},
 {"name":"ｱﾌﾟﾘ","middle":[{"id":1,"title":"x"}]},
 {"name":"ABC","middle":[{"id":1,"title":"x"}]},
 {"name":"ａｂｃ","middle":[{"id":1,"title":"x"}]}]}"""
# Wine's own collation, as its sorted combobox puts them one by one: punctuation first, letters
# without regard to case, then the full-width ones, kana before kanji; not the store's byte
# order. "abc" and "ABC" are equal to it: they come in the store's, which is by bytes.
SORTED = ["(無題) - メモ帳", "ABC", "abc", "ａｂｃ", "Untitled - Notepad", "アプリ", "ｱﾌﾟﾘ", "電卓"]
SEPARATOR = "-----------------------------"
# Per locale: notepad's caption, the middle rows, the right rows, the middle rows after
# dragging row 0 onto row 2.
LOCALES = {
    "en": ("Untitled - Notepad", ["Select all", SEPARATOR, "Time/Date", "Word wrap"],
           ["Cut", "Copy"], [SEPARATOR, "Time/Date", "Select all", "Word wrap"]),
    "ja": ("(無題) - メモ帳", ["日付と時刻", SEPARATOR, "右端で折り返す", "すべて選択"],
           ["切り取り", "コピー"], [SEPARATOR, "右端で折り返す", "日付と時刻", "すべて選択"]),
}


class Lists:
    def __init__(self, desktop, locale):
        self.d = desktop
        self.tag = locale
        self.notepad, self.middle, self.right, self.dragged = LOCALES[locale]
        self.xpixels = str(desktop.suite.shared / "xpixels")

    def rows(self, id):
        got = self.d.probe.list_rows(MAIN, id)
        return [r[3] for r in got[1]] if got else None

    def selection(self, id):
        got = self.d.probe.list_rows(MAIN, id)
        return got[0] if got else None

    def row_centre(self, id, row):
        got = self.d.probe.list_rows(MAIN, id)
        return next((r[1], r[2]) for r in got[1] if r[0] == row)

    def centre(self, id):
        l, t, r, b = self.d.probe.control_rect(MAIN, id)
        return (l + r) // 2, (t + b) // 2

    def combo(self):
        return self.d.probe.combo(MAIN, 10)

    def pixels(self, *args):
        done = subprocess.run([self.xpixels] + list(args), env=self.d.x.env,
                              capture_output=True, text=True)
        return done.stdout if done.returncode == 0 else ""

    def no_drop_shown(self):
        shown = self.pixels("cursor").splitlines()[1:]
        return shown == (HERE / "../../res/nodrop.txt").read_text().splitlines()

    def sizing_shown(self):
        """The north-south sizing cursor by its hot spot in the middle of its image (the
        arrow's is at the top left), whatever its size: 24 x 24 from a cursor theme, 9 x 15
        from the X server's own font where no theme is installed."""
        head = self.pixels("cursor").splitlines()[:1]
        if not head:
            return False
        width, height, x, y = map(int, head[0].split()[:4])
        return x >= 3 and abs(2 * x - width) <= 2 and abs(2 * y - height) <= 2

    def icon_shown(self):
        icon = (HERE / "../../res/icon.txt").read_text().splitlines()
        return any(self.pixels("icon", w).splitlines() == icon for w in self.d.x.search(MAIN))

    def dumped_middle(self):
        """The middle list of the registration in the data file, a row per item as the list
        shows it."""
        data = json.loads(self.d.suite.dump(self.d.app / "QUIKMN.DAT") or '{"apps":[]}')
        app = next((a for a in data["apps"] if a["name"] == self.notepad), {"middle": []})
        return [i.get("title", SEPARATOR) for i in app["middle"]]


@pytest.fixture(scope="module")
def lists(suite, desktop):
    lists = Lists(desktop, suite.locale)
    desktop.start("notepad-lists", ["notepad.exe"])
    assert until(lambda: desktop.probe.client(lists.notepad), 30), "notepad did not start"
    desktop.write_data(REGISTRATIONS)
    (desktop.app / "QUIKMN.BAK").unlink(missing_ok=True)
    desktop.start_program()
    assert desktop.hook_ready(lists.notepad)
    # Without a window manager nothing raises the program's window when it starts after
    # notepad.
    for w in desktop.x.search(MAIN):
        desktop.x.xdotool("windowraise", w)
    yield lists
    assert desktop.quit_program()


def test_the_window_gives_the_taskbar_and_the_task_switcher_icon_2(lists):
    assert until(lists.icon_shown, 5)


def test_the_combobox_lists_the_registrations_in_its_own_sorted_order(lists):
    entries = [e[3] for e in lists.combo()[3]]
    assert entries == SORTED


def test_and_with_none_chosen_before_the_first_is_shown(lists):
    """No settings file names the application chosen last: the combobox's first entry."""
    assert lists.combo()[0] == 0
    assert lists.rows(11) == LOCALES["ja"][1] and lists.rows(12) == LOCALES["ja"][2]


def test_choosing_notepad_fills_the_middle_list_in_array_order_with_the_separator_row(
        desktop, lists):
    desktop.x.click(1, at=lists.centre(10))
    must(lambda: lists.combo()[1], 5)
    desktop.shot(f"main-lists-dropdown-{lists.tag}")
    entry = next((e[1], e[2]) for e in lists.combo()[3] if e[3] == lists.notepad)
    desktop.x.click(1, at=entry)
    must(lambda: lists.rows(11), 5)
    desktop.shot(f"main-lists-{lists.tag}")
    assert lists.rows(11) == lists.middle


def test_and_the_right_list(lists):
    assert lists.rows(12) == lists.right


def test_selecting_a_right_list_row_clears_the_middle_lists_selection(desktop, lists):
    desktop.x.click(1, at=lists.row_centre(11, 2))
    must(lambda: lists.selection(11) == 2, 5)
    desktop.x.click(1, at=lists.row_centre(12, 0))
    assert until(lambda: (lists.selection(11), lists.selection(12)) == (-1, 0), 5), \
        f"middle {lists.selection(11)}, right {lists.selection(12)}"


def test_and_a_middle_list_row_the_right_lists(desktop, lists):
    desktop.x.click(1, at=lists.row_centre(11, 0))
    assert until(lambda: (lists.selection(11), lists.selection(12)) == (0, -1), 5), \
        f"middle {lists.selection(11)}, right {lists.selection(12)}"


def test_while_dragging_inside_the_list_the_pointer_is_the_sizing_cursor(desktop, lists):
    """Press on row 0, move down through row 1 to row 2; the selection follows the pointer."""
    r0, r1, r2 = (lists.row_centre(11, i) for i in range(3))
    desktop.x.move(*r0)
    desktop.x.down(1)
    desktop.x.move(*r1)
    must(lambda: lists.selection(11) == 1, 2)
    desktop.x.move(*r2)
    must(lambda: lists.selection(11) == 2, 2)
    desktop.shot(f"main-lists-drag-{lists.tag}")  # with the mark below row 2
    assert until(lists.sizing_shown, 2)


def test_dragging_row_0_onto_row_2_with_the_mouse_puts_it_after_that_row(desktop, lists):
    desktop.x.up(1)
    assert until(lambda: lists.rows(11) == lists.dragged, 5), f"rows: {lists.rows(11)}"


def test_dragged_out_of_the_list_the_pointer_shows_the_no_drop_cursor(desktop, lists):
    """Out of the list (below it, above the buttons)."""
    l, t, r, b = desktop.probe.control_rect(MAIN, 11)
    r1, r2 = lists.row_centre(11, 1), lists.row_centre(11, 2)
    desktop.x.move(*r1)
    desktop.x.down(1)
    desktop.x.move(*r2)
    must(lambda: lists.selection(11) == 2, 2)
    desktop.x.move((l + r) // 2, b + 5)
    shown = until(lists.no_drop_shown, 2)
    desktop.shot(f"main-lists-no-drop-{lists.tag}")
    assert shown, f"the pointer was {lists.pixels('cursor').splitlines()[:1]}"


def test_released_out_there_nothing_moves(desktop, lists):
    desktop.x.up(1)
    # The release is taken once the no-drop cursor goes.
    must(lambda: not lists.no_drop_shown(), 5)
    assert lists.rows(11) == lists.dragged


def test_and_the_no_drop_cursor_is_gone(lists):
    assert not lists.no_drop_shown()


def test_データ保管_saves_the_new_order_quikmn_dat_dump(desktop, lists):
    desktop.x.click(1, at=lists.centre(17))
    must((desktop.app / "QUIKMN.BAK").exists, 5)
    assert until(lambda: lists.dumped_middle() == lists.dragged, 5), \
        f"dump: {lists.dumped_middle()}"


def test_the_popup_in_notepad_shows_the_new_order(desktop, lists):
    l, t, r, b = desktop.probe.client(lists.notepad)
    desktop.x.click(2, at=(r - 100, b - 80))
    assert desktop.popup_shown()
    texts = [e.text for e in desktop.probe.popup()[1]]
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    assert texts == ["" if t == SEPARATOR else t for t in lists.dragged]
