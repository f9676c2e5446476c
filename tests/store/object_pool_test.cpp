#include "store/object_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "store/item_data.h"
#include "store/reg_list.h"

namespace qm::test {
namespace {

struct Slot {
    std::uint8_t* bytes;
    std::size_t size;
    std::uint8_t fill;
};

bool Intact(const Slot& slot) {
    return std::all_of(slot.bytes, slot.bytes + slot.size,
                       [&slot](std::uint8_t byte) { return byte == slot.fill; });
}

// Sizes of every slot class and beyond, taken and given back in a fixed shuffled order over
// several blocks, twice: after the first round the pool has let go of all its blocks.
TEST(ObjectPool, SlotsKeepTheirBytesAndNeverOverlapWhileOthersComeAndGo) {
    std::uint32_t random = 12345;
    const auto next = [&random] { return (random = random * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 2; ++round) {
        std::vector<Slot> live;
        for (int step = 0; step < 20000; ++step) {
            if (live.empty() || next() % 3 != 0) {
                const std::size_t size = 1 + next() % 80;
                const auto fill = static_cast<std::uint8_t>(step);
                auto* bytes = static_cast<std::uint8_t*>(object_pool::Allocate(size));
                std::memset(bytes, fill, size);
                live.push_back({bytes, size, fill});
            } else {
                const std::size_t at = next() % live.size();
                ASSERT_TRUE(Intact(live[at])) << "step " << step;
                object_pool::Free(live[at].bytes, live[at].size);
                live[at] = live.back();
                live.pop_back();
            }
        }
        std::sort(live.begin(), live.end(),
                  [](const Slot& a, const Slot& b) { return a.bytes < b.bytes; });
        for (std::size_t i = 0; i < live.size(); ++i) {
            ASSERT_TRUE(Intact(live[i]));
            if (i + 1 < live.size()) {
                ASSERT_LE(live[i].bytes + live[i].size, live[i + 1].bytes);
            }
        }
        for (const Slot& slot : live) object_pool::Free(slot.bytes, slot.size);
    }
}

// Each object goes back under its own class's size, through the virtual destructor, and the
// slots freed by removing registrations are taken again by the next ones without overlap.
TEST(ObjectPool, TheStoreFreesItsObjectsThroughItsOwnership) {
    const auto name = [](int i) { return "App " + std::to_string(1000 + i); };
    // Titles that fill the string's own buffer up to the end of the item.
    const auto title = [](int i, int j) {
        const std::string text = std::to_string(i) + "/" + std::to_string(j);
        return std::string(15 - text.size(), '0') + text;
    };
    auto store = std::make_unique<CRegList>();
    for (int i = 0; i < 600; ++i) {
        auto reg = std::make_unique<CRegData>(name(i));
        for (int j = 0; j < 10; ++j) {
            reg->GetItemList(kMiddleButton)
                .AppendItem(
                    std::make_unique<CMenuData>(static_cast<std::uint16_t>(i + j), title(i, j)));
            reg->GetItemList(kRightButton).InsertSeparator(0);
        }
        store->InsertApp(std::move(reg));
        if (i % 3 == 2) {
            ASSERT_TRUE(store->RemoveApp(name(i - 1)));
        }
    }
    ASSERT_EQ(store->GetSize(), 400);
    for (int r = 0; r < store->GetSize(); ++r) {
        const CRegData& reg = *store->GetAt(r);
        const int i = std::stoi(reg.GetName().substr(4)) - 1000;
        ASSERT_NE(i % 3, 1) << reg.GetName();
        ASSERT_EQ(reg.GetItemList(kMiddleButton).GetSize(), 10);
        ASSERT_EQ(reg.GetItemList(kRightButton).GetSize(), 10);
        for (int j = 0; j < 10; ++j) {
            EXPECT_EQ(reg.GetItemList(kMiddleButton).GetAt(j)->GetID(), i + j);
            EXPECT_EQ(*reg.GetItemList(kMiddleButton).GetAt(j)->GetTitle(), title(i, j));
            EXPECT_TRUE(reg.GetItemList(kRightButton).GetAt(j)->IsKindOf(CSeparateBar::kClass));
        }
    }
}

}  // namespace
}  // namespace qm::test
