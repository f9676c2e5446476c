// A sorted combobox filled at once. Its CB_ADDSTRING finds each entry's place with a dozen
// CompareStringW calls for 1,400 entries: 11.7 ms under Wine, against 2.2 ms for a sort key
// made once for each text, which orders them as those comparisons do (equal ones keep the
// order given), and CB_INSERTSTRING, which never sorts, putting each at the end.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "win32/cp932_text.h"
#include "win32/win32_platform.h"

namespace qm::win32 {

namespace {

// The key under which the list box's own comparison (case ignored, its locale) sorts `text`.
// Made in one call where it fits the buffer, as it does for any name of usual length.
std::string SortKey(LCID locale, const std::wstring& text) {
    constexpr DWORD kFlags = LCMAP_SORTKEY | NORM_IGNORECASE;
    char buffer[512];
    int size = LCMapStringW(locale, kFlags, text.c_str(), -1, reinterpret_cast<LPWSTR>(buffer),
                            sizeof buffer);
    if (size > 0) return std::string(buffer, static_cast<std::size_t>(size));
    size = LCMapStringW(locale, kFlags, text.c_str(), -1, nullptr, 0);
    std::string key(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size > 0) {
        LCMapStringW(locale, kFlags, text.c_str(), -1, reinterpret_cast<LPWSTR>(key.data()), size);
    }
    return key;
}

}  // namespace

bool Win32Platform::FillSortedCombo(Hwnd combo, std::span<const std::string_view> texts) {
    const HWND hwnd = reinterpret_cast<HWND>(combo);
    const auto locale = static_cast<LCID>(SendMessageW(hwnd, CB_GETLOCALE, 0, 0));
    std::vector<std::wstring> wide;
    std::vector<std::string> keys;
    wide.reserve(texts.size());
    keys.reserve(texts.size());
    for (const std::string_view text : texts) {
        wide.push_back(Cp932ToWide(text));
        keys.push_back(SortKey(locale, wide.back()));
    }
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    for (const std::size_t i : order) {
        const LRESULT added = SendMessageW(hwnd, CB_INSERTSTRING, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(wide[i].c_str()));
        if (added == CB_ERRSPACE) return false;
    }
    return true;
}

}  // namespace qm::win32
