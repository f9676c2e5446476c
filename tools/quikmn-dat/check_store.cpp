#include "tools/quikmn-dat/check_store.h"

#include <algorithm>

#include "store/errors.h"
#include "tools/quikmn-dat/store_json.h"

namespace qm::tool {

namespace {

int CountKeyItems(const CRegList& store) {
    int keys = 0;
    for (int i = 0; i < store.GetSize(); ++i) {
        for (const CItemArray* list : {&store.GetAt(i)->GetItemList(kRightButton),
                                       &store.GetAt(i)->GetItemList(kMiddleButton)}) {
            for (int j = 0; j < list->GetSize(); ++j) {
                if (list->GetAt(j)->IsKindOf(CKeyData::kClass)) ++keys;
            }
        }
    }
    return keys;
}

}  // namespace

CheckFindings CheckStore(CRegList& store, const Bytes& file) {
    CheckFindings findings;
    if (const int indexes = store.CountIndexes(); indexes > kMaxFileIndexes) {
        findings.error = "the program cannot save it: it needs " + std::to_string(indexes) +
                         " indexes, a data file holds at most " + std::to_string(kMaxFileIndexes);
        return findings;
    }
    if (const int keys = CountKeyItems(store); keys > 0) {
        findings.warnings.push_back(
            std::to_string(keys) + (keys == 1 ? " key item" : " key items") +
            " (CKeyData): only this version of the program reads the file, an earlier one "
            "refuses all of it");
    }
    std::unique_ptr<CRegList> rebuilt;
    try {
        rebuilt = StoreFromJson(nlohmann::json::parse(StoreToJson(store).dump()));
    } catch (const JsonStoreError& error) {
        findings.warnings.push_back(std::string("build would refuse its dump: ") + error.what());
        return findings;
    }
    const Bytes again = DataFileBytes(*rebuilt);
    if (again.size() < file.size() && std::equal(again.begin(), again.end(), file.begin())) {
        const std::size_t extra = file.size() - again.size();
        findings.warnings.push_back(std::to_string(extra) + (extra == 1 ? " byte" : " bytes") +
                                    " after the store, which the program neither reads nor saves");
    } else if (again != file) {
        findings.warnings.push_back(
            "dump and build would not give back the same bytes: the registrations are out of order "
            "or repeat a name, which the program puts right when it reads them");
    }
    return findings;
}

}  // namespace qm::tool
