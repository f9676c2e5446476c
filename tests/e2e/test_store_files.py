"""Saving through the Win32 file system under Wine (store-files-check.exe), in the group's
prefix: each of its checks a case."""
import pytest

CHECKS = [
    "the first save makes the data file and no backup",
    "the second save copies the data file to the backup",
    "a later save replaces the backup",
    "a leftover temporary file is written over and renamed",
    "a read-only data file refuses every save alike, by its name",
    "a read-only backup refuses every save alike, by its name",
    "a data file written by another program is replaced only when the save is told to",
    "a data file another process holds for a moment is replaced once it lets go",
    "a data file another process keeps holding fails the save and stays as it was",
    "a store larger than the file buffer is saved, moved to the backup and read back",
    "a large data file cut short past the first buffer fails to read",
]


@pytest.fixture(scope="module")
def reported(suite, desktop):
    folder = suite.work / "store-files"
    folder.mkdir()
    _, out = desktop.wine(suite.bin / "store-files-check.exe", desktop.winepath(folder))
    # A check the program has and this list has not would pass unseen.
    reported = {line.split(" - ", 1)[1] for line in out.splitlines() if " - " in line}
    assert reported <= set(CHECKS), f"checks that are no case here: {reported - set(CHECKS)}"
    return out


@pytest.mark.parametrize("check", CHECKS)
def test_saving_under_wine(reported, check):
    assert f"ok - {check}" in reported.splitlines(), reported
