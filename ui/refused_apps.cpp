#include "ui/refused_apps.h"

#include "popup/target_lookup.h"
#include "text/text_limits.h"

namespace qm {

void RefusedApps::Note(Hwnd window) {
    for (const Noted& noted : noted_) {
        if (noted.window == window) return;
    }
    noted_.push_back({window});
}

std::vector<std::string> RefusedApps::NewlyRegistered(Windowing& windows, const CRegList& store) {
    std::vector<std::string> captions;
    for (Noted& noted : noted_) {
        if (noted.toldRegistered) continue;
        std::string caption = windows.GetWindowText(noted.window, kMaxTextBytes);
        // A window that is gone has no caption.
        if (caption.empty() || !FindRegistration(windows, store, noted.window)) continue;
        captions.push_back(std::move(caption));
        // The flag is set only once the caption is in the list, so a window skipped above, for
        // instance because it is not registered yet, is tried again on the next call.
        noted.toldRegistered = true;
    }
    return captions;
}

std::vector<std::string> RefusedApps::NewlyToRegister(Windowing& windows) {
    std::vector<std::string> captions;
    for (Noted& noted : noted_) {
        if (noted.toldToRegister) continue;
        std::string caption = windows.GetWindowText(noted.window, kMaxTextBytes);
        if (caption.empty()) continue;
        captions.push_back(std::move(caption));
        noted.toldToRegister = true;
    }
    return captions;
}

}  // namespace qm
