"""The first popup in an empty notepad of the default locale, the same for both widths: a
class names the fixture of its notepad and the screenshot."""
import pytest

from waits import until

EXPECTED = """10 |Select all
0 separator |
12 |Time/Date
13 checked |Word wrap
14 grayed |Cut
15 grayed |Copy"""
# An empty notepad has nothing to select.
EXPECTED_EMPTY = EXPECTED.replace("10 |Select all", "10 grayed |Select all")


class FirstPopupCases:
    notepad = ""  # the fixture that gives the notepad
    screenshot = ""

    @pytest.fixture(scope="class")
    def target(self, request):
        return request.getfixturevalue(self.notepad)

    @pytest.fixture(scope="class")
    def first(self, desktop, target):
        """A middle click in the empty notepad at (px, py): where the popup opened, and its
        entries."""
        desktop.x.click(2, at=(target.px, target.py))
        rect = until(desktop.probe.popup_window, 5)
        desktop.shot(self.screenshot)
        return rect, until(desktop.entries, 5)

    def test_a_middle_click_opens_the_popup_at_the_pointer(self, first, target):
        assert first[0] and first[0][:2] == (target.px, target.py), \
            f"popup {first[0]}, not at the pointer {target.px} {target.py}"

    def test_the_popup_holds_the_registered_items_with_notepads_states(self, first):
        assert first[1] == EXPECTED_EMPTY

    def test_the_middle_press_never_reached_notepad(self, desktop, target, first):
        assert desktop.probe.edit_text(target.caption) == ""

    def test_escape_closes_the_popup(self, desktop, first):
        desktop.x.key("Escape")
        assert until(desktop.popup_closed, 5)
