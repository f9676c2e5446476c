"""The release's read-me in Wine's notepad in the default locale (code page 1252, not 932):
both halves read right, the Japanese one too."""
import shutil

from waits import must


def test_notepad_shows_both_halves_of_the_read_me_whatever_the_code_page(suite, desktop):
    readme = desktop.app / "README.TXT"
    shutil.copy(suite.bin.parent / "README.TXT", readme)
    desktop.start("readme-notepad", ["notepad.exe", desktop.winepath(readme)])
    text = must(lambda: desktop.probe.edit_text("README.TXT - Notepad"), 30,
                "notepad showing README.TXT")
    for words in ("クリメル Version", "ログオン時の起動の登録が消えます", "quikmn Version",
                  "Removing"):
        assert words in text, text[:400]
