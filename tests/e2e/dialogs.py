"""The program's own dialogs and its help viewer as a user works them, with notepad beside the
program's window and an item registered for it."""
import subprocess

from desktop import HERE, MAIN
from settings_file import free_point
from waits import must, until

OPTIONS = "オプション設定"
ABOUT = "クリメルについて"
VIEWER = "クリメル ヘルプ"


class Dialogs:
    def __init__(self, desktop, notepad, title):
        """A prefix with notepad beside the program's window, not over it (both are clicked in
        turn), and the program with TITLE registered for notepad, hooked; (px, py) a point in
        notepad."""
        self.d = desktop
        self.notepad = notepad
        self.title = title
        d = desktop
        d.wine("regedit", "/S", d.winepath(HERE / "notepad-aside.reg"))
        d.write_data('{"apps":[{"name":"%s","middle":[{"id":279,"title":"%s"}]}]}'
                     % (notepad, title))
        d.start("oh-notepad", ["notepad.exe"])
        assert until(lambda: d.probe.client(notepad), 30), f"notepad '{notepad}' starts"
        d.start_program()
        assert d.hook_ready(notepad)
        point = free_point(d, notepad)
        assert point, f"notepad is covered by the program's window {d.probe.window(MAIN)}"
        self.px, self.py = point

    def control(self, caption, id):
        return next((c for c in self.d.probe.dialog(caption) or [] if c[0] == id), None)

    def click(self, caption, id):
        """A real click on the control."""
        c = self.control(caption, id)
        if c:
            self.d.x.click(1, at=(c[2], c[3]))
        return bool(c)

    def shown(self, caption):
        """Shown, not only made: a dialog exists hidden while it is being initialised."""
        return self.d.probe.visible(caption)

    def gone(self, caption):
        return not self.shown(caption)

    def open(self, caption, id, dialog):
        """Clicks the button and waits for the dialog. When notepad was the active window, Wine
        without a window manager takes the first click on the program's window for its
        activation only; like a person, the test then clicks once more."""
        self.click(caption, id)
        if until(lambda: self.shown(dialog), 2):
            return True
        self.click(caption, id)
        return bool(until(lambda: self.shown(dialog), 5))

    def text(self, caption, id):
        """The first line of the control's text."""
        c = self.control(caption, id)
        return c[5].split("\n")[0] if c else None

    def texts(self, caption):
        return [line for c in self.d.probe.dialog(caption) or [] for line in c[5].split("\n")]

    def has_texts(self, caption, *texts):
        shown = self.texts(caption)
        missing = [t for t in texts if t not in shown]
        return not missing, f"{missing} not among: {'/'.join(shown)}"

    # The options dialog's combobox.
    def modes(self):
        return [e[3] for e in self.d.probe.combo(OPTIONS, 11)[3]]

    def selected(self):
        return self.d.probe.combo(OPTIONS, 11)[0]

    def dropped(self):
        c = self.d.probe.combo(OPTIONS, 11)
        return bool(c and c[1])

    def choose(self, row):
        """Drops the combobox down and clicks the row."""
        if not (self.click(OPTIONS, 11) and until(self.dropped, 5)):
            return False
        entry = next(e for e in self.d.probe.combo(OPTIONS, 11)[3] if e[0] == row)
        self.d.x.click(1, at=(entry[1], entry[2]))
        return bool(until(lambda: not self.dropped(), 5))

    def links(self):
        return self.d.probe.list_rows(VIEWER, 12)[1]

    def snap(self, name, caption):
        """The screen, and the window's inside cut out of it; something is drawn there."""
        self.d.shot(name)
        inside = self.d.probe.inside(caption)
        if not inside:
            return False, f"no window {caption}"
        l, t, r, b = inside
        out = self.d.suite.out
        subprocess.run(["convert", str(out / f"{name}.png"), "-crop", f"{r - l}x{b - t}+{l}+{t}",
                        "+repage", str(out / f"{name}-window.png")], stderr=subprocess.DEVNULL)
        colours = subprocess.run(["identify", "-format", "%k", str(out / f"{name}-window.png")],
                                 capture_output=True, text=True).stdout
        return int(colours or 0) >= 4, f"nothing drawn in {out / f'{name}-window.png'}"

    def right_press(self, key):
        """A real right click at the test point with KEY held (none, shift or ctrl), then the
        popup it opens, with its entries readable."""
        self.d.x.move(self.px, self.py)
        if key == "none":
            self.d.x.click(3)
        else:
            self.d.x.key_click(key, 3, then=self.d.popup_open)
        must(self.d.popup_open, 2)
        assert self.d.popup_shown()

    def ours(self):
        p = self.d.probe.popup()
        return bool(p) and any(e.text.startswith(self.title) for e in p[1])

    def close_popup(self):
        """A click on the bare screen closes a popup; an Escape could reach a dialog opened
        next."""
        self.d.x.click(1, at=(1010, 750))
        must(self.d.popup_closed, 5)

    def back_to_notepad(self):
        """The user goes back to notepad after a dialog of the program: a plain right click
        there opens its own context menu (no right-button items are registered), which a click
        on the bare screen closes. (Under Wine, notepad's mouse messages carry the Shift and
        Ctrl held only once it is the active window again; without a window manager a left
        click on it does not make it that, its menu does.) A dialog just closed hands the
        activation back to the main window only when Wine stops waiting for a window manager
        to see it go, some 2 s later; that comes first, else it takes notepad's activation
        away again."""
        must(lambda: self.active() in (MAIN, self.notepad), 5)
        self.d.x.click(3, at=(self.px, self.py))
        must(self.d.popup_open, 3)
        self.close_popup()
        must(lambda: self.active() == self.notepad, 3)

    def active(self):
        """The caption of the active window."""
        return (self.d.probe.focus() or "").split(" ", 1)[-1]

    def exit(self):
        """The main window's exit button; the program ends."""
        self.click(MAIN, 1)
        return until(self.d.program_ended, 10)

    def help_index(self):
        """Opens the index through the About dialog."""
        assert self.open(MAIN, 20, ABOUT)
        self.click(ABOUT, 11)
        must(lambda: self.gone(ABOUT), 5)
        must(lambda: self.shown(VIEWER), 5)
