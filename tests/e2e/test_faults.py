"""The program under faults, in the default locale, with notepad and the program running as
test_popup.py leaves them and no popup open."""
import contextlib
import os
import shutil
import signal
import subprocess
import threading
import time

import pytest

from desktop import MAIN, PROBE_FILES, PROGRAM_FILES
from measure import measuring
from waits import must, until, within_ms


def pastes(desktop, r):
    return (desktop.probe.edit_text(r.caption) or "").count("PASTED")


@contextlib.contextmanager
def busy_loops(count, seconds):
    """COUNT shell loops that keep the CPUs busy, ended by their PIDs; each ends by itself
    after SECONDS, so that a run that dies leaves nothing behind for long (killing a `timeout`
    in their place would leave its loop running)."""
    loop = f"end=$((SECONDS + {seconds})); while [ $SECONDS -lt $end ]; do :; done"
    busy = [subprocess.Popen(["bash", "-c", loop]) for _ in range(count)]
    try:
        yield busy
    finally:
        for p in busy:
            p.kill()
            p.wait()


def has(desktop, r, text):
    return text in (desktop.probe.edit_text(r.caption) or "")


def notepad_active(desktop, r):
    """The keyboard is notepad's: it is the active window."""
    focus = desktop.probe.focus() or ""
    return focus.split(" ", 1)[-1] == r.caption


def test_a_key_typed_after_a_chosen_command_reaches_notepad(desktop, registered):
    r = registered
    assert desktop.choose_from_popup(r, 12)
    must(lambda: notepad_active(desktop, r), 3)
    desktop.x.type("kbchosen")
    assert within_ms(lambda: has(desktop, r, "kbchosen"), 3000), desktop.probe.focus()


def test_a_key_typed_after_escape_reaches_notepad(desktop, registered):
    r = registered
    desktop.x.click(2, at=(r.px, r.py))
    assert desktop.popup_shown()
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    must(lambda: notepad_active(desktop, r), 3)
    desktop.x.type("kbescape")
    assert within_ms(lambda: has(desktop, r, "kbescape"), 3000), desktop.probe.focus()


def clicks_reach_notepad(desktop, r):
    """Two middle clicks in notepad while the program cannot take them: each pastes (nothing
    is lost), the first within a second."""
    before = pastes(desktop, r)
    desktop.x.click(2, at=(r.px + 20, r.py + 10))
    first = within_ms(lambda: pastes(desktop, r) > before, 1000)
    desktop.x.click(2, at=(r.px + 40, r.py + 10))
    second = within_ms(lambda: pastes(desktop, r) > before + 1, 2000)
    assert first and second, \
        f"pastes went from {before} to {pastes(desktop, r)}, the first within a second: {first}"


class TestTheProgramKilledWhileItsPopupIsOpen:
    @pytest.fixture(scope="class")
    def killed(self, desktop, registered):
        r = registered
        desktop.x.move(r.px, r.py)
        desktop.x.down(2)
        assert desktop.popup_shown()
        desktop.x.up(2)
        # The release taken by the menu loop, which then answers a read again.
        assert desktop.popup_shown()
        desktop.kill_program()
        return r

    def test_notepads_clicks_reach_it_at_once(self, desktop, killed):
        clicks_reach_notepad(desktop, killed)

    def test_and_the_program_started_again_opens_its_popup(self, desktop, killed):
        desktop.start_program()
        assert desktop.hook_ready(killed.caption)
        assert desktop.middle_click_opens_popup(killed)


def pids_above(floor):
    return [int(p) for p in os.listdir("/proc") if p.isdigit() and int(p) > floor]


@contextlib.contextmanager
def program_with_its_companion_held(desktop):
    """The program started with its 32-bit companion held at its start, as a machine too busy
    to give it a CPU would hold it: stopped (SIGSTOP) as soon as the program has made its
    process, let go (SIGCONT) at the end. Yields a list that holds the companion's PID once
    it is held. Wine forks twice to start a process: the companion is no child of the
    program's, it is found among the processes newer than the program."""
    program = desktop.program = desktop.start("quikmn", ["QUIKMN.EXE"])
    path = desktop.winepath(desktop.app / "QUIKMN32.EXE").encode()
    held, done = [], threading.Event()

    def hold():
        while not held and not done.is_set() and program.poll() is None:
            for pid in pids_above(program.pid):
                with contextlib.suppress(OSError):
                    if path in open(f"/proc/{pid}/cmdline", "rb").read():
                        os.kill(pid, signal.SIGSTOP)
                        held.append(pid)
                        break
            time.sleep(0.001)
    holder = threading.Thread(target=hold)
    holder.start()
    try:
        yield held
    finally:
        done.set()
        holder.join()
        for pid in held:
            # Held only once its start had returned (a slow scan), it is the program's to end.
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signal.SIGCONT)


