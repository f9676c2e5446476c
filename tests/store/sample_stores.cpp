/*
 * Builds the sample stores twice over: as objects through the store's own calls, and as the bytes
 * of their file spelled out by hand, so that reading and writing can be checked against something
 * neither of them produced. The Editor samples share EditorHead and differ in the middle list that
 * follows it. The other helpers assemble and cut bytes, make stores from names and alter names
 * inside written bytes.
 */
#include "tests/store/sample_stores.h"

#include <algorithm>
#include <iterator>

namespace qm::test {

namespace {

// Each title is four bytes long, which the 0x04 before it in the byte samples has to match.
const std::string kOpen = "\x8A\x4A\x82\xAD";
const std::string kSave = "\x95\xDB\x91\xB6";

// Everything of the example file up to the middle list's item count.
Bytes EditorHead() {
    // Numbers are stored low byte first. The first object of a class carries the class name with
    // its length; classes and objects are numbered together from 1, so CRegList is 1, its object
    // 2, CRegData 3, its object 4 and CItemArray 5. The closing 05 80 is that 5 with the top bit
    // set and starts the middle list. Adding an object earlier would shift these numbers.
    return Concat({
        {0xFF, 0xFF, 0x64, 0x00, 0x08, 0x00},
        Text("CRegList"),
        {0x64, 0x00, 0x01, 0x00},
        {0xFF, 0xFF, 0x64, 0x00, 0x08, 0x00},
        Text("CRegData"),
        {0x06},
        Text("Editor"),
        {0xFF, 0xFF, 0x64, 0x00, 0x0A, 0x00},
        Text("CItemArray"),
        {0x01, 0x00},
        {0xFF, 0xFF, 0x64, 0x00, 0x09, 0x00},
        Text("CMenuData"),
        {0x65, 0x00, 0x04},
        Text(kOpen),
        {0x05, 0x80},
    });
}

}  // namespace

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Adds neither length nor terminator; the caller writes the length bytes itself.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The size must not exceed that of the bytes.
Bytes Prefix(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

std::unique_ptr<CRegList> EditorStore() {
    auto store = std::make_unique<CRegList>();
    auto reg = std::make_unique<CRegData>("Editor");
    reg->GetItemList(kRightButton).AppendItem(std::make_unique<CMenuData>(101, kOpen));
    reg->GetItemList(kMiddleButton).AppendItem(std::make_unique<CMenuData>(102, kSave));
    store->InsertApp(std::move(reg));
    return store;
}

std::unique_ptr<CRegList> EditorStoreWithSeparators() {
    auto store = EditorStore();
    CItemArray& middle = store->GetAt(0)->GetItemList(kMiddleButton);
    middle.DeleteItem(0);
    middle.InsertSeparator(0);
    middle.InsertSeparator(0);
    return store;
}

std::unique_ptr<CRegList> EditorStoreWithKey() {
    auto store = EditorStore();
    CItemArray& middle = store->GetAt(0)->GetItemList(kMiddleButton);
    middle.DeleteItem(0);
    middle.AppendItem(std::make_unique<CKeyData>(KeyChord{kChordCtrl | kChordShift, 'T'}, "Tab"));
    return store;
}

Bytes EditorBytes() {
    // One item, of class 7 (CMenuData), with id 0x66 = 102 and a title of four bytes.
    return Concat({EditorHead(), {0x01, 0x00, 0x07, 0x80, 0x66, 0x00, 0x04}, Text(kSave)});
}

Bytes EditorWithSeparatorsBytes() {
    // The middle list took number 9, so CSeparateBar becomes 10 and the second separator is just
    // 0A 80.
    return Concat({EditorHead(),
                   {0x02, 0x00, 0xFF, 0xFF, 0x64, 0x00, 0x0C, 0x00},
                   Text("CSeparateBar"),
                   {0x0A, 0x80}});
}

Bytes EditorWithKeyBytes() {
    // After the class name come the chord's modifiers, the key 'T' as 54 00 and the title's
    // length.
    return Concat({EditorHead(),
                   {0x01, 0x00, 0xFF, 0xFF, 0x64, 0x00, 0x08, 0x00},
                   Text("CKeyData"),
                   {0x03, 0x00, 0x54, 0x00, 0x03},
                   Text("Tab")});
}

Bytes EmptyStoreBytes() {
    return Concat(
        {{0xFF, 0xFF, 0x64, 0x00, 0x08, 0x00}, Text("CRegList"), {0x64, 0x00, 0x00, 0x00}});
}

std::unique_ptr<CRegList> StoreWithNames(std::initializer_list<std::string> names) {
    auto store = std::make_unique<CRegList>();
    for (const std::string& name : names) store->InsertApp(std::make_unique<CRegData>(name));
    return store;
}

std::vector<std::string> Names(const CRegList& store) {
    std::vector<std::string> names;
    for (int i = 0; i < store.GetSize(); ++i) names.push_back(store.GetAt(i)->GetName());
    return names;
}

std::optional<Bytes> WithNamesRewritten(Bytes bytes, std::string_view from, std::string_view to) {
    // The pairs are applied in turn to the same bytes, so a new name must not equal one still to
    // be replaced: "12" to "21" gives two names '2' after the first pair, and the second then ends
    // in nullopt.
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        // The length byte 1 goes into the search so that the same character inside a longer text
        // is passed over.
        const std::uint8_t counted[] = {1, static_cast<std::uint8_t>(from[i])};
        const auto at =
            std::search(bytes.begin(), bytes.end(), std::begin(counted), std::end(counted));
        if (at == bytes.end() || std::search(at + 1, bytes.end(), std::begin(counted),
                                             std::end(counted)) != bytes.end()) {
            return std::nullopt;
        }
        at[1] = static_cast<std::uint8_t>(to[i]);
    }
    return bytes;
}

}  // namespace qm::test
