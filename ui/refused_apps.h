#pragma once

#include <string>
#include <vector>

#include "platform/windowing.h"
#include "store/reg_list.h"

namespace qm {

// The top-level windows of processes that keep the program's hook out (run as administrator:
// Windows lets no hook of a normal program in), one per process as the platform tells them.
// Nothing the program does reaches them, neither the popup nor the capture of a command, and
// the user is told so once for each: when it is a registered application, and when the user
// sets out to register one.
class RefusedApps {
public:
    // A window noted before stays as it was. Throws std::bad_alloc when out of memory.
    void Note(Hwnd window);

    // The captions of the noted windows, still there, that a registration of `store` is for
    // and that were not named so before; each is named once.
    std::vector<std::string> NewlyRegistered(Windowing& windows, const CRegList& store);
    // The captions of the noted windows, still there, not named before for registering.
    std::vector<std::string> NewlyToRegister(Windowing& windows);

private:
    struct Noted {
        Hwnd window;
        bool toldRegistered = false;
        bool toldToRegister = false;
    };

    std::vector<Noted> noted_;
};

}  // namespace qm
