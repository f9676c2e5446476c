#include "tools/quikmn-dat/store_json.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "store/chord_names.h"
#include "tools/quikmn-dat/cp932.h"

namespace qm::tool {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Names and titles are read into 64-byte buffers by the program.
constexpr std::size_t kMaxTextLength = 63;
constexpr std::size_t kMaxStringLength = 0xFFFF;

// The UTF-8 form for a text the program could register and that comes back from UTF-8 as the
// same bytes (some characters have two codes in CP932); the hex form, byte for byte, otherwise.
void PutText(ordered_json& object, const std::string& key, const std::string& bytes) {
    std::optional<std::string> utf8;
    // A text of 64 bytes or more is not even tried as UTF-8, since GetText refuses it in that
    // form.
    if (bytes.size() <= kMaxTextLength) utf8 = Cp932ToUtf8(bytes);
    // What goes under the plain key is the result of a successful conversion and so valid UTF-8,
    // which the JSON library needs: its dump() throws on other bytes by default.
    if (utf8 && Utf8ToCp932(*utf8) == bytes) {
        object[key] = *utf8;
    } else {
        object[key + "_hex"] = ToHex(bytes);
    }
}

ordered_json ItemsToJson(const CItemArray& items) {
    ordered_json list = ordered_json::array();
    for (int i = 0; i < items.GetSize(); ++i) {
        const CItemData* item = items.GetAt(i);
        ordered_json entry = ordered_json::object();
        if (item->IsKindOf(CMenuData::kClass)) {
            entry["id"] = item->GetID();
            PutText(entry, "title", *item->GetTitle());
        } else if (item->IsKindOf(CKeyData::kClass)) {
            entry["keys"] = ChordName(static_cast<const CKeyData*>(item)->m_chord);
            PutText(entry, "title", *item->GetTitle());
        } else {
            entry["separator"] = true;
        }
        list.push_back(std::move(entry));
    }
    return list;
}

[[noreturn]] void Refuse(const std::string& where, const std::string& why) {
    throw JsonStoreError(where + ": " + why);
}

// A misspelt key would otherwise lose what it holds without a word.
void RefuseUnknownKeys(const json& object, std::initializer_list<std::string_view> known,
                       const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Refuse(where, "unknown key \"" + key + "\"");
        }
    }
}

// The UTF-8 form holds what the program can register, at most 63 bytes; the hex form holds
// the bytes exactly as a data file can, so that a dump builds back to the same file.
std::string GetText(const json& object, const std::string& key, const std::string& where) {
    // The caller has to make sure first that object is a JSON object. Just one of the two keys
    // must be present.
    const auto text = object.find(key);
    const auto hex = object.find(key + "_hex");
    std::optional<std::string> bytes;
    if (text != object.end() && hex != object.end()) {
        Refuse(where, "give " + key + " or " + key + "_hex, not both");
    } else if (text != object.end()) {
        // The type is tested before get, which would throw the JSON library's own error without
        // naming the entry.
        if (!text->is_string()) Refuse(where, key + " is not a string");
        bytes = Utf8ToCp932(text->get<std::string>());
        if (!bytes) Refuse(where, key + " does not fit code page 932");
        if (bytes->size() > kMaxTextLength) {
            Refuse(where, key + " is 64 bytes or longer (" + key + "_hex takes a longer one)");
        }
    } else if (hex != object.end()) {
        // A value that is not a string and a string that is not hex both leave bytes without a
        // value, so one message serves the two.
        if (hex->is_string()) bytes = FromHex(hex->get<std::string>());
        if (!bytes) Refuse(where, key + "_hex is not a string of hex digit pairs");
        if (bytes->size() > kMaxStringLength) Refuse(where, key + "_hex is over 65535 bytes");
    } else {
        Refuse(where, "has no " + key);
    }
    if (bytes->find('\0') != std::string::npos) Refuse(where, key + " holds a NUL byte");
    return *bytes;
}

