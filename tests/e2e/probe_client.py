"""The client of e2e-probe.exe serve: one Wine process per group that answers a JSON line per
request, so that a look is one round trip and not a Wine process started."""
import json
import re
import queue
import subprocess
import sys
import threading
from dataclasses import dataclass, field


class ProbeError(RuntimeError):
    pass


@dataclass
class Answer:
    status: int
    out: str

    @property
    def ok(self):
        return self.status == 0

    @property
    def lines(self):
        return self.out.splitlines()

    @property
    def text(self):
        return self.out.rstrip("\n")


@dataclass
class Entry:
    """An entry of the open popup: identifier, screen centre, states, text."""
    id: int
    x: int
    y: int
    states: list = field(default_factory=list)
    text: str = ""

    def shown(self):
        """ "ID STATES |TEXT" with the states the menu has, not the pointer's highlight."""
        states = [s for s in self.states if s != "highlighted"]
        if "separator" in states:
            states = ["separator"]
        return f"{self.id} {''.join(s + ' ' for s in states)}|{self.text}"


class Probe:
    ANSWER_WITHIN = 30  # s; a probe that takes longer is stuck, and is ended

    def __init__(self, command, env, cwd, log):
        self._command = command
        self._env = env
        self._cwd = cwd
        self._log = log
        self._process = None
        self.pids = []

    def _start(self):
        self._process = subprocess.Popen(
            self._command + ["serve"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=self._log, env=self._env, cwd=self._cwd)
        self.pids.append(self._process.pid)
        self._answers = queue.Queue()
        threading.Thread(target=self._read, args=(self._process, self._answers),
                         daemon=True).start()

    @staticmethod
    def _read(process, answers):
        for line in process.stdout:
            answers.put(line)
        answers.put(None)

    def ask(self, *words):
        if self._process is not None and self._process.poll() is not None:
            # Ended from outside (the session's end, the server killed): a new one.
            print(f"# the probe had ended (status {self._process.returncode}); started again",
                  file=sys.stderr)
            self._process = None
        if self._process is None:
            self._start()
        request = json.dumps([str(w) for w in words]) + "\n"
        try:
            self._send(request)
            line = self._answers.get(timeout=self.ANSWER_WITHIN)
        except (BrokenPipeError, queue.Empty) as e:
            self.end()
            raise ProbeError(f"probe {words}: no answer ({e!r})") from e
        if line is None:
            self._process.wait()
            raise ProbeError(f"probe {words}: ended (status {self._process.returncode})")
        answer = json.loads(line.decode("utf-8"))
        return Answer(answer["status"], answer["out"])

    def _send(self, request):
        """A probe that ended before it read the request never saw it: a new one gets it, once
        (under a heavy load a Wine process can end as it starts)."""
        for attempt in range(2):
            try:
                self._process.stdin.write(request.encode("ascii"))
                self._process.stdin.flush()
                return
            except BrokenPipeError:
                if attempt == 1:
                    raise
                status = self._process.wait()
                print(f"# the probe ended before a request (status {status}); started again",
                      file=sys.stderr)
                self._start()

    def end(self):
        if self._process is None:
            return
        if self._process.poll() is None:
            self._process.kill()
        self._process.wait()
        self._process = None

    # ---- what a person sees, read through the probe; None when it is not there

    def _rect(self, *words):
        a = self.ask(*words)
        return tuple(int(v) for v in a.text.split()[:4]) if a.ok else None

    def window(self, caption):
        return self._rect("window", caption)

    def inside(self, caption):
        return self._rect("inside", caption)

    def client(self, caption):
        """The screen rectangle of the window's edit control."""
        return self._rect("client", caption)

    def visible(self, caption):
        return self.ask("visible", caption).ok

    def edit_text(self, caption):
        a = self.ask("edit-text", caption)
        return a.out[:-1] if a.ok and a.out.endswith("\n") else (a.out if a.ok else None)

    def menu_states(self, caption):
        """{id: state} of the window's menus, read inside its process by the program's hook
        DLL: None also while the hook does not run there."""
        a = self.ask("menu-states", caption)
        if not a.ok:
            return None
        return {int(i): int(s) for i, s in (line.split() for line in a.lines)}

    def popup_window(self):
        """The open popup's rectangle, read from its window alone."""
        return self._rect("popup-window")

    def popup(self):
        """(rectangle, entries) of the open popup, or None."""
        a = self.ask("popup")
        if not a.ok:
            return None
        lines = a.lines
        rect = tuple(int(v) for v in lines[0].split()[1:5])
        entries = []
        for line in lines[1:]:
            head, _, text = line.partition("|")
            words = head.split()
            entries.append(Entry(int(words[0]), int(words[1]), int(words[2]), words[3:], text))
        return rect, entries

    def dialog(self, caption):
        """Every control of the window: (id, class, x, y, hidden, text); a text may have
        several lines."""
        a = self.ask("dialog", caption)
        if not a.ok:
            return None
        controls = []
        for line in a.lines:
            head, bar, text = line.partition("|")
            words = head.split()
            if bar and len(words) >= 4 and all(re.fullmatch(r"-?\d+", w) for w in
                                               (words[0], words[2], words[3])):
                controls.append([int(words[0]), words[1], int(words[2]), int(words[3]),
                                 "hidden" in words[4:], text])
            elif controls:  # a text of several lines goes on
                controls[-1][5] += "\n" + line
        return [tuple(c) for c in controls]

    def item(self, kind, caption, id):
        """(rect, enabled, text) of a dialog's control; an edit's text is "selected|whole"."""
        a = self.ask("item", kind, caption, id)
        if not a.ok:
            return None
        words = a.text.split(" ", 5)
        return (tuple(int(v) for v in words[:4]), words[4] == "enabled",
                words[5] if len(words) > 5 else "")

    def rows(self, kind, caption, id):
        a = self.ask("rows", kind, caption, id)
        return a.lines if a.ok else None

    def row(self, kind, caption, id, row):
        a = self.ask("row", kind, caption, id, row)
        return tuple(int(v) for v in a.text.split()) if a.ok else None

    def set_text(self, kind, caption, id, text):
        """Sets a dialog control's text (KIND "main" or "dialog" as for item)."""
        return self.ask("set-text", kind, caption, id, text).ok

    def box(self, caption):
        """(text, {button id: (x, y, text)}) of the program's open message box, or None."""
        a = self.ask("box", caption)
        if not a.ok:
            return None
        lines = a.lines
        buttons = {}
        for line in lines[1:]:
            words = line.split(" ", 3)
            buttons[int(words[0])] = (int(words[1]), int(words[2]),
                                      words[3] if len(words) > 3 else "")
        return (lines[0].replace("\\n", "\n") if lines else ""), buttons

    def focus(self):
        a = self.ask("focus")
        return a.text if a.ok else None

    def count(self, caption):
        return int(self.ask("count", caption).text)

    def state(self, caption):
        a = self.ask("state", caption)
        return a.text if a.ok else None

    def key_down(self, vk):
        return self.ask("key-down", vk).ok

    def close(self, caption):
        return self.ask("close", caption).ok

    def menubar(self, caption):
        a = self.ask("menubar", caption)
        return tuple(int(v) for v in a.text.split()) if a.ok else None

    def move(self, caption, x, y, w, h):
        return self.ask("move", caption, x, y, w, h).ok

    def control_rect(self, caption, id):
        return self._rect("rect", caption, id)

    def list_rows(self, caption, id):
        """(selection, [(index, x, y, text)]) of a list box, read from outside."""
        a = self.ask("list", caption, id)
        if not a.ok:
            return None
        rows = []
        for line in a.lines[1:]:
            head, _, text = line.partition("|")
            i, x, y = (int(v) for v in head.split())
            rows.append((i, x, y, text))
        return int(a.lines[0].split()[1]), rows

    def combo(self, caption, id):
        """(selection, dropped, shown text, [(index, x, y, text)]) of a combobox."""
        a = self.ask("combo", caption, id)
        if not a.ok:
            return None
        head, _, shown = a.lines[0].partition("|")
        words = head.split()
        entries = []
        for line in a.lines[1:]:
            h, _, text = line.partition("|")
            i, x, y = (int(v) for v in h.split())
            entries.append((i, x, y, text))
        return int(words[1]), words[3] == "1", shown, entries
