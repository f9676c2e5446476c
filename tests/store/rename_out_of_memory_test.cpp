// Its own executable: it replaces the global operator new to fail one chosen allocation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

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
    kept->m_pMiddleItems->AppendItem(std::make_unique<CMenuData>(2, "m"));
    // Long enough not to fit into the string itself: the new name needs an allocation.
    const std::string longName(40, 'Z');
    g_allocationsUntilFailure = 0;
    EXPECT_THROW(store->RenameApp(0, longName), std::bad_alloc);
    g_allocationsUntilFailure = -1;
    ASSERT_EQ(Names(*store), (std::vector<std::string>{"AB", "CD"}));
    EXPECT_EQ(store->GetAt(0), kept);
    EXPECT_EQ(kept->m_pMiddleItems->GetAt(0)->GetID(), 2);
}

}  // namespace
}  // namespace qm::test