void ItemsFromJson(const json& object, const char* key, const std::string& where,
                   CItemArray& items) {
    auto list = object.find(key);
    if (list == object.end()) return;
    if (!list->is_array()) Refuse(where, std::string(key) + " is not an array");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string at = where + " " + key + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) Refuse(at, "is not an object");
        RefuseUnknownKeys(entry, {"id", "keys", "title", "title_hex", "separator"}, at);
        if (entry.contains("separator")) {
            if (entry.size() != 1 || entry["separator"] != true) {
                Refuse(at, "a separator is {\"separator\":true} alone");
            }
            items.InsertSeparator(items.GetSize());
            continue;
        }
        if (auto keys = entry.find("keys"); keys != entry.end()) {
            if (entry.contains("id")) Refuse(at, "an item has an id or keys, not both");
            std::optional<KeyChord> chord;
            if (keys->is_string()) chord = ParseChordName(keys->get<std::string>());
            if (!chord) {
                Refuse(at,
                       "keys must name a key with Ctrl, Alt or Win, or F1-F24 "
                       "(\"Ctrl+Shift+T\")");
            }
            items.AppendItem(std::make_unique<CKeyData>(*chord, GetText(entry, "title", at)));
            continue;
        }
        auto id = entry.find("id");
        if (id == entry.end() || !id->is_number_unsigned() || id->get<std::uint64_t>() > 0xFFFF) {
            Refuse(at, "id must be a number from 0 to 65535");
        }
        items.AppendItem(std::make_unique<CMenuData>(
            static_cast<std::uint16_t>(id->get<unsigned>()), GetText(entry, "title", at)));
    }
}

}  // namespace

ordered_json StoreToJson(const CRegList& store) {
    ordered_json apps = ordered_json::array();
    for (int i = 0; i < store.GetSize(); ++i) {
        const CRegData& reg = *store.GetAt(i);
        ordered_json app = ordered_json::object();
        PutText(app, "name", reg.GetName());
        app["right"] = ItemsToJson(reg.GetItemList(kRightButton));
        app["middle"] = ItemsToJson(reg.GetItemList(kMiddleButton));
        apps.push_back(std::move(app));
    }
    ordered_json document = ordered_json::object();
    document["version"] = store.m_wVersion;
    document["apps"] = std::move(apps);
    return document;
}

std::unique_ptr<CRegList> StoreFromJson(const json& document) {
    if (!document.is_object()) Refuse("document", "is not an object");
    RefuseUnknownKeys(document, {"version", "apps"}, "document");
    auto store = std::make_unique<CRegList>();
    if (auto version = document.find("version"); version != document.end()) {
        if (!version->is_number_unsigned() || version->get<std::uint64_t>() > 0xFFFF) {
            Refuse("version", "must be a number from 0 to 65535");
        }
        store->m_wVersion = static_cast<std::uint16_t>(version->get<unsigned>());
    }
    auto apps = document.find("apps");
    if (apps == document.end() || !apps->is_array()) Refuse("apps", "must be an array");
    for (std::size_t i = 0; i < apps->size(); ++i) {
        const json& app = (*apps)[i];
        std::string where = "apps[" + std::to_string(i) + "]";
        if (!app.is_object()) Refuse(where, "is not an object");
        auto reg = std::make_unique<CRegData>(GetText(app, "name", where));
        // An empty name is a leading part of every caption.
        if (reg->GetName().empty()) Refuse(where, "name is empty");
        where += " (" + app.value("name", app.value("name_hex", std::string())) + ")";
        RefuseUnknownKeys(app, {"name", "name_hex", "right", "middle"}, where);
        int index = 0;
        if (store->FindApp(reg->GetName(), index)) Refuse(where, "the name is registered twice");
        ItemsFromJson(app, "right", where, reg->GetItemList(kRightButton));
        ItemsFromJson(app, "middle", where, reg->GetItemList(kMiddleButton));
        store->InsertApp(std::move(reg));
    }
    return store;
}

}  // namespace qm::tool
