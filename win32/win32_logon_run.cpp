// The logon role of the Win32 platform: the values of the user's Run key, spelt as paths
// (UTF-8 in the core).
#include "win32/win32_platform.h"

#include "win32/cp932_text.h"

namespace qm::win32 {

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class RunKey {
public:
    explicit RunKey(REGSAM access) {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, access, nullptr, &key_,
                            nullptr) != ERROR_SUCCESS) {
            key_ = nullptr;
        }
    }
    ~RunKey() {
        if (key_ != nullptr) RegCloseKey(key_);
    }
    RunKey(const RunKey&) = delete;
    RunKey& operator=(const RunKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace

std::optional<std::string> Win32Platform::GetLogonCommand(std::string_view name) {
    const RunKey key(KEY_QUERY_VALUE);
    if (key.get() == nullptr) return std::nullopt;
    const std::wstring valueName = PathToWide(name);
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::nullopt;
    }
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(value.data()), &bytes) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // Stored with or without its terminating zero.
    value.resize(bytes / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    return WideToPath(value);
}

bool Win32Platform::SetLogonCommand(std::string_view name, std::string_view command) {
    const RunKey key(KEY_SET_VALUE);
    if (key.get() == nullptr) return false;
    const std::wstring value = PathToWide(command);
    return RegSetValueExW(key.get(), PathToWide(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}

bool Win32Platform::RemoveLogonCommand(std::string_view name) {
    const RunKey key(KEY_SET_VALUE);
    if (key.get() == nullptr) return false;
    const LSTATUS status = RegDeleteValueW(key.get(), PathToWide(name).c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace qm::win32
