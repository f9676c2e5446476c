"""What a user does to register a command by example, with real X input: the main window's
buttons and lists, the registration dialog, an application's own menu; read from outside."""
import json

from desktop import MAIN
from waits import must, until

DIALOG = "メニュー項目登録"
EDIT_DIALOG = "メニュー項目編集"
SEPARATOR = "-----------------------------"


def shown_title(title):
    """A title as the lists show it, as a menu would: no mnemonic "&", "&&" one "&", a tab a
    space."""
    return title.replace("&&", "\0").replace("&", "").replace("\0", "&").replace("\t", " ")


class Registration:
    def __init__(self, desktop):
        self.d = desktop

    def item_text(self, kind, caption, id):
        """The control's text; for an edit "selected|whole"."""
        got = self.d.probe.item(kind, caption, id)
        return got[2] if got else None

    def whole_text(self, kind, caption, id):
        text = self.item_text(kind, caption, id)
        return text.split("|", 1)[-1] if text is not None else None

    def selected_text(self, kind, caption, id):
        text = self.item_text(kind, caption, id)
        return text.split("|", 1)[0] if text is not None else None

    def rows(self, kind, caption, id):
        return self.d.probe.rows(kind, caption, id)

    def main_rows(self, id):
        return self.rows("main", MAIN, id)

    def menu_state(self, caption, id):
        return (self.d.probe.menu_states(caption) or {}).get(id)

    def click_item(self, kind, caption, id):
        got = until(lambda: self.d.probe.item(kind, caption, id), 5)
        if not got:
            return False
        l, t, r, b = got[0]
        self.d.x.click(1, at=((l + r) // 2, (t + b) // 2))
        return True

    def click_row(self, kind, caption, id, row):
        # A busy program answers the row's place late; a click without one lands anywhere.
        at = until(lambda: self.d.probe.row(kind, caption, id, row), 5)
        assert at, f"row {row} of list {id} in {caption!r} has a place to click"
        self.d.x.click(1, at=at)

    def arrow(self, id, side):
        """One click on an arrow of the dialog's arrow bar ID."""
        got = until(lambda: self.d.probe.item("dialog", DIALOG, id), 5)
        l, t, r, b = got[0]
        self.d.x.click(1, at=(l + 4 if side == "left" else r - 4, (t + b) // 2))

    def clear_of(self, width, height, *captions):
        """The top-left corner of a WIDTH x HEIGHT place on the 1024 x 768 screen that none of
        these windows covers, wherever they opened; None if there is none."""
        taken = [self.d.probe.window(c) for c in captions]
        for y in range(0, 768 - height + 1, 16):
            for x in range(0, 1024 - width + 1, 16):
                if all(x + width <= l or x >= r or y + height <= t or y >= b
                       for l, t, r, b in filter(None, taken)):
                    return x, y
        return None

    def choose_name_row(self, row):
        """The registration dialog's name proposals dropped down, and row ROW clicked."""
        assert self.click_item("dialog", DIALOG, 16)
        assert until(lambda: self.d.probe.combo(DIALOG, 16)[1], 5), "the proposals drop down"
        entry = next(e for e in self.d.probe.combo(DIALOG, 16)[3] if e[0] == row)
        self.d.x.click(1, at=(entry[1], entry[2]))
        assert until(lambda: not self.d.probe.combo(DIALOG, 16)[1], 5)

    def window_gone(self, caption):
        return self.d.probe.window(caption) is None

    def caught(self, caption):
        """The dialog shows a caught command: its application edit holds this caption."""
        return self.whole_text("dialog", DIALOG, 10) == caption

    def menu_command(self, caption, id):
        """A click on the window's menu bar opens its first drop-down; the pointer moves along
        the bar until the drop-down holding the command is open, and the command is clicked,
        all with the mouse."""
        x, y = self.d.probe.menubar(caption)
        self.d.x.click(1, at=(x + 8, y))
        if not until(self.d.popup_open, 5):
            return False
        for step in range(8, 300, 10):
            if until(lambda: self.d.entry(id), 0.15):
                break
            self.d.x.move(x + step, y)
        entry = self.d.entry(id)
        if not entry:
            return False
        self.d.x.click(1, at=(entry.x, entry.y))
        return bool(until(self.d.popup_closed, 5))

    def asks(self):
        """The text of the box that opens."""
        must(self.d.box_open, 5)
        return self.d.box_text()

    def dump_matches_window(self, data_file):
        """Names and rows of the data file as the main window shows them."""
        out = self.d.suite.dump(data_file)
        if out is None:
            return False, "no dump"
        apps = json.loads(out)["apps"]
        names = [a["name"] for a in apps]
        if names != self.main_rows(10):
            return False, f"names: {names}"
        shown = self.item_text("main", MAIN, 10)
        app = next((a for a in apps if a["name"] == shown), None)
        if app is None:
            return False, f"no {shown}"
        for key, id in (("middle", 11), ("right", 12)):
            if [shown_title(i.get("title", SEPARATOR)) for i in app[key]] != self.main_rows(id):
                return False, f"{key} differs: {app}"
        return True, ""

    def start(self, caption):
        """Notepad on the right and the program with an empty data file, hooked."""
        self.d.write_data('{"apps":[]}')
        self.d.start("reg-notepad", ["notepad.exe"])
        assert until(lambda: self.d.probe.client(caption), 30), f"notepad '{caption}' starts"
        self.d.probe.move(caption, 500, 0, 520, 400)
        self.d.start_program()
        assert self.d.hook_ready(caption)
