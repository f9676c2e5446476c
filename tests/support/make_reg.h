/*
 * Builds a registration for tests from two brace lists, adding the entries to its middle and right
 * lists in the order given.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "store/reg_data.h"

namespace qm::test {

using ItemList = std::initializer_list<std::pair<std::uint16_t, std::string>>;

// A registration with items given as identifiers (0 is a separator) and titles.
inline std::unique_ptr<CRegData> MakeReg(const std::string& name, ItemList middle,
                                         ItemList right = {}) {
    auto reg = std::make_unique<CRegData>(name);
    // Each pair holds a pointer to a list inside `reg`, so the loop fills the registration itself
    // and not a copy.
    for (auto [list, items] : {std::pair{&reg->GetItemList(kMiddleButton), middle},
                               std::pair{&reg->GetItemList(kRightButton), right}}) {
        for (const auto& [id, title] : items) {
            if (id == 0) {
                // Inserting at the current size puts the separator last; its title is ignored.
                list->InsertSeparator(list->GetSize());
            } else {
                list->AppendItem(std::make_unique<CMenuData>(id, title));
            }
        }
    }
    return reg;
}

}  // namespace qm::test
