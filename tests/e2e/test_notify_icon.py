"""The program's icon in the notification area, with real X input: its menu pauses the popups
(a middle click in notepad is notepad's own: it pastes; the icon shows the pause) and resumes
them, shows the main window, and ends the program. Under Wine without a window manager the
icons sit in a window of their own, "Wine System Tray", first icon first."""
import subprocess

from desktop import MAIN
from waits import must, until

TRAY = "Wine System Tray"
SHOW, PAUSE, EXIT = 40001, 40002, 40003


def open_menu(desktop):
    """A right click on the icon, with the tray raised over the windows as a task bar is; the
    menu's entries once it is open. The tray stays, hidden, while it holds no icon, and the
    program adds its icon once its window shows: the click waits until the icon is there."""
    assert until(lambda: desktop.probe.visible(TRAY), 5), "Wine shows the tray with the icon"
    desktop.x.xdotool("search", "--name", TRAY, "windowraise")
    inside = desktop.probe.inside(TRAY)
    assert inside, "Wine shows the tray"
    left, top, _, bottom = inside
    desktop.x.click(3, at=(left + (bottom - top) // 2, (top + bottom) // 2))
    return until(desktop.entries, 5)


def choose(desktop, id):
    assert open_menu(desktop), "the icon's menu opens"
    assert desktop.choose_entry(id)
    assert until(desktop.popup_closed, 5)


def tray_colours(desktop):
    """The colours of res/'s pixel maps that the tray shows now (the icon drawn at the tray's
    size): the program's icon has a red button and blue lines, the paused one neither."""
    for window in desktop.x.search(TRAY):
        done = subprocess.run([str(desktop.suite.shared / "xpixels"), "window", window],
                              env=desktop.x.env, capture_output=True, text=True)
        if done.returncode == 0:
            return set("".join(done.stdout.splitlines()[1:]))
    return set()


def pastes(desktop, registered):
    return (desktop.probe.edit_text(registered.caption) or "").count("PASTED")


def test_the_icons_menu_offers_the_window_pause_and_the_end(desktop, registered):
    entries = open_menu(desktop)
    desktop.shot("e2e-notify-menu")
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    assert entries == "40001 |メインウィンドウを表示\n40002 |一時停止\n0 separator |\n40003 |終了"


def test_running_the_icon_shows_its_red_button_and_blue_lines(desktop, registered):
    assert until(lambda: {"r", "b"} <= tray_colours(desktop), 5), tray_colours(desktop)


def test_paused_a_middle_click_is_notepads_own(desktop, registered):
    choose(desktop, PAUSE)
    before = pastes(desktop, registered)
    opened = desktop.middle_click_opens_popup(registered, seconds=2)
    assert not opened, "no popup while paused"
    assert until(lambda: pastes(desktop, registered) > before, 5), "notepad pasted"


def test_paused_the_icon_is_the_paused_one(desktop, registered):
    """Neither the red button nor the blue lines: the grey mouse beside the pause sign."""
    desktop.shot("e2e-notify-paused")
    assert until(lambda: not {"r", "b"} & tray_colours(desktop), 5), tray_colours(desktop)


def test_while_paused_its_entry_is_checked(desktop, registered):
    entries = open_menu(desktop)
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    assert "40002 checked |一時停止" in (entries or ""), entries


def test_resumed_the_popup_is_back(desktop, registered):
    choose(desktop, PAUSE)
    assert desktop.hook_ready(registered.caption)
    assert desktop.middle_click_opens_popup(registered)


def test_and_the_icon_with_it(desktop, registered):
    assert until(lambda: {"r", "b"} <= tray_colours(desktop), 5), tray_colours(desktop)


def test_メインウィンドウを表示_brings_the_minimised_window_back(desktop, registered):
    # Minimised from outside: without a window manager the window has no title bar to do it.
    assert desktop.probe.ask("minimise", MAIN).ok
    assert until(lambda: desktop.probe.state(MAIN) == "iconic", 5)
    choose(desktop, SHOW)
    assert until(lambda: desktop.probe.state(MAIN) == "normal", 5)


def test_the_icon_is_back_once_the_shell_makes_its_tray_anew(desktop, registered):
    """Explorer ended (it hosts the hook DLL, so it may crash) and started again: its new tray
    has no icon until the program adds it again, told by the shell's TaskbarCreated. Wine's
    explorer, once ended, does not start its desktop again, so the probe does what the new
    shell would: the icon gone, then the message to every top-level window."""
    assert desktop.probe.ask("taskbar-anew", MAIN).ok
    entries = open_menu(desktop)
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    assert entries and "40002 |一時停止" in entries, entries


def test_終了_ends_the_program(desktop, registered):
    choose(desktop, EXIT)
    assert until(desktop.program_ended, 10)


def test_started_again_while_it_ends_the_new_copy_waits_for_that_end_and_starts(desktop):
    """Its close takes seconds here (Wine waits for a window manager at each hide); a start
    meanwhile used to say 「このプログラムは既に実行されています」 and end."""
    desktop.start_program()
    ending = desktop.program
    choose(desktop, EXIT)
    again = desktop.start("quikmn-again", ["QUIKMN.EXE"])
    desktop.program = again
    assert ending.poll() is None, "started while the first copy still ends"
    must(lambda: ending.poll() is not None, 15)
    must(lambda: desktop.probe.window(MAIN) or desktop.box_open(), 15)
    assert desktop.box_closed(), desktop.box_text()
    assert again.poll() is None, "the new copy runs"
    must(desktop.program_answers, 15)
