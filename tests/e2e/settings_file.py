"""The settings file QUIKMN.INI beside the program, and what the settings cases look at."""
import re

from desktop import MAIN
from waits import must, until


def ini(desktop):
    return desktop.app / "QUIKMN.INI"


def ini_text(desktop):
    return ini(desktop).read_bytes().decode("cp932", "replace").replace("\r", "").replace(
        "\n", " ")


def set_ini(desktop, *lines):
    ini(desktop).write_bytes(b"".join(
        (line if isinstance(line, bytes) else line.encode()) + b"\r\n" for line in lines))


def shown(desktop):
    return desktop.probe.count(MAIN) >= 1


def start_shown(desktop):
    """Started, and its window shown: its start-up is over."""
    desktop.start_program()
    return until(lambda: shown(desktop), 10)


def our_popup(desktop):
    p = desktop.probe.popup()
    return bool(p and p[1] and p[1][0].id == 10)


def popup_head(desktop):
    p = desktop.probe.popup()
    return f"{p[0]} {p[1][0].shown() if p[1] else ''}" if p else "none"


def close_popup(desktop, x, y):
    """A popup opens down and to the right of the click at (x, y); a click up and to the left
    of it closes it without a choice. (Escape goes to the foreground window, which need not be
    the popup's: the program makes itself the foreground for its own popup.)"""
    desktop.x.click(1, at=(x - 30, y - 30))
    must(desktop.popup_closed, 5)


def free_point(desktop, caption):
    """A point in notepad's edit area that the program's window does not cover, with a
    margin."""
    el, et, er, eb = desktop.probe.client(caption)
    wl, wt, wr, wb = desktop.probe.window(MAIN)
    for x in ((el + er) // 2 + 100, el + 40, er - 40):
        for y in ((et + eb) // 2 + 60, et + 40, eb - 40):
            if x < wl - 40 or x >= wr + 40 or y < wt - 40 or y >= wb + 40:
                return x, y
    return None


def has(desktop, pattern):
    return re.search(pattern, ini_text(desktop))
