// The named section: made by the program with an access list that lets only the current user
// in, mapped by every copy of the DLL, refused when its header or owner is not the program's.
#include "hook/dll/shared_section.h"

#include <aclapi.h>

#include <new>
#include <vector>

#include "hook/dll/owners.h"

namespace qm::dll {

namespace {

// The version is part of the name, so that a DLL of another version never maps it.
constexpr wchar_t kSectionName[] = L"Local\\QuikmnHookShared-1";
constexpr wchar_t kAnswerSignalName[] = L"Local\\QuikmnMenuAnswered-1";
constexpr DWORD kRetryOpenMs = 1000;

// Read by every thread of a hooked process on every message; set under the lock.
std::atomic<Shared*> g_view{nullptr};
// Every hooked thread may be the first to look: one at a time opens and maps.
SRWLOCK g_lock = SRWLOCK_INIT;
// Kept open for as long as the process runs: under Wine a section's name goes with its last
// handle (views do not keep it), and a program started again after being killed must find the
// section that the hooked applications still use, not make a second one beside it.
OwnedHandle g_section;
OwnedView<Shared> g_ownView;         // the view g_view points into
bool g_made = false;                 // by this process: the program
std::atomic<bool> g_refused{false};  // the program found a section not its own under the name
DWORD g_lastOpenTry = 0;
bool g_triedOpen = false;
// Auto-reset; anyone who could signal it can only wake a requester early or late, never make
// it take an answer that is not there.
OwnedHandle g_answerSignal;

class Locked {
public:
    Locked() { AcquireSRWLockExclusive(&g_lock); }
    ~Locked() { ReleaseSRWLockExclusive(&g_lock); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

bool HeaderIsOurs(const Shared& shared) {
    return shared.header.magic == kSharedMagic && shared.header.version == kSharedVersion &&
           shared.header.size == sizeof(Shared);
}

// A view of the whole section; empty for a section smaller than ours.
OwnedView<Shared> Map(HANDLE section) {
    return OwnedView<Shared>(static_cast<Shared*>(
        MapViewOfFile(section, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(Shared))));
}

void Keep(OwnedHandle section, OwnedView<Shared> view) {
    if (g_readMenuMessage.load() == 0)
        g_readMenuMessage = RegisterWindowMessageW(L"QuikmnReadMenu");
    g_section = std::move(section);
    g_ownView = std::move(view);
    g_view.store(g_ownView.get(), std::memory_order_release);
}

void Forget() {
    g_view.store(nullptr, std::memory_order_release);
    g_ownView.reset();
    g_section.reset();
}

// The current user's SID, copied out of the process token.
std::vector<BYTE> CurrentUserSid() {
    HANDLE opened = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened)) return {};
    const OwnedHandle token(opened);
    DWORD size = 0;
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    if (size == 0 || !GetTokenInformation(token.get(), TokenUser, user.data(), size, &size)) {
        return {};
    }
    const PSID sid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
    std::vector<BYTE> copy(GetLengthSid(sid));
    if (!CopySid(static_cast<DWORD>(copy.size()), copy.data(), sid)) return {};
    return copy;
}

bool OwnedBy(HANDLE section, PSID user) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR got = nullptr;
    if (GetSecurityInfo(section, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                        nullptr, nullptr, &got) != ERROR_SUCCESS) {
        return false;
    }
    const OwnedLocal descriptor(got);
    return owner != nullptr && EqualSid(owner, user);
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
    OwnedHandle section(OpenFileMappingW(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, kSectionName));
    if (section == nullptr) return;
    OwnedView<Shared> view = Map(section.get());
    if (view == nullptr || !HeaderIsOurs(*view)) return;
    Keep(std::move(section), std::move(view));
    if (g_answerSignal == nullptr) {
        g_answerSignal.reset(
            OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, kAnswerSignalName));
    }
}

}  // namespace

std::atomic<UINT> g_readMenuMessage{0};

Shared* TheShared() noexcept {
    if (Shared* view = g_view.load(std::memory_order_acquire)) return view;
    if (g_refused.load(std::memory_order_relaxed)) return nullptr;
    const Locked locked;
    if (Shared* view = g_view.load(std::memory_order_acquire)) return view;
    // A process that looked before the program made the section looks again, now and then.
    const DWORD now = GetTickCount();
    if (g_refused || (g_triedOpen && now - g_lastOpenTry < kRetryOpenMs)) return nullptr;
    g_triedOpen = true;
    g_lastOpenTry = now;
    OpenExisting();
    return g_view.load(std::memory_order_relaxed);
}

HANDLE AnswerSignal() noexcept { return g_answerSignal.get(); }

SectionMade CreateSharedSection() noexcept {
    const Locked locked;
    if (g_made) return SectionMade::kMade;
    std::vector<BYTE> user;
    try {
        user = CurrentUserSid();
    } catch (const std::bad_alloc&) {
        return SectionMade::kFailed;
    }
    if (user.empty()) return SectionMade::kFailed;
    OwnedHandle section(CreateForUser(user.data()));
    if (section == nullptr) return SectionMade::kFailed;
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    OwnedView<Shared> view = Map(section.get());
    // A view that this process took at its start is of the same section, or of one refused
    // here: either way it goes before anything has kept a pointer into it.
    Forget();
    // One that a killed copy left is taken over; one of another layout or owner is refused,
    // and closed here, so that its name goes once its other holders are gone.
    if (view == nullptr && !existed) return SectionMade::kFailed;
    if (view == nullptr ||
        (existed && (!OwnedBy(section.get(), user.data()) || !HeaderIsOurs(*view)))) {
        g_refused = true;
        return SectionMade::kNameTaken;
    }
    Keep(std::move(section), std::move(view));
    g_refused = false;
    g_made = true;
    if (g_answerSignal == nullptr) g_answerSignal.reset(CreateAnswerSignal(user.data()));
    g_view.load()->header = {kSharedMagic, kSharedVersion, sizeof(Shared), 0};
    return SectionMade::kMade;
}

}  // namespace qm::dll
