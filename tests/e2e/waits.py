"""Waits on conditions: a condition is asked again and again until it holds or a bound passes.
The bound is how long a person would give the program, never a result; what is read must be
read inside the condition, so that every look reads it anew."""
import inspect
import time

LOOK_EVERY = 0.05  # s; a look is one round trip to the probe


def until(condition, seconds):
    """The condition's first true value within `seconds`, else its last value."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(LOOK_EVERY)


class WaitTimedOut(AssertionError):
    """What a step waited for did not come about: the step cannot go on."""


def describe(condition):
    """The condition as its source says it, for a time-out's message."""
    try:
        return inspect.getsource(condition).strip()
    except (OSError, TypeError):
        return getattr(condition, "__qualname__", repr(condition))


def must(condition, seconds, what=None):
    """The condition's first true value within `seconds`; raises WaitTimedOut, naming what was
    waited for (`what`, else the condition's source), when it never holds: for the waits a
    step goes on from, which must not pass silently."""
    value = until(condition, seconds)
    if not value:
        raise WaitTimedOut(f"waited {seconds} s for {what or describe(condition)} "
                           f"(last seen: {value!r})")
    return value


def stays(condition, seconds):
    """True if the condition holds at every look for `seconds`: for what must not happen,
    which no event announces."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not condition():
            return False
        time.sleep(LOOK_EVERY)
    return bool(condition())


def within_ms(condition, ms):
    """The condition holds within `ms` milliseconds, looked at every 50 ms (for what the
    program promises to do within a given time)."""
    return bool(until(condition, ms / 1000))
