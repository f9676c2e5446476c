"""The program's icon in the notification area, with real X input: its menu pauses the popups
(a middle click in notepad is notepad's own: it pastes) and resumes them, shows the main
window, and ends the program. Under Wine without a window manager the icons sit in a window of
their own, "Wine System Tray", first icon first."""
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


def pastes(desktop, registered):
    return (desktop.probe.edit_text(registered.caption) or "").count("PASTED")


def test_the_icons_menu_offers_the_window_pause_and_the_end(desktop, registered):
    entries = open_menu(desktop)
    desktop.shot("e2e-notify-menu")
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    assert entries == "40001 |メインウィンドウを表示\n40002 |一時停止\n0 separator |\n40003 |終了"


def test_paused_a_middle_click_is_notepads_own(desktop, registered):
    choose(desktop, PAUSE)
    before = pastes(desktop, registered)
    opened = desktop.middle_click_opens_popup(registered, seconds=2)
    assert not opened, "no popup while paused"
    assert until(lambda: pastes(desktop, registered) > before, 5), "notepad pasted"


def test_while_paused_its_entry_is_checked(desktop, registered):
    entries = open_menu(desktop)
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    assert "40002 checked |一時停止" in (entries or ""), entries


def test_resumed_the_popup_is_back(desktop, registered):
    choose(desktop, PAUSE)
    assert desktop.hook_ready(registered.caption)
    assert desktop.middle_click_opens_popup(registered)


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
