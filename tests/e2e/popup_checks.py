"""The first popup in an empty notepad of the default locale, the same for both widths."""
from dataclasses import dataclass

from waits import until

EXPECTED = """10 |Select all
0 separator |
12 |Time/Date
13 checked |Word wrap
14 grayed |Cut
15 grayed |Copy"""
# An empty notepad has nothing to select.
EXPECTED_EMPTY = EXPECTED.replace("10 |Select all", "10 grayed |Select all")


@dataclass
class FirstPopup:
    at: tuple
    entries: str


def open_first_popup(desktop, registered, screenshot):
    """A middle click in the empty notepad at (px, py): where the popup opened, its entries."""
    desktop.x.click(2, at=(registered.px, registered.py))
    rect = until(desktop.probe.popup_window, 5)
    desktop.shot(screenshot)
    return FirstPopup(rect, until(desktop.entries, 5))


def check_at_the_pointer(first, registered):
    assert first.at and first.at[:2] == (registered.px, registered.py), \
        f"popup {first.at}, not at the pointer {registered.px} {registered.py}"


def check_entries(first):
    assert first.entries == EXPECTED_EMPTY


def check_escape_closes(desktop):
    desktop.x.key("Escape")
    assert until(desktop.popup_closed, 5)
