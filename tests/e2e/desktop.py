"""A group's desktop: its virtual display, its Wine prefix with a copy of the program, the
probe, real X input through xdotool, and the Wine programs it starts (each ended by its PID)."""
import os
import shutil
import signal
import subprocess
import time
from pathlib import Path

from probe_client import Probe
from waits import must, until

HERE = Path(__file__).resolve().parent
WINE64 = shutil.which("wine64") or "/usr/lib/wine/wine64"
MAIN = "クリメル"
PROGRAM_FILES = ["QUIKMN.EXE", "QUIKMNHK.DLL", "QUIKMN32.EXE", "QUIKHK32.DLL"]
PROBE_FILES = ["e2e-probe.exe", "e2e-probe-hook.dll", "e2e-probe32.exe", "e2e-probe-hook32.dll",
               "e2e-hook-latency.exe", "e2e-hook-latency32.exe", "e2e-minimal-window.exe",
               "e2e-slow-menus.exe"]
# A second press within Wine's double-click time (500 ms, by the X server's event times) at the
# same place is a double click; a margin for xdotool's own start.
DOUBLE_CLICK = 0.6  # s
VK = {"shift": 16, "ctrl": 17}


class Suite:
    """What CTest hands a group: the built program, the data-file tool, where screenshots go,
    the prefix and locale that make-prefix.sh made, the groups' work folder, the group's name
    and locale."""

    def __init__(self):
        self.bin = Path(os.environ["E2E_BIN"])
        self.dat_tool = os.environ["E2E_DAT_TOOL"]
        self.out = Path(os.environ["E2E_OUT"])
        self.shared = Path(os.environ["E2E_SHARED"])
        self.common = Path(os.environ["E2E_WORK"])
        self.group = os.environ["E2E_GROUP"]
        self.locale = os.environ["E2E_LOCALE"]
        self.measure = os.environ.get("QUIKMN_E2E_MEASURE", "") not in ("", "0")
        self.work = self.common / self.group
        self.out.mkdir(parents=True, exist_ok=True)
        shutil.rmtree(self.work, ignore_errors=True)
        self.work.mkdir(parents=True)

    @property
    def ja_locale(self):
        return self.shared / "locale"

    def build_data_file(self, json_text, target):
        source = self.work / (Path(target).name + ".json")
        source.write_text(json_text, encoding="utf-8")
        subprocess.run([self.dat_tool, "build", str(source), str(target)], check=True)

    def dump(self, data_file):
        done = subprocess.run([self.dat_tool, "dump", str(data_file)], capture_output=True,
                              text=True)
        return done.stdout if done.returncode == 0 else None


