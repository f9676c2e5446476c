// The named section: made by the program with an access list that lets only the current user
// in, mapped by every copy of the DLL, refused when its header or owner is not the program's.
#include "hook/dll/shared_section.h"

#include <aclapi.h>

#include <new>
#include <vector>

namespace qm::dll {

namespace {

// The version is part of the name, so that a DLL of another version never maps it.
constexpr wchar_t kSectionName[] = L"Local\\QuikmnHookShared-1";
constexpr wchar_t kAnswerSignalName[] = L"Local\\QuikmnMenuAnswered-1";
constexpr DWORD kRetryOpenMs = 1000;

Shared* g_view = nullptr;
// Kept open for as long as the process runs: under Wine a section's name goes with its last
// handle (views do not keep it), and a program started again after being killed must find the
// section that the hooked applications still use, not make a second one beside it.
HANDLE g_section = nullptr;
bool g_made = false;     // by this process: the program
bool g_refused = false;  // the program found a section that is not its own under the name
DWORD g_lastOpenTry = 0;
bool g_triedOpen = false;
// Auto-reset; anyone who could signal it can only wake a requester early or late, never make
// it take an answer that is not there.
HANDLE g_answerSignal = nullptr;

bool HeaderIsOurs(const Shared& shared) {
    return shared.header.magic == kSharedMagic && shared.header.version == kSharedVersion &&
           shared.header.size == sizeof(Shared);
}

// A view of the whole section; fails for a section smaller than ours.
Shared* Map(HANDLE section) {
    return static_cast<Shared*>(
        MapViewOfFile(section, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(Shared)));
}

void Unmap(Shared* view) {
    if (view != nullptr) UnmapViewOfFile(view);
}

// The current user's SID, copied out of the process token.
std::vector<BYTE> CurrentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    const bool read = size != 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    if (!read) return {};
    const PSID sid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
    std::vector<BYTE> copy(GetLengthSid(sid));
    if (!CopySid(static_cast<DWORD>(copy.size()), copy.data(), sid)) return {};
    return copy;
}

bool OwnedBy(HANDLE section, PSID user) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(section, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                        nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const bool same = owner != nullptr && EqualSid(owner, user);
    LocalFree(descriptor);
    return same;
}

// Security attributes that let `user` alone in, with `access`.
class UserOnly {
public:
    UserOnly(PSID user, DWORD access) {
        auto* acl = reinterpret_cast<ACL*>(acl_);
        ok_ = InitializeAcl(acl, sizeof acl_, ACL_REVISION) &&
              AddAccessAllowedAce(acl, ACL_REVISION, access, user) &&
              InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
              SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
              SetSecurityDescriptorOwner(&descriptor_, user, FALSE);
    }
    SECURITY_ATTRIBUTES* get() { return ok_ ? &attributes_ : nullptr; }

private:
    alignas(DWORD) BYTE acl_[sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE];
    SECURITY_DESCRIPTOR descriptor_;
    SECURITY_ATTRIBUTES attributes_{sizeof attributes_, &descriptor_, FALSE};
    bool ok_ = false;
};

HANDLE CreateForUser(PSID user) {
    UserOnly access(user, SECTION_ALL_ACCESS);
    if (access.get() == nullptr) return nullptr;
    return CreateFileMappingW(INVALID_HANDLE_VALUE, access.get(), PAGE_READWRITE, 0, sizeof(Shared),
                              kSectionName);
}

HANDLE CreateAnswerSignal(PSID user) {
    UserOnly access(user, EVENT_ALL_ACCESS);
    return access.get() ? CreateEventW(access.get(), FALSE, FALSE, kAnswerSignalName) : nullptr;
}

void OpenExisting() {
    HANDLE section = OpenFileMappingW(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, kSectionName);
    if (section == nullptr) return;
    Shared* view = Map(section);
    if (view != nullptr && HeaderIsOurs(*view)) {
        g_view = view;
        g_section = section;
        if (g_answerSignal == nullptr) {
            g_answerSignal = OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, kAnswerSignalName);
        }
        return;
    }
    Unmap(view);
    CloseHandle(section);
}

void Forget() {
    Unmap(g_view);
    if (g_section != nullptr) CloseHandle(g_section);
    g_view = nullptr;
    g_section = nullptr;
}

}  // namespace

Shared* TheShared() noexcept {
    if (g_view != nullptr || g_refused) return g_view;
    // A process that looked before the program made the section looks again, now and then.
    const DWORD now = GetTickCount();
    if (g_triedOpen && now - g_lastOpenTry < kRetryOpenMs) return nullptr;
    g_triedOpen = true;
    g_lastOpenTry = now;
    OpenExisting();
    return g_view;
}

HANDLE AnswerSignal() noexcept { return g_answerSignal; }

bool CreateSharedSection() noexcept {
    if (g_made) return true;
    std::vector<BYTE> user;
    try {
        user = CurrentUserSid();
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (user.empty()) return false;
    HANDLE section = CreateForUser(user.data());
    if (section == nullptr) return false;
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    Shared* view = Map(section);
    // A view that this process took at its start is of the same section, or of one refused
    // here: either way it goes before anything has kept a pointer into it.
    Forget();
    // One that a killed copy left is taken over; one of another layout or owner is refused.
    if (view == nullptr || (existed && (!OwnedBy(section, user.data()) || !HeaderIsOurs(*view)))) {
        Unmap(view);
        CloseHandle(section);
        g_refused = true;
        return false;
    }
    g_view = view;
    g_section = section;
    g_made = true;
    if (g_answerSignal == nullptr) g_answerSignal = CreateAnswerSignal(user.data());
    g_view->header = {kSharedMagic, kSharedVersion, sizeof(Shared), 0};
    return true;
}

}  // namespace qm::dll
