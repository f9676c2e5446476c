#include "ui/register_resolution.h"

#include <memory>

namespace qm {

AppResolution ResolveAppName(const CRegList& store, std::string_view name) {
    int length = 0;
    int index = -1;
    if (store.FindAppForCaption(name, length, index)) {
        if (length == static_cast<int>(name.size())) return {AppResolution::Kind::kSame, index, {}};
        return {AppResolution::Kind::kRename, index, store.GetAt(index)->m_strName};
    }
    if (store.FindAppStartingWith(name, index)) {
        return {AppResolution::Kind::kRename, index, store.GetAt(index)->m_strName};
    }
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
    CRegData& added = *reg;
    store.InsertApp(std::move(reg));
    return added;
}

}  // namespace qm