class Display:
    """A virtual X display; `args` for Xvfb instead of one 1024 x 768 screen, `env` what the
    Wine programs on it need besides."""

    def __init__(self, suite, args=(), env=None):
        line = subprocess.run([str(HERE / "display.sh"), str(suite.work / "xvfb.log")] +
                              list(args), capture_output=True, text=True,
                              check=True).stdout.split()
        self.name, self.pid = line[0], int(line[1])
        self.env = env or {}
        (suite.work / "pids").open("a").write(f"{self.pid}\n")

    def end(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass


class Desktop:
    def __init__(self, suite, display, name):
        self.suite = suite
        self.display = display
        self.prefix = suite.work / f"prefix-{name}"
        self.app = suite.work / f"app-{name}"
        subprocess.run([str(HERE / "new-prefix.sh"), str(suite.shared / "base-prefix"),
                        str(self.prefix)], check=True)
        self.app.mkdir()
        for f in PROGRAM_FILES + PROBE_FILES:
            shutil.copy(suite.bin / f, self.app)
        self.env = dict(os.environ, WINEPREFIX=str(self.prefix), DISPLAY=display.name,
                        WINEARCH="win64", WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env.update(display.env)
        if suite.locale == "ja":
            self.env.update(LOCPATH=str(suite.ja_locale), LANG="ja_JP.UTF-8")
        else:
            self.env.pop("LOCPATH", None)
            self.env["LANG"] = "C.UTF-8"
        self.processes = []
        self._windows_paths = {}
        self.probe_loader = WINE64
        self.probe = Probe([WINE64, str(self.app / "e2e-probe.exe")], self.env, self.app,
                           (suite.work / "probe.log").open("ab"))
        self.x = XInput(self)
        self.program = None
        if os.environ.get("E2E_DPI"):
            # The display's DPI, before anything starts.
            self.wine("reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                      "REG_DWORD", "/d", os.environ["E2E_DPI"], "/f")

    # ---- processes

    # Wine's own programs, named as Wine finds them, are started through its start.exe, whose
    # ShellExecuteEx fails now and then on a loaded machine ("内部エラー"); started by their
    # file, from its folder, they run at once, and the process is the program's own.
    OWN_PROGRAMS = {"notepad.exe": ("system32", "notepad.exe"),
                    "C:\\windows\\syswow64\\notepad.exe": ("syswow64", "notepad.exe"),
                    "regedit.exe": ("", "regedit.exe")}

    def start(self, name, args, loader=WINE64, cwd=None):
        """A Wine program in the background, its output in the group's work folder."""
        if str(args[0]) in self.OWN_PROGRAMS:
            folder, exe = self.OWN_PROGRAMS[str(args[0])]
            cwd = self.prefix / "drive_c" / "windows" / folder
            args = [f"./{exe}"] + list(args[1:])
        log = (self.suite.work / f"{name}.log").open("ab")
        p = subprocess.Popen([loader] + [str(a) for a in args], cwd=cwd or self.app,
                             env=self.env, stdout=log, stderr=subprocess.STDOUT)
        self.processes.append(p)
        (self.suite.work / "pids").open("a").write(f"{p.pid}\n")
        return p

    def find_process(self, matches):
        """The PID of this prefix's first process (by the prefix in its environment) for which
        matches(pid) holds, reading /proc/PID; None for none."""
        return next(iter(self.find_processes(matches)), None)

    def find_processes(self, matches):
        """The PIDs of every such process."""
        prefix = f"WINEPREFIX={self.prefix}".encode()
        found = []
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                environ = open(f"/proc/{pid}/environ", "rb").read().split(b"\0")
                if prefix in environ and matches(pid):
                    found.append(int(pid))
            except OSError:
                continue
        return found

    def wine(self, *args, **kw):
        """A Wine command run to its end: (status, output)."""
        done = subprocess.run(["wine"] + [str(a) for a in args], env=self.env,
                              capture_output=True, **kw)
        return done.returncode, done.stdout.decode("utf-8", "replace").replace("\r", "")

    def winepath(self, path):
        if path not in self._windows_paths:
            self._windows_paths[path] = subprocess.run(
                ["winepath", "-w", str(path)], env=self.env, capture_output=True,
                text=True).stdout.strip()
        return self._windows_paths[path]

    def end_server(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)

    def end(self):
        self.probe.end()
        for p in self.processes:
            if p.poll() is None:
                p.kill()
        self.end_server()
        for p in self.processes:
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
        # The logs stay for a look after the run; the prefix's copy goes at once.
        shutil.rmtree(self.prefix, ignore_errors=True)

    # ---- the program

    def start_program(self, cwd=None, companion=True):
        """Through the 64-bit loader, so that the process is the program's own; then until its
        start is over: once its window is up it starts its 32-bit companion (unless told it
        cannot), which hooks the 32-bit applications once it runs."""
        self.program = self.start("quikmn", ["QUIKMN.EXE"], cwd=cwd)
        must(lambda: self.probe.window(MAIN), 15)
        if companion:
            must(lambda: self.companions(cwd), 15)
        must(self.program_answers, 15)
        return self.program

    def program_answers(self):
        """The program's window takes a sent message at once: its thread is not busy."""
        return self.probe.ask("answers", MAIN).ok

    def program_ended(self):
        return self.program.poll() is not None

    def quit_program(self):
        """The close command, then the end of the run."""
        self.probe.close(MAIN)
        return until(self.program_ended, 10)

    def kill_program(self):
        self.program.kill()
        self.program.wait()

    def hook_ready(self, caption, seconds=10):
        """The hook loads into an application lazily: a menu read answers once it runs there."""
        return until(lambda: self.probe.menu_states(caption) is not None, seconds)

    def write_data(self, json_text, folder=None):
        self.suite.build_data_file(json_text, (folder or self.app) / "QUIKMN.DAT")

    def companions(self, folder=None):
        """The PIDs of the program's 32-bit companions started from FOLDER (the program's
        own unless given): a companion's command line starts with its path."""
        path = self.winepath((folder or self.app) / "QUIKMN32.EXE").encode()
        found = []
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                line = open(f"/proc/{pid}/cmdline", "rb").read().replace(b"\0", b" ")
            except OSError:
                continue
            if line.startswith(path):
                found.append(int(pid))
        return found

    # ---- the program's message boxes (captioned クリメル), read and answered from outside

    def box_open(self):
        return self.probe.box(MAIN) is not None

    def box_closed(self):
        return self.probe.box(MAIN) is None

    def box_text(self):
        b = self.probe.box(MAIN)
        return b[0] if b else None

    def box_answer(self, id):
        """Clicks the open box's button ID, then waits until the box is off the screen too.
        Wine hides it at once for the program, but with no window manager to acknowledge
        that, keeps its X window mapped for 2 s more: a click there meanwhile reaches no
        application at all."""
        b = self.probe.box(MAIN)
        if not b or id not in b[1]:
            return False
        x, y, _ = b[1][id]
        self.x.move(x, y)
        window = self.x.window_at_pointer()
        self.x.click(1)
        return bool(until(self.box_closed, 5) and
                    until(lambda: self.x.window_at_pointer() != window, 5))

    # ---- what is seen

    def shot(self, name):
        subprocess.run(["import", "-display", self.display.name, "-window", "root",
                        str(self.suite.out / f"{name}.png")], stderr=subprocess.DEVNULL)

    def popup_open(self):
        return self.probe.popup_window() is not None

    def popup_closed(self):
        return self.probe.popup_window() is None

    def popup_shown(self):
        """The popup open and its entries readable: its menu loop takes messages."""
        return until(self.probe.popup, 5)

    def middle_click_opens_popup(self, target, seconds=5):
        """A middle click at the target's (px, py) opens a popup within `seconds`; Escape
        closes it again."""
        self.x.click(2, at=(target.px, target.py))
        opened = bool(until(self.popup_open, seconds))
        self.x.key("Escape")
        must(self.popup_closed, 5)
        return opened

    def choose_from_popup(self, target, id, button=1):
        """A middle click at the target's (px, py), then a click with BUTTON on the popup's
        entry ID; False if no popup opened."""
        self.x.click(2, at=(target.px, target.py))
        if not self.popup_shown():
            return False
        chosen = self.choose_entry(id, button)
        must(self.popup_closed, 5)
        return chosen

    def entries(self):
        p = self.probe.popup()
        return None if p is None else "\n".join(e.shown() for e in p[1])

    def entry(self, id):
        p = self.probe.popup()
        return next((e for e in p[1] if e.id == id), None) if p else None

    def choose_entry(self, id, button=1):
        e = until(lambda: self.entry(id), 5)
        if not e:
            return False
        self.x.move(e.x, e.y)
        self.x.click(button)
        return True

    def edit_centre(self, caption):
        l, t, r, b = self.probe.client(caption)
        return (l + r) // 2, (t + b) // 2

    def put_on_clipboard(self, caption, at, text="PASTED"):
        """TEXT typed into the edit of CAPTION at AT, copied, and the edit left empty; the copy
        is seen to have taken by pasting it back (once a whole group's pastes found nothing on
        the clipboard), and made again, as a user would, when it has not."""
        # Typed once the window has the focus, as a user waits for it to come forward: keys
        # typed before go to the window that had it (first runs on a loaded machine saw the edit
        # without the text). Without a window manager Wine may take a click for the activation
        # only; a user clicks again.
        for _ in range(3):
            self.x.click(1, at=at)
            if until(lambda: (self.probe.focus() or "").split(" ", 1)[-1] == caption, 2):
                break
        else:
            raise AssertionError(f"{caption} never took the focus: {self.probe.focus()!r}")
        self.x.type(text)
        assert until(lambda: self.probe.edit_text(caption) == text, 5), \
            f"the text is typed: the edit holds {self.probe.edit_text(caption)!r}"
        for _ in range(3):
            self.x.key("ctrl+a", "ctrl+c", "Delete")
            assert until(lambda: self.probe.edit_text(caption) == "", 5), "the edit is emptied"
            self.x.key("ctrl+v")
            if until(lambda: self.probe.edit_text(caption) == text, 2):
                break
        else:
            raise AssertionError(f"{text!r} never reached the clipboard")
        self.x.key("ctrl+a", "Delete")
        assert until(lambda: self.probe.edit_text(caption) == "", 5), "the edit is emptied"

    def text_has_time(self, caption):
        import re
        return bool(re.search(r"[0-9]+:[0-9]+", self.probe.edit_text(caption) or ""))


class XInput:
    """Real input through the X server, as a person gives it."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.env = dict(os.environ, DISPLAY=desktop.display.name)
        self.last_click = {}

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                              capture_output=True, text=True).stdout

    def move(self, x, y):
        self.xdotool("mousemove", x, y)

    def _past_double_click(self, button):
        """Presses of one button a double-click time apart at least, timed from the end of
        the one before."""
        since = time.monotonic() - self.last_click.get(button, -DOUBLE_CLICK)
        if since < DOUBLE_CLICK:
            time.sleep(DOUBLE_CLICK - since)

    def _paced(self, button, *args):
        self.sequence([button], *args)

    def sequence(self, buttons, *args):
        """One xdotool run of the steps given, for what must come at set moments; BUTTONS are
        those it presses."""
        for b in buttons:
            self._past_double_click(b)
        self.xdotool(*args)
        for b in buttons:
            self.last_click[b] = time.monotonic()

    def click(self, button=1, at=None):
        self._paced(button, *(["mousemove", at[0], at[1]] if at else []), "click", button)

    def double_click(self, button=1):
        self._paced(button, "click", "--repeat", 2, "--delay", 100, button)

    def down(self, button):
        self._paced(button, "mousedown", button)

    def up(self, button):
        self.xdotool("mouseup", button)

    def key(self, *keys):
        self.xdotool("key", *keys)

    def type(self, text):
        self.xdotool("type", text)

    def key_click(self, key, button, then):
        """A click with KEY (shift or ctrl) held. The key goes down first, and the click waits
        until Wine holds it down: a mouse message takes its modifier flags from that state,
        which the thread that reads the key event sets, and that lags under load. The key is
        let go once `then` (what the click brings) is seen."""
        self.xdotool("keydown", key)
        must(lambda: self.desktop.probe.key_down(VK[key]), 2)
        self.click(button)
        must(then, 5)
        self.xdotool("keyup", key)

    def window_at_pointer(self):
        for line in self.xdotool("getmouselocation", "--shell").splitlines():
            if line.startswith("WINDOW="):
                return line[len("WINDOW="):]
        return None

    def search(self, name):
        return self.xdotool("search", "--name", name).split()
