#include "ui/register_resolution.h"

#include <memory>

#include "text/program_names.h"

namespace qm {

AppResolution ResolveAppName(const CRegList& store, std::string_view name) {
    int length = 0;
    int index = -1;
    // A program file is the same program in any case, and no caption's leading part: neither
    // kind renames the other.
    if (IsProgramFileName(name)) {
        if (store.FindAppForProgram(name, index)) return {AppResolution::Kind::kSame, index, {}};
        return {};
    }
    const auto renaming = [&store](int found) {
        if (IsProgramFileName(store.GetAt(found)->GetName())) return AppResolution{};
        return AppResolution{AppResolution::Kind::kRename, found, store.GetAt(found)->GetName()};
    };
    if (store.FindAppForCaption(name, length, index)) {
        if (length == static_cast<int>(name.size())) return {AppResolution::Kind::kSame, index, {}};
        return renaming(index);
    }
    if (store.FindAppStartingWith(name, index)) return renaming(index);
    return {};
}

CRegData& ApplyResolution(CRegList& store, const AppResolution& resolution, std::string_view name) {
    switch (resolution.kind) {
        case AppResolution::Kind::kSame: return *store.GetAt(resolution.index);
        case AppResolution::Kind::kRename: {
            CRegData& reg = *store.GetAt(resolution.index);
            store.RenameApp(resolution.index, name);
            return reg;
        }
        case AppResolution::Kind::kNew: break;
    }
    auto reg = std::make_unique<CRegData>(std::string(name));
    // Taken before the move, which leaves the pointer empty; the object itself stays where it is.
    CRegData& added = *reg;
    store.InsertApp(std::move(reg));
    return added;
}

}  // namespace qm
