"""Key items in notepad, registered by its program file, in the group's locale: the popup shows
each with its chord after a tab, and choosing one types the chord into notepad."""
import pytest

from conftest import EN_NOTEPAD, JA_NOTEPAD, Registered
from measure import measuring
from waits import must, until

TITLES = {"en": "Select all", "ja": "すべて選択"}
TEXT = "some words"


@pytest.fixture(scope="module")
def keyed(suite, desktop):
    """Notepad holding TEXT, the caret at its end, its registration a command and Ctrl+A."""
    desktop.write_data('{"apps":[{"name":"notepad.exe","middle":[{"id":279,"title":"Time"},'
                       '{"keys":"Ctrl+A","title":"%s"}]}]}' % TITLES[suite.locale])
    r = Registered(desktop, JA_NOTEPAD if suite.locale == "ja" else EN_NOTEPAD)
    for _ in range(3):
        desktop.x.click(1, at=(r.cx, r.cy))
        if until(lambda: (desktop.probe.focus() or "").endswith(r.caption), 2):
            break
    desktop.x.type(TEXT)
    must(lambda: desktop.probe.edit_text(r.caption) == TEXT, 5)
    desktop.x.key("End")
    must(lambda: selection(desktop, r) == f"{len(TEXT)} {len(TEXT)}", 5)
    desktop.start_program()
    assert desktop.hook_ready(r.caption), "the hook does not run in notepad"
    return r


def selection(desktop, r):
    a = desktop.probe.ask("edit-sel", r.caption)
    return a.text if a.ok else None


def test_the_popup_shows_the_key_item_with_its_chord_after_a_tab(desktop, suite, keyed):
    desktop.x.click(2, at=(keyed.px, keyed.py))
    assert desktop.popup_shown()
    desktop.shot(f"e2e-keys-{suite.locale}")
    assert desktop.entry(11).text == f"{TITLES[suite.locale]}\tCtrl+A"
    assert "grayed" not in desktop.entry(11).states


def test_choosing_it_types_ctrl_a_into_notepad_which_selects_all(desktop, keyed):
    assert selection(desktop, keyed) == f"{len(TEXT)} {len(TEXT)}", "nothing selected yet"
    assert desktop.choose_entry(11)
    must(desktop.popup_closed, 5)
    assert until(lambda: selection(desktop, keyed) == f"0 {len(TEXT)}", 5), \
        f"notepad's selection is {selection(desktop, keyed)}"
    assert desktop.probe.edit_text(keyed.caption) == TEXT, "the keys typed nothing"


def test_no_key_of_the_chord_stays_down(desktop, keyed):
    for vk in (0x11, 0xA2, 0x41):  # Ctrl, the left Ctrl, A
        assert until(lambda: not desktop.probe.key_down(vk), 2), f"key {vk:#x} is held"


@measuring
def test_measure_choice_to_the_chord_carried_out(desktop, keyed, note):
    r = keyed
    note(f"key item: {desktop.probe.ask('measure-keys', r.caption, r.px, r.py, 1, 25).text}")
