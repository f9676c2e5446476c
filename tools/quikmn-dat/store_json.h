#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "store/reg_list.h"

namespace qm::tool {

// {"version":100,"apps":[{"name":..,"right":[..],"middle":[..]}]}; items {"id":..,"title":..},
// {"keys":"Ctrl+Shift+T","title":..} or {"separator":true}. Texts are UTF-8, or
// "name_hex"/"title_hex" where the CP932 bytes have no UTF-8 form.
nlohmann::ordered_json StoreToJson(const CRegList& store);

// A JSON document that does not describe a valid store; the message names the entry.
class JsonStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds the store through its own operations, so it is kept sorted as the program keeps it.
std::unique_ptr<CRegList> StoreFromJson(const nlohmann::json& document);

}  // namespace qm::tool
