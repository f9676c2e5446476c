// Its own executable: it replaces the global operator new to fail one chosen allocation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "tests/store/sample_stores.h"

namespace {
int g_allocationsUntilFailure = -1;  // none fails while negative
}

void* operator new(std::size_t size) {
    if (g_allocationsUntilFailure >= 0 && g_allocationsUntilFailure-- == 0) throw std::bad_alloc();
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace qm::test {
namespace {

TEST(RegListOutOfMemory, RenameThatCannotGetItsNameKeepsTheRegistration) {
    auto store = StoreWithNames({"AB", "CD"});
    CRegData* kept = store->GetAt(0);
    kept->GetItemList(kMiddleButton).AppendItem(std::make_unique<CMenuData>(2, "m"));
    // Long enough not to fit into the string itself: the new name needs an allocation.
    const std::string longName(40, 'Z');
    g_allocationsUntilFailure = 0;
    EXPECT_THROW(store->RenameApp(0, longName), std::bad_alloc);
    g_allocationsUntilFailure = -1;
    ASSERT_EQ(Names(*store), (std::vector<std::string>{"AB", "CD"}));
    EXPECT_EQ(store->GetAt(0), kept);
    EXPECT_EQ(kept->GetItemList(kMiddleButton).GetAt(0)->GetID(), 2);
}

// A store whose reading takes every kind of allocation: pool blocks of each object size, the
// lists' arrays, titles and a name too long to fit into the string itself, a block the pool
// grows by after its first.
std::unique_ptr<CRegList> AllKindsOfAllocation() {
    auto store = std::make_unique<CRegList>();
    for (int i = 0; i < 40; ++i) {
        auto reg = std::make_unique<CRegData>("Application " + std::to_string(100 + i) +
                                              (i == 7 ? std::string(30, 'n') : std::string()));
        reg->GetItemList(kRightButton).AppendItem(std::make_unique<CMenuData>(1, "Open"));
        reg->GetItemList(kRightButton).InsertSeparator(1);
        reg->GetItemList(kMiddleButton)
            .AppendItem(std::make_unique<CMenuData>(2, std::string(300, 't')));
        store->InsertApp(std::move(reg));
    }
    return store;
}

// Whichever allocation fails, the read gives up with the memory error and leaves nothing behind
// that would spoil the next one.
TEST(RegListOutOfMemory, EveryAllocationOfAReadCanFail) {
    const Bytes bytes = WriteStore(*AllKindsOfAllocation());
    int failed = 0;
    for (int allocation = 0;; ++allocation) {
        g_allocationsUntilFailure = allocation;
        try {
            std::unique_ptr<CRegList> store = ReadStore(bytes);
            g_allocationsUntilFailure = -1;
            ASSERT_EQ(WriteStore(*store), bytes) << "after failing allocations 0 to " << failed;
            break;
        } catch (const std::bad_alloc&) {
            g_allocationsUntilFailure = -1;
            ++failed;
        }
        ASSERT_EQ(WriteStore(*ReadStore(bytes)), bytes)
            << "after failing allocation " << allocation;
    }
    // At least the two arrays and the long title of each registration.
    EXPECT_GE(failed, 3 * 40);
}

}  // namespace
}  // namespace qm::test
