#pragma once

#include <string>
#include <string_view>

#include "store/reg_list.h"

namespace qm {

// How a name that the user registers meets the store. A program file name ("notepad.exe") is
// the registration of that program in any case, and never renames or is renamed by a caption.
struct AppResolution {
    enum class Kind {
        kNew,     // nothing registered is like it: a new registration
        kSame,    // registered exactly
        kRename,  // a registered name is a leading part of it, or begins with it: that
                  // registration takes the new name once the user agrees (string 101)
    };
    Kind kind = Kind::kNew;
    int index = -1;       // kSame, kRename: the registration's index in the store
    std::string oldName;  // kRename: the name that gives way, whose combobox entry goes
};

AppResolution ResolveAppName(const CRegList& store, std::string_view name);

// Carries out a resolution that needs no more questions: the registration that `name` now
// belongs to. A renamed registration keeps its item lists.
CRegData& ApplyResolution(CRegList& store, const AppResolution& resolution, std::string_view name);

}  // namespace qm
