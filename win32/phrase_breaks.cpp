#include "win32/phrase_breaks.h"

#include <cwchar>

namespace qm::win32 {

namespace {

bool EndsPhrase(wchar_t c) { return std::wcschr(L" \t\r\n、。，．」』）)！？", c) != nullptr; }
bool StartsPhrase(wchar_t c) { return std::wcschr(L"「『（(", c) != nullptr; }

// A line may begin at `at`.
bool BreakBefore(const wchar_t* text, int at, int length) {
    if (at <= 0 || at >= length) return true;
    return EndsPhrase(text[at - 1]) || StartsPhrase(text[at]);
}

int CALLBACK PhraseBreaks(LPWSTR text, int current, int length, int action) {
    switch (action) {
        case WB_ISDELIMITER: return current < length && text[current] == L' ';
        case WB_LEFT: {
            int at = current - 1;
            while (at > 0 && !BreakBefore(text, at, length)) --at;
            return at < 0 ? 0 : at;
        }
        case WB_RIGHT: {
            int at = current + 1;
            while (at < length && !BreakBefore(text, at, length)) ++at;
            return at > length ? length : at;
        }
        default: return 0;
    }
}

}  // namespace

void WrapAtPhrases(HWND edit) {
    SendMessageW(edit, EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(PhraseBreaks));
}

}  // namespace qm::win32