def test_a_middle_click_while_the_companion_starts_opens_the_popup(desktop, registered):
    """Once its window shows the program starts its 32-bit companion, whose start under Wine
    takes seconds on a loaded machine; a click in the 64-bit notepad meanwhile opens the popup
    all the same."""
    r = registered
    assert desktop.quit_program()
    with program_with_its_companion_held(desktop) as held:
        assert until(lambda: desktop.probe.visible(MAIN), 15), "the program's window shows"
        assert until(lambda: held, 15), "the companion is held at its start"
        before = pastes(desktop, r)
        desktop.x.click(2, at=(r.px, r.py))
        opened = until(desktop.popup_open, 5)
        desktop.x.key("Escape")
        must(desktop.popup_closed, 5)
    # The next cases want it running.
    must(desktop.companions, 15)
    assert opened, f"no popup; notepad's pastes went from {before} to {pastes(desktop, r)}"


def test_closed_while_its_companion_starts_the_program_ends_and_so_does_the_companion(
        desktop, registered):
    assert desktop.quit_program()
    with program_with_its_companion_held(desktop) as held:
        assert until(lambda: desktop.probe.visible(MAIN), 15), "the program's window shows"
        assert until(lambda: held, 15), "the companion is held at its start"
        desktop.probe.close(MAIN)
        closed = until(lambda: not desktop.probe.visible(MAIN), 10)
    ended = until(desktop.program_ended, 10)
    left = until(lambda: not desktop.companions(), 10)
    desktop.start_program()
    assert desktop.hook_ready(registered.caption)
    assert closed and ended and left, f"window closed {closed}, program ended {ended}, " \
        f"companion ended {left}"


def test_with_the_program_frozen_and_running_again_the_next_click_opens_its_popup_within_a_second(
        desktop, registered):
    """Frozen with its popup open, the program keeps the mouse and the keyboard (the windowing
    system routes all input to the thread that tracks a menu); once it runs again, nothing of
    the freeze is left: the popup closes on Escape and the next click opens a new one within a
    second. No probe may ask the frozen program."""
    r = registered
    desktop.x.click(2, at=(r.px, r.py))
    assert desktop.popup_shown()
    desktop.program.send_signal(signal.SIGSTOP)
    time.sleep(1.5)  # the freeze itself
    desktop.program.send_signal(signal.SIGCONT)
    desktop.x.key("Escape")
    must(desktop.popup_closed, 5)
    assert desktop.middle_click_opens_popup(r, 1.0)


@measuring
def test_measure_clicks_under_load(desktop, registered, note):
    """Real middle clicks on a machine whose every core is kept busy (by loops started here and
    ended by their PIDs), counted by what became of them."""
    r = registered
    loops = int(os.environ.get("QUIKMN_BUSY_LOOPS", os.cpu_count()))
    with busy_loops(loops, 900) as busy:
        note(f"under load: {desktop.probe.ask('send-latency', MAIN, 100).text}")
        clicks = int(os.environ.get("QUIKMN_BUSY_CLICKS", 60))
        outcome = {"popup": 0, "through": 0, "neither": 0}
        for i in range(1, clicks + 1):
            before = pastes(desktop, r)
            desktop.x.click(2, at=(r.px + i % 7 * 12, r.py + i % 5 * 12))

            def what():
                if desktop.popup_open():
                    return "popup"
                return "through" if pastes(desktop, r) > before else None
            seen = until(what, 3) or "neither"
            outcome[seen] += 1
            if seen == "popup":
                desktop.x.key("Escape")
                must(desktop.popup_closed, 10)
    note(f"{len(busy)} busy loops, {clicks} middle clicks: {outcome['popup']} popups, "
         f"{outcome['through']} went through to notepad, {outcome['neither']} neither")


def test_started_from_a_folder_named_josé_the_program_reads_its_data_file_there(
        desktop, registered):
    """A program folder whose name has a character outside CP932: the data file beside the
    program is found (its registrations open the popup)."""
    r = registered
    assert desktop.quit_program()
    wide = desktop.suite.work / "José"
    wide.mkdir()
    for f in PROGRAM_FILES + PROBE_FILES + ["QUIKMN.DAT"]:
        shutil.copy(desktop.app / f, wide)
    started = desktop.start_program(cwd=wide)
    # Its hook runs in notepad once a menu read is answered there.
    hooked = desktop.hook_ready(r.caption)
    text = desktop.probe.edit_text(r.caption)
    opened = desktop.middle_click_opens_popup(r)
    why = (f"started {started.poll() is None}, hooked {hooked}, notepad's text went from "
           f"'{text}' to '{desktop.probe.edit_text(r.caption)}'")
    # The program from its own folder again, for what follows.
    assert desktop.quit_program()
    desktop.start_program()
    assert desktop.hook_ready(r.caption)
    assert opened, why
